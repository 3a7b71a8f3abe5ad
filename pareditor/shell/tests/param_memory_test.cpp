// The parameter memory over the link: the editor's requests and the pump's
// steps against the instrument peer on a pseudo-terminal, from the identify
// request to the list, the load, the writes and the deletes.
#include "pareditor/shell/param_memory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/file_blocks.h"
#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "link/tests/recording_notifier.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"
#include "testing/instrument_peer/instrument_peer.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace pareditor {
namespace {

using vkt_testing::InstrumentPeer;
using vkt_testing::PeerBytes;
using vkt_testing::PeerFault;

// The last error code is copied at the moment of the report, because it is a shared value that
// later steps can change.
struct Reported {
  ErrorCode code;
  uint16_t lastErrorCode;
};
// These stand outside the fixture so that the hooks reach them without captures. They outlive a
// test, so SetUp has to reset each one.
std::vector<Reported> reported;
std::vector<std::string> events;
// What the user does in the slot list, one entry for each time the list opens.
std::deque<std::function<int()>> listActions;
int typeItem = 0;
int pageKind = 0;
bool overwriteAnswer = true;
CapabilityValues capability{};

// Runs the editor side and the peer in one thread: a test starts a request, and Tick then moves
// bytes, events and pump steps on by hand. Nothing advances between ticks.
class ParamMemoryTest : public ::testing::Test {
 protected:
  // The hooks are set after the two init calls so that the test's own versions are the ones in
  // force. The peer is opened before its path goes into VKT_COM1, and that variable is set before
  // the port is opened.
  void SetUp() override {
    InitEditorShell();
    ConnectParamMemorySteps();
    reported.clear();
    events.clear();
    listActions.clear();
    typeItem = 0;
    pageKind = 0;
    overwriteAnswer = true;
    capability = CapabilityValues{};
    Shell.ReportError = [](ErrorCode code) { reported.push_back({code, common::LastErrorCode}); };
    Memory.AskOverwrite = [] {
      events.push_back("overwrite?");
      return overwriteAnswer;
    };
    Memory.ReportSavedToInstrument = [] { events.push_back("saved"); };
    Memory.CapabilityValuesOf = [](int32_t, CapabilityValues* v) { *v = capability; };
    // The action is moved out and removed before it runs, so a list opened again takes the next
    // entry. With none left the list returns 2, which ends a test that reopens it.
    List.RunSlotList = [] {
      events.push_back("list");
      if (listActions.empty()) return 2;
      auto action = std::move(listActions.front());
      listActions.pop_front();
      return action();
    };
    List.RunDirTypeForm = [](int* item) {
      *item = typeItem;
      return 1;
    };
    List.EditorPageKind = [] { return pageKind; };
    // The mode is recorded with the event, so tests can tell an automatic opening of the editor
    // from a plain one.
    Pump.ParametereditorClick = [] { events.push_back(AutoMode ? "editor auto" : "editor"); };
    Editor.ReturnToEditor = [] { events.push_back("return to editor"); };

    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    ComInit(&notifier, &owner);
    common::PortChoice = 1;
    ComOpen(1);
    ASSERT_GE(PortId, 0);
    peer.SetSoftwareVersion("5.20");
    peer.SetFrequencyLimit(2208);
    peer.SetParamSlotCount(36);
  }
  void TearDown() override { ComShutdown(); }

  // One tick of the main window: the driver, its events, the pump; then the
  // peer takes what went out.
  void Tick() {
    vkt_link::ComDlcTick();
    // The driver's events are handed over before the pump runs, so a reply that arrived in this
    // tick can be handled in the same tick.
    for (const vkt_link::Posted& p : notifier.Take()) ComEvent(static_cast<uintptr_t>(p.channel), p.events);
    NullProcTimerTimer();
    // A negative status counts as not sending; the peer is given 1000 only while the driver still
    // reports bytes going out.
    const int32_t status = vkt_link::ComDlcStatus(PortId);
    peer.Serve(status >= 0 && (status & vkt_link::kEventSending) ? 1000 : 0);
  }
  // Ticks until nothing is awaited any more.
  void Settle() {
    // All four values are watched because the reply state alone can be 0 between two steps. The
    // bound of 400 ticks turns a stuck transfer into failed expectations and not an endless loop.
    // The five further ticks let follow-up steps or unwanted requests show.
    for (int i = 0; i < 400 && (ReplyState != 0 || DataReady || IdentifyForGetDone || IdentifyForPutDone); ++i) Tick();
    for (int i = 0; i < 5; ++i) Tick();
  }
  // The slot image is cleared first, so that what is listed afterwards comes from this read and
  // not from an earlier one.
  void Get() {
    ClearSlotImage();
    TransferMode = kTransferGet;
    SendIdentifyForGet();
    Settle();
  }
  // Unlike Get, this does not clear the slot image itself.
  void Save() {
    TransferMode = kTransferSave;
    SendIdentifyForPut();
    Settle();
  }
  // The peer keeps its requests over the whole test, so after a second transfer the result covers
  // both.
  std::vector<uint16_t> Commands() const {
    std::vector<uint16_t> c;
    for (const auto& r : peer.Requests()) c.push_back(r.command);
    return c;
  }
  std::vector<uint16_t> Slots(uint16_t command) const {
    std::vector<uint16_t> s;
    for (const auto& r : peer.Requests())
      if (r.command == command) s.push_back(r.index);
    return s;
  }
  // There is one line for each slot of the memory, not for each set, so lines past the last set of
  // the type are blank.
  static std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int i = 0; i < SlotCount(); ++i) {
      char text[kListLineSize];
      SlotListLine(i, text);
      lines.emplace_back(text);
    }
    return lines;
  }
  // The memory of the peer: three ADSL sets, one DSL one pair set.
  void FillPeer() {
    auto& slots = peer.ParamSlots();
    slots[0] = InstrumentPeer::MakeParamSet(10, "ADSL A", 1);
    slots[1] = InstrumentPeer::MakeParamSet(1, "ADSL B", 2);
    slots[2] = InstrumentPeer::MakeParamSet(2, "PAIR 1", 3);
    slots[3] = InstrumentPeer::MakeParamSet(10, "ADSL C", 4);
  }
  // A working ADSL set to save.
  static void WorkingAdsl(const char* name) {
    SetType = kSetTypeAdsl;
    std::memset(WorkingSetName, 0, sizeof WorkingSetName);
    std::strncpy(WorkingSetName, name, sizeof WorkingSetName);
    std::strncpy(WorkingSetText, "USER DEFINED SYSTEMS", sizeof WorkingSetText);
    // The two blocks get different patterns, starting at 16 and at 0, so swapped or shifted blocks
    // are noticed. The cable pattern wraps at a byte: index 86 gives 258, stored as 2.
    for (size_t i = 0; i < sizeof AdslSystemBlock; ++i) AdslSystemBlock[i] = static_cast<uint8_t>(i + 0x10);
    for (size_t i = 0; i < kCableBlockSize; ++i) AdslCableBlock[i] = static_cast<uint8_t>(i * 3);
  }
  static std::vector<ErrorCode> Codes() {
    std::vector<ErrorCode> c;
    for (const auto& r : reported) c.push_back(r.code);
    return c;
  }

  InstrumentPeer peer;
  // ComInit is given the addresses of notifier and owner. TearDown shuts the port down before the
  // members are destroyed.
  vkt_link::RecordingNotifier notifier;
  int owner = 0;
};

// Five reads follow the identify request: four sets, and the empty slot 4 that stops the reading
// well before the 36 slots are through.
TEST_F(ParamMemoryTest, GetReadsUpToTheFirstEmptySlotListsTheTypeAndLoadsTheSetByteForByte) {
  FillPeer();
  listActions.push_back([] { return LoadSelectedSlot(1); });
  Get();
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{0, 0x219, 0x219, 0x219, 0x219, 0x219}));
  EXPECT_EQ(Slots(0x219), (std::vector<uint16_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(peer.Violations(), std::vector<std::string>{});
  std::vector<std::string> expected(36, " ");
  expected[0] = "ADSL A";
  expected[1] = "ADSL B";
  expected[2] = "ADSL C";
  EXPECT_EQ(Lines(), expected);
  // Line 1 is the set of slot 1, of type 1, listed as ADSL.
  const PeerBytes& stored = peer.ParamSlots()[1];
  EXPECT_STREQ(WorkingSetName, "ADSL B");
  // In a stored record the system block starts at byte 70 and the cable block at byte 114.
  EXPECT_EQ(0, std::memcmp(AdslSystemBlock, &stored[70], sizeof AdslSystemBlock));
  EXPECT_EQ(0, std::memcmp(AdslCableBlock, &stored[114], kCableBlockSize));
  EXPECT_EQ(events, (std::vector<std::string>{"list", "editor auto"}));
}

// Two ways lead to the same error: slot 0 is read and found empty, or the instrument names no
// slots and no read is sent at all.
TEST_F(ParamMemoryTest, AnEmptyMemoryOrNoSlotsGivesDirectoryEmpty) {
  Get();
  EXPECT_EQ(Slots(0x219), std::vector<uint16_t>{0});
  EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorDirectoryEmpty});

  reported.clear();
  peer.SetParamSlotCount(0);
  const size_t before = peer.Requests().size();
  Get();
  EXPECT_EQ(peer.Requests().size(), before + 1);  // the identify only
  EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorDirectoryEmpty});
}

// The peer offers 150 slots but the image holds 100, so the last slot asked for is 99. Type item 2
// selects the type of these sets in the list.
TEST_F(ParamMemoryTest, SlotCountAboveTheImageIsClampedToItsHundredSlots) {
  peer.SetParamSlotCount(150);
  for (int i = 0; i < 150; ++i) peer.ParamSlots()[i] = InstrumentPeer::MakeParamSet(3, "S" + std::to_string(i), 0);
  typeItem = 2;
  Get();
  EXPECT_EQ(SlotCount(), 100);
  EXPECT_EQ(Slots(0x219).size(), 100u);
  EXPECT_EQ(Slots(0x219).back(), 99);
  EXPECT_EQ(ListedSetCountOf(kSetTypeDsl2), 100);
}

TEST_F(ParamMemoryTest, ABadChecksumReadsAsEmptyAndEndsTheRead) {
  FillPeer();
  // Flipping one bit without renewing the sum spoils the record. Slots 2 and 3 are then not asked
  // for, which leaves one ADSL set.
  peer.ParamSlots()[1][200] ^= 1;
  Get();
  EXPECT_EQ(Slots(0x219), (std::vector<uint16_t>{0, 1}));
  EXPECT_EQ(ListedSetCountOf(kSetTypeAdsl), 1);
}

TEST_F(ParamMemoryTest, NamesAreListedWithBlanksForControlCharactersAndDEqualsForTheSharpS) {
  PeerBytes set = InstrumentPeer::MakeParamSet(10, "", 0);
  // The literal is split after \x01 and \x84 because C and D are hex digits and would be read as
  // part of the escape.
  const char name[] = "A\tB\x01" "C\x84" "D";
  std::memcpy(&set[14], name, sizeof name - 1);
  peer.ParamSlots()[0] = set;
  PeerBytes longName = InstrumentPeer::MakeParamSet(10, "", 0);
  // Fills all 34 bytes of the name, so no zero byte ends it.
  for (int i = 0; i < 34; ++i) longName[14 + i] = i == 10 ? 0x84 : 'x';
  peer.ParamSlots()[1] = longName;
  for (auto& s : {&peer.ParamSlots()[0], &peer.ParamSlots()[1]}) {
    (*s)[4] = 0;
    // Byte 4 is chosen so that the whole record sums to 0 modulo 256: a sum of 0x30 gives 0xD0.
    // Without this the changed names would make the slots read as empty.
    uint8_t sum = 0;
    for (uint8_t b : *s) sum = static_cast<uint8_t>(sum + b);
    (*s)[4] = static_cast<uint8_t>(-sum);
  }
  Get();
  const std::vector<std::string> lines = Lines();
  EXPECT_EQ(lines[0], "A B Cd=D");
  // The sharp s takes two places, so 34 characters would become 35. The line is cut to 34, and
  // only 22 of the 23 characters behind it remain.
  EXPECT_EQ(lines[1], std::string(10, 'x') + "d=" + std::string(22, 'x'));
}

struct VersionCase {
  const char* version;
  bool passes;
};

// Each version goes through a get and a save, so a refused one reports two codes in that order.
// Versions without a number, such as the empty one, are refused too.
TEST_F(ParamMemoryTest, VersionBelowFiveRefusesGetWithFiveAndSaveWithSix) {
  for (const VersionCase& c : {VersionCase{"4.90", false}, VersionCase{"5.00", true}, VersionCase{"6.1", true},
                               VersionCase{"\xB5", false}, VersionCase{"", false}}) {
    SCOPED_TRACE(c.version);
    reported.clear();
    peer.SetSoftwareVersion(c.version);
    Get();
    Save();
    if (c.passes) {
      // An empty memory: the get ends with its list's error, the save with its list.
      EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorDirectoryEmpty});
    } else {
      EXPECT_EQ(Codes(), (std::vector<ErrorCode>{kErrorVersionForGet, kErrorVersionForSave}));
    }
  }
}

// In these rows the number between the two lists equals the count of entries in the first.
struct CapabilityCase {
  int32_t setType;
  uint16_t limit;
  CapabilityValues values;
  bool accepted;
};

// A value equal to the limit passes and 1101 against 1100 fails, in either position. In the second
// list 1100.9 still passes, and a 0 ends the list, so the 5000 behind it is not looked at. For
// ADSL, 256 is refused at 2100 and accepted at 2208. The voice and UK types pass even with a limit
// of 1.
TEST_F(ParamMemoryTest, CapabilityFollowsTheFrequencyLimitWord) {
  const CapabilityCase cases[] = {
      {kSetTypeDsl1, 1100, {{10, 1100}, 2, {100, 200}}, true},
      {kSetTypeDsl1, 1100, {{10, 1101}, 2, {}}, false},
      {kSetTypeDsl2, 1100, {{1101, 10}, 2, {}}, false},
      {kSetTypeDsl1, 1100, {{10, 1000}, 2, {100, 1100.9f, 0, 5000}}, true},
      {kSetTypeDsl1, 1100, {{10, 1000}, 2, {100, 1101, 0, 5000}}, false},
      {kSetTypeAdsl, 2100, {{6, 256, 32, 255}, 4, {}}, false},
      {kSetTypeAdsl, 2208, {{6, 256, 32, 255}, 4, {}}, true},
      {kSetTypeAdsl, 2100, {{6, 255, 32, 255}, 4, {40, 256}}, false},
      {kSetTypeAdsl, 2100, {{6, 255, 32, 255}, 4, {40, 0, 256}}, true},
      {kSetTypeVoice, 1, {{5000, 5000}, 2, {5000}}, true},
      {kSetTypeUk, 1, {{5000, 5000}, 2, {5000}}, true},
  };
  for (const CapabilityCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.setType) + " at " + std::to_string(c.limit));
    peer.SetFrequencyLimit(c.limit);
    // This save only brings the new limit word over from the peer. It still runs with the values
    // of the case before and may be refused, so its reports are not examined; the type and values
    // of this case are set after it.
    Save();
    SetType = c.setType;
    capability = c.values;
    EXPECT_EQ(CheckInstrumentCapability(), c.accepted);
  }
}

// Page kind 1 makes the set a DSL1 one, and 2000 is above the limit of 1100. The refusal comes
// before the first slot is read.
TEST_F(ParamMemoryTest, ASaveOutOfRangeIsRefusedWith184AndReadsNothing) {
  peer.SetFrequencyLimit(1100);
  pageKind = 1;
  capability = {{10, 2000}, 2, {}};
  Save();
  EXPECT_EQ(SetType, kSetTypeDsl1);
  EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorNotForInstrument});
  EXPECT_TRUE(Slots(0x219).empty());
}

TEST_F(ParamMemoryTest, SaveOnTheFirstBlankLineWritesIntoTheFirstFreeSlotOfTheWholeMemory) {
  FillPeer();
  peer.ParamSlots()[1] = PeerBytes(439, 0);  // free between other sets
  peer.ParamSlots()[1][4] = 0;
  WorkingAdsl("NEW SET");
  pageKind = 2;
  // Cleared beforehand, so "editor auto" at the end shows that the save itself turned the mode on.
  AutoMode = 0;
  // The count is taken when the list opens, after the read. Only slot 0 was read as a set, so it
  // is 1, the first blank line.
  listActions.push_back([] { return WriteSetToSlot(ListedSetCountOf(SetType)); });
  Save();
  // The read ended at the empty slot 1; slot 1 takes the set.
  EXPECT_EQ(Slots(0x21B), (std::vector<uint16_t>{1, 1}));
  EXPECT_EQ(Slots(0x219).back(), 1);  // read back
  EXPECT_TRUE(reported.empty());
  const PeerBytes& stored = peer.ParamSlots()[1];
  EXPECT_EQ(stored[5], 10);
  EXPECT_STREQ(reinterpret_cast<const char*>(&stored[14]), "NEW SET");
  EXPECT_EQ(0, std::memcmp(&stored[70], AdslSystemBlock, sizeof AdslSystemBlock));
  EXPECT_EQ(0, std::memcmp(&stored[114], AdslCableBlock, kCableBlockSize));
  EXPECT_EQ(events, (std::vector<std::string>{"list", "saved", "editor auto"}));
}

TEST_F(ParamMemoryTest, SaveOverALineOfTheTypeAsksFirstAndWritesIntoItsSlot) {
  FillPeer();
  WorkingAdsl("REPLACED");
  pageKind = 8;  // an ADSL variant keeps SetType
  listActions.push_back([] { return WriteSetToSlot(2); });  // "ADSL C" in slot 3
  Save();
  EXPECT_EQ(Slots(0x21B), (std::vector<uint16_t>{3, 3}));
  EXPECT_STREQ(reinterpret_cast<const char*>(&peer.ParamSlots()[3][14]), "REPLACED");
  EXPECT_EQ(events, (std::vector<std::string>{"list", "overwrite?", "saved", "editor auto"}));

  // Declined: nothing sent, the editor opens again.
  events.clear();
  overwriteAnswer = false;
  // A declined write does not return 1, so the list is left with 2 as if cancelled. The two writes
  // counted below are those of the first save.
  listActions.push_back([] { return WriteSetToSlot(0) == 1 ? 1 : 2; });
  Save();
  EXPECT_EQ(Slots(0x21B).size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"list", "overwrite?", "editor auto"}));
}

TEST_F(ParamMemoryTest, EveryInstrumentAnswerToTheWritePairGivesSaved) {
  for (bool answerEmpty : {false, true}) {
    SCOPED_TRACE(answerEmpty);
    events.clear();
    peer.answerEmptyWrites = answerEmpty;
    peer.ParamSlots()[0] = PeerBytes(439, 0);
    WorkingAdsl("PAIR");
    listActions.push_back([] { return WriteSetToSlot(0); });
    Save();
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"list", "saved", "editor auto"}));
  }
}

// The peer stores something other than what was sent, which the read back brings to light. The
// error carries the write command 0x21B, and "saved" must not appear.
TEST_F(ParamMemoryTest, AWriteTheSlotDoesNotHoldIsReportedAndTheEditorComesBack) {
  peer.storeOtherBytes = true;
  WorkingAdsl("BROKEN");
  listActions.push_back([] { return WriteSetToSlot(0); });
  Save();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].code, kErrorComProgram);
  EXPECT_EQ(reported[0].lastErrorCode, 0x21B);
  EXPECT_EQ(events, (std::vector<std::string>{"list", "return to editor"}));
  EXPECT_EQ(ReplyState, 0);
}

TEST_F(ParamMemoryTest, EverySlotTakenByOtherTypesGives182AndSendsNothing) {
  peer.SetParamSlotCount(3);
  for (int i = 0; i < 3; ++i) peer.ParamSlots()[i] = InstrumentPeer::MakeParamSet(6, "VOICE", 0);
  WorkingAdsl("NO ROOM");
  listActions.push_back([] { return WriteSetToSlot(0) == 1 ? 1 : 2; });
  Save();
  EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorTooManyEntries});
  EXPECT_TRUE(Slots(0x21B).empty());
  EXPECT_EQ(events, (std::vector<std::string>{"list", "editor auto"}));
}

TEST_F(ParamMemoryTest, DeleteReadsAllAgainAndTheListShowsTheMovedSets) {
  FillPeer();
  listActions.push_back([] {
    DeleteSlotOfLine(0);
    return 2;
  });
  Get();
  EXPECT_EQ(peer.Deletes(), (std::vector<std::pair<uint16_t, uint16_t>>{{0x21A, 0}}));
  EXPECT_EQ(ListedSetCountOf(kSetTypeAdsl), 2);
  EXPECT_EQ(Lines()[0], "ADSL B");
  EXPECT_EQ(Lines()[1], "ADSL C");
  EXPECT_EQ(SlotIndexTables[0].entry[1], 2);
  EXPECT_EQ(events, (std::vector<std::string>{"list", "list"}));
}

// Slots 0 to 2 are each written once, and the last slot gets the delete command in place of a
// write.
TEST_F(ParamMemoryTest, DeleteAllEmptiesEverySlotOfEveryTypeWithTheClosingDelete) {
  peer.SetParamSlotCount(4);
  FillPeer();
  listActions.push_back([] {
    DeleteAllSlots();
    return 2;
  });
  Get();
  EXPECT_EQ(Slots(0x21B), (std::vector<uint16_t>{0, 1, 2}));
  EXPECT_EQ(Slots(0x21A), std::vector<uint16_t>{3});
  EXPECT_TRUE(reported.empty());
  // A type byte of 0 marks a slot as empty.
  for (const PeerBytes& slot : peer.ParamSlots()) EXPECT_EQ(slot[5], 0);

  // One slot: only the delete.
  peer.SetParamSlotCount(1);
  peer.ParamSlots()[0] = InstrumentPeer::MakeParamSet(10, "ONE", 0);
  listActions.push_back([] {
    DeleteAllSlots();
    return 2;
  });
  Get();
  // The writes are still the three from before, while the deletes grow by one for slot 0.
  EXPECT_EQ(Slots(0x21B).size(), 3u);
  EXPECT_EQ(Slots(0x21A), (std::vector<uint16_t>{3, 0}));
}

// The reply is placed straight into the receive buffer, without the peer. It reads 0x021B, high
// byte first, while 0x21A is awaited, and the error names the awaited command.
TEST_F(ParamMemoryTest, AWriteAnswerToTheClosingDeleteIsError160WithTheDeleteEcho) {
  InstrumentSlotCount = 4;
  ReplyState = kAwaitDeleteAll;
  const uint8_t reply[4] = {0x02, 0x1B, 0, 0};
  std::memcpy(ReceiveBuffer, reply, 4);
  LastReceiveLength = 4;
  HandleInstrumentReply();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].code, kErrorComProgram);
  EXPECT_EQ(reported[0].lastErrorCode, 0x21A);
  EXPECT_EQ(ReplyState, 0);
}

// Once the refusal has ended the transfer, the held reply arrives with nothing awaited: it must
// cause neither another read nor a second report.
TEST_F(ParamMemoryTest, ARefusalEndsTheTransferAndALateReplyChangesNothing) {
  FillPeer();
  peer.SetFault(PeerFault::RefuseThenLate, 0x219, false, 0, true);
  Get();
  EXPECT_EQ(Codes(), std::vector<ErrorCode>{kErrorVersionForGet});
  EXPECT_EQ(events, std::vector<std::string>{"return to editor"});
  EXPECT_EQ(ReplyState, 0);
  peer.SendHeld();
  Settle();
  EXPECT_EQ(Slots(0x219), std::vector<uint16_t>{0});
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ParamMemoryTest, ShortRepliesAreWrongRepliesWithTheExpectedEcho) {
  struct ShortCase {
    uint16_t command;
    size_t length;
    uint16_t echo;
  };
  FillPeer();
  // A slot reply of 438 bytes is one short of the 439 byte record. For the identify request the
  // expected echo is 0.
  for (const ShortCase& c : {ShortCase{0, 93, 0}, ShortCase{0, 3, 0}, ShortCase{0x219, 438, 0x219}}) {
    SCOPED_TRACE(c.length);
    reported.clear();
    peer.shortLength = c.length;
    peer.SetFault(PeerFault::Short, c.command, false, 0, true);
    ClearSlotImage();
    TransferMode = kTransferGet;
    SendIdentifyForGet();
    for (int i = 0; i < 40; ++i) Tick();
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported[0].code, kErrorComProgram);
    EXPECT_EQ(reported[0].lastErrorCode, c.echo);
    // Ends whatever the short reply left pending, so the next case starts from rest.
    AbandonTransfer();
  }
}

}  // namespace
}  // namespace pareditor
