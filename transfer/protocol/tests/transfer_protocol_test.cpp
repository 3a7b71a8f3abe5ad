// The transfer protocol against the instrument peer over a pseudo-terminal,
// driven by the pump of the main window in plain C++.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "peer_link.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/directory_texts.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

using vkt_testing::InstrumentPeer;
using vkt_testing::PeerBytes;
using vkt_testing::PeerFamily;
using vkt_testing::PeerFault;

// These variables sit at file scope so the hooks installed in SetUp, which capture nothing, can
// reach them. They outlive a single test, so SetUp puts every one back to its default; a variable
// added here needs a line there too, or one test's traces leak into the next.
std::vector<ErrorCode> errors;
std::vector<std::string> calls;
std::vector<int> busy;
bool answerYes = true;
uint8_t chosenFamily = 0;
// Stands in for what the user does in the directory window. The RunDirectoryWindow hook returns
// its result to the protocol: 2 is Cancel, and a get or put called from inside returns 0 when the
// window is to stay open.
std::function<int()> directoryAction;
int directoryShown = 0;
std::vector<ResultRecord> saved;
int saveAnswer = 1;

// Accepts any record without looking at it, so a fetched result passes the decoding step and the
// tests can judge the raw bytes in the record.
bool Decoded() { return true; }

// Runs the protocol against a simulated instrument. A test fills the peer's memory, sets
// directoryAction, sends an identify and then ticks the link; the hooks carry the transfer from
// the identify reply to the directory request and from there to the window, where directoryAction
// decides what happens. What the protocol told the shell is read back from the recording
// variables, and what it sent from the peer.
class TransferProtocolTest : public ::testing::Test {
 protected:
  // The order counts: the protocol's globals and hook tables are reset first, and only then are
  // the recording hooks put in, since a reset afterwards would wipe them. The link is opened last,
  // when everything a reply could reach is in place.
  void SetUp() override {
    InitTransferProtocol();
    InitPortManager();
    InitResultRecord();
    InitResultNames();
    InitShellState();
    InitErrorArguments();
    ClearSlots();
    ResetShellHooks();
    ResetNeighbourServices();
    ResetResultDispatch();
    common::LastErrorCode = 0;
    errors.clear();
    calls.clear();
    busy.clear();
    saved.clear();
    answerYes = true;
    saveAnswer = 1;
    chosenFamily = 0;
    directoryShown = 0;
    directoryAction = [] { return 2; };
    for (int t = 0; t < kAutoTestTypeCount; ++t) RegisterAutoDecoder(static_cast<AutoTestType>(t), &Decoded);
    RegisterSingleDecoder(&Decoded);
    RegisterBridgeDecoder(&Decoded);
    RegisterTdrDecoder(&Decoded);

    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    Shell.SetBusyState = [](int state) { busy.push_back(state); };
    Shell.HideWaitForm = [] { calls.push_back("HideWaitForm"); };
    Shell.HideCurtain = [] { calls.push_back("HideCurtain"); };
    ProtocolHooks.ShowCheckForm = [] { calls.push_back("ShowCheckForm"); };
    ProtocolHooks.HideCheckForm = [] { calls.push_back("HideCheckForm"); };
    ProtocolHooks.ShowWaitFormTimed = [] { calls.push_back("ShowWaitFormTimed"); };
    ProtocolHooks.StopWaitTimeout = [] { calls.push_back("StopWaitTimeout"); };
    ProtocolHooks.AskOverwriteEntry = [] {
      calls.push_back("AskOverwriteEntry");
      return answerYes;
    };
    ProtocolHooks.AskAreYouSure = [] {
      calls.push_back("AskAreYouSure");
      return answerYes;
    };
    ProtocolHooks.ReportSavedToInstrument = [] { calls.push_back("Saved"); };
    // As the shell's operations do after a good identify.
    ProtocolHooks.RequestChosenResult = [] {
      // The family has to be in the working copy before RequestDirectory, because it selects the
      // directory command: family 1 asks with 0x020A, family 3 with 0x020F. This overwrites a byte
      // of the result worked on, which a cancelled get has to give back.
      CurrentRecord[rec::kFamily] = chosenFamily;
      TransferMode = kTransferGet;
      RequestDirectory();
    };
    ProtocolHooks.RequestPutResult = [] {
      TransferMode = kTransferPut;
      RequestDirectory();
    };
    ProtocolHooks.RunDirectoryWindow = [] {
      // Counted before the action runs, so an action sees 1 during the first showing. The delete
      // and save-all tests rely on this to act once and cancel the second time.
      ++directoryShown;
      return directoryAction();
    };
    Services.SaveResultToDisc = [](int) {
      // Keeps a copy of the whole record at the moment of saving, since the next entry of a series
      // is fetched into the same working copy.
      saved.push_back(CurrentRecord);
      return saveAnswer;
    };
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a link that did
    // not open.
    ASSERT_TRUE(link.Open());
  }
  void TearDown() override { link.Close(); }

  // Appends to what the family already holds. Each result gets its own name and a time 61 seconds
  // after the one before: entry 2 is 30 days and 122 seconds in, which shows up later as
  // 31.01.2000 00:02:02. The distinct values reveal a fetch of the wrong entry.
  void AddResults(PeerFamily family, int count, uint8_t kind) {
    for (int i = 0; i < count; ++i) {
      link.peer.Memory(family).push_back(InstrumentPeer::MakeResult(
          family, kind, "LINE" + std::to_string(i), 86400u * 30 + static_cast<uint32_t>(i) * 61, static_cast<uint8_t>(i + 1)));
    }
  }

  // A get through identify and the directory to the window, whose action
  // then runs.
  void Get(uint8_t family, std::function<int()> action) {
    chosenFamily = family;
    directoryAction = std::move(action);
    // This only starts the exchange. The caller has to tick the link afterwards for the replies to
    // be taken in and the action to run.
    SendIdentifyForGet();
  }

  std::vector<uint16_t> Commands() const {
    std::vector<uint16_t> commands;
    for (const auto& r : link.peer.Requests()) commands.push_back(r.command);
    return commands;
  }

  // The reply the peer gives to a block request: the stored block with its
  // code and a status of 0.
  static PeerBytes Reply(const PeerBytes& block, uint16_t code) {
    // Works on a copy, so the peer's stored block stays as it is. The code goes in high byte
    // first: 0x0203 gives 02 03 00 00 as the first four bytes, and the rest is the stored data.
    PeerBytes reply = block;
    reply[0] = static_cast<uint8_t>(code >> 8);
    reply[1] = static_cast<uint8_t>(code);
    reply[2] = reply[3] = 0;
    return reply;
  }

  // The range must lie inside the record; nothing checks it. At(r, 298, 48) covers bytes 298 to
  // 345, so the part that follows it starts at 346.
  static PeerBytes At(const ResultRecord& record, size_t offset, size_t size) {
    return PeerBytes(record.begin() + static_cast<std::ptrdiff_t>(offset),
                     record.begin() + static_cast<std::ptrdiff_t>(offset + size));
  }

  // The identify reply as it should stand in the record: the peer's information block with its
  // first four bytes, code 0x0000 and status 0, set to zero.
  PeerBytes IdentityReply() const {
    PeerBytes info(link.peer.info.begin(), link.peer.info.end());
    info[0] = info[1] = info[2] = info[3] = 0;
    return info;
  }

  PeerLink link;
};

TEST_F(TransferProtocolTest, GetOfAnAutomaticEntryFetchesTheThreePartsIntoTheRecord) {
  AddResults(PeerFamily::Auto, 3, 10);
  // An ADSL2 result the program can show: system code 141.
  link.peer.Memory(PeerFamily::Auto)[1].blocks[0][46] = 141;
  Get(0, [] { return GetSelectedEntry(1); });
  // Waits for both conditions, because an opened slot alone does not show that the transfer has
  // also been closed.
  ASSERT_TRUE(link.TickUntil([] { return AutoSlots.Count() == 1 && TransferMode == kTransferNone; }));

  EXPECT_EQ(Commands(), (std::vector<uint16_t>{0x0000, 0x021E, 0x0203, 0x0204, 0x0202}));
  // Requests 0 and 1 are the identify and the directory, which carry no entry choice; 2 to 4 are
  // the three block requests, and all of them must name entry 1.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(link.peer.Requests()[i].index, 1);
  EXPECT_TRUE(errors.empty());
  const ResultRecord& r = AutoSlots.At(0)->Record;
  const vkt_testing::PeerResult& stored = link.peer.Memory(PeerFamily::Auto)[1];
  EXPECT_EQ(r[rec::kFamily], 0);
  EXPECT_EQ(r[rec::kKind], 11) << "entry kind 10 is AutoTestType 11";
  EXPECT_EQ(At(r, rec::kInstrumentInfo, 94), IdentityReply());
  EXPECT_EQ(At(r, rec::kEntry, 101), stored.entry);
  EXPECT_EQ(At(r, 298, 48), Reply(stored.blocks[0], 0x0203));
  EXPECT_EQ(At(r, 346, 309), Reply(stored.blocks[1], 0x0204));
  EXPECT_EQ(At(r, 884, 5583), Reply(stored.blocks[2], 0x0202));
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_TRUE(link.peer.Violations().empty());
}

TEST_F(TransferProtocolTest, GetsOfTheOtherFamiliesTakeOneBlockAndTheIdentity) {
  struct Case {
    uint8_t family;
    PeerFamily peerFamily;
    uint16_t directory, get;
    size_t size;
    uint8_t autoTestType;
  };
  // Families 2 and 4 share the bridge commands and the bridge memory but keep their own family
  // byte in the record. That is why two bridge slots are open at the end against one each for the
  // other two.
  const Case cases[] = {
      {1, PeerFamily::Single, 0x020A, 0x020B, 2432, 4},
      {4, PeerFamily::Bridge, 0x0214, 0x0215, 1624, 6},
      {2, PeerFamily::Bridge, 0x0214, 0x0215, 1624, 6},
      {3, PeerFamily::Tdr, 0x020F, 0x0210, 5391, 5},
  };
  AddResults(PeerFamily::Single, 2, 12);
  AddResults(PeerFamily::Bridge, 2, 41);
  AddResults(PeerFamily::Tdr, 2, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    // The peer's request list grows over the whole test, so each case counts from here: identify
    // at before, directory at before + 1, the block at before + 2.
    const size_t before = link.peer.Requests().size();
    Get(c.family, [] { return GetSelectedEntry(1); });
    ASSERT_TRUE(link.TickUntil([&] { return link.peer.Requests().size() == before + 3 && TransferMode == kTransferNone; }));
    ASSERT_EQ(link.peer.Requests().size(), before + 3);
    EXPECT_EQ(link.peer.Requests()[before + 1].command, c.directory);
    EXPECT_EQ(link.peer.Requests()[before + 2].command, c.get);
    EXPECT_EQ(link.peer.Requests()[before + 2].index, 1);
    EXPECT_EQ(CurrentRecord[rec::kFamily], c.family);
    EXPECT_EQ(CurrentRecord[rec::kKind], c.autoTestType);
    EXPECT_EQ(At(CurrentRecord, 884, c.size), Reply(link.peer.Memory(c.peerFamily)[1].blocks[0], c.get));
    EXPECT_EQ(At(CurrentRecord, rec::kInstrumentInfo, 94), IdentityReply());
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(SingleSlots.Count(), 1);
  EXPECT_EQ(BridgeSlots.Count(), 2);
  EXPECT_EQ(TdrSlots.Count(), 1);
}

// The working copy for a put: an automatic record whose blocks differ from
// every stored one.
void FillWorkingCopy(uint8_t family, uint8_t kind) {
  // Since 11 is odd, the pattern repeats only after 256 bytes: byte 0 is 5 and byte 23 is 258 cut
  // to 2. A part taken from a slightly wrong offset therefore differs from the expected one.
  for (size_t i = 0; i < CurrentRecord.size(); ++i) CurrentRecord[i] = static_cast<uint8_t>(i * 11 + 5);
  CurrentRecord[rec::kFamily] = family;
  CurrentRecord[rec::kEntry] = kind;
}

TEST_F(TransferProtocolTest, PutSendsTheBurstOfEachFamilyByteForByte) {
  struct Case {
    uint8_t family;
    PeerFamily peerFamily;
    uint16_t header;
    size_t entrySize;
    // Listed in the order of sending, which for the automatic family is not the order of the
    // command numbers: 0x0207 goes last. The sizes are those of a put and smaller than the blocks
    // of a get, such as 4234 against 5583 bytes at offset 884.
    std::vector<std::tuple<uint16_t, size_t, size_t>> parts;  // command, offset, size
  };
  const Case cases[] = {
      {0, PeerFamily::Auto, 0x0206, 101, {{0x0208, 298, 48}, {0x0209, 346, 309}, {0x0207, 884, 4234}}},
      {1, PeerFamily::Single, 0x020D, 45, {{0x020E, 884, 1083}}},
      {3, PeerFamily::Tdr, 0x0212, 45, {{0x0213, 884, 4042}}},
      {4, PeerFamily::Bridge, 0x0217, 45, {{0x0218, 884, 275}}},
  };
  AddResults(PeerFamily::Auto, 3, 2);
  AddResults(PeerFamily::Single, 3, 12);
  AddResults(PeerFamily::Tdr, 3, 30);
  AddResults(PeerFamily::Bridge, 3, 41);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.family));
    calls.clear();
    FillWorkingCopy(c.family, 7);
    const ResultRecord working = CurrentRecord;
    // Row 7 of a directory whose entries 0 to 2 are occupied: entry 3.
    directoryAction = [] { return PutToSelectedEntry(7); };
    const size_t before = link.peer.Frames().size();
    SendIdentifyForPut();
    ASSERT_TRUE(link.TickUntil([] { return std::count(calls.begin(), calls.end(), "Saved") == 1; }));
    const std::vector<PeerBytes>& frames = link.peer.Frames();
    // Two frames for identify and directory, two for the opening and closing header, and one per
    // part. An automatic put makes 2 + 2 + 3 = 7 frames.
    ASSERT_EQ(frames.size(), before + 2 + 2 + c.parts.size());
    PeerBytes header(4 + c.entrySize);
    common::WriteU16BE(header.data(), c.header);
    common::WriteU16BE(header.data() + 2, 3);
    std::memcpy(header.data() + 4, working.data() + 96, c.entrySize);
    // The opening header is the closing one with its kind byte at 0, the mark of an empty entry.
    // The real kind arrives only with the last frame, after all the parts, so the entry does not
    // count as occupied while its body is still on the way.
    PeerBytes opening = header;
    opening[4] = 0;
    size_t f = before + 2;
    EXPECT_EQ(frames[f++], opening);
    for (const auto& [command, offset, size] : c.parts) {
      PeerBytes part = At(working, offset, size);
      // Command and entry index replace the first four bytes of each part, so those bytes of the
      // record are never sent. The protocol must do this without touching the working copy, which
      // the comparison after the burst checks.
      common::WriteU16BE(part.data(), command);
      common::WriteU16BE(part.data() + 2, 3);
      EXPECT_EQ(frames[f++], part);
    }
    EXPECT_EQ(frames[f], header);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Saved"), 1);
    EXPECT_EQ(CurrentRecord, working) << "a put leaves the working copy alone";
    EXPECT_EQ(link.peer.Memory(c.peerFamily)[3].entry[0], 7);
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(link.peer.Violations().empty());
}

TEST_F(TransferProtocolTest, PutIntoAnOccupiedEntryAsksAndWaitsUnderTheTimedBanner) {
  AddResults(PeerFamily::Single, 5, 12);
  FillWorkingCopy(1, 9);
  answerYes = false;
  int firstResult = -1;
  // Both attempts run inside one showing of the window: the first is answered with No, the second
  // with Yes. Clearing the calls in between leaves only the accepted attempt for the checks on
  // order below.
  directoryAction = [&firstResult] {
    firstResult = PutToSelectedEntry(2);
    answerYes = true;
    calls.clear();
    return PutToSelectedEntry(2);
  };
  SendIdentifyForPut();
  ASSERT_TRUE(link.TickUntil([] { return TransferMode == kTransferNone && PendingCommand == 0; }));
  EXPECT_EQ(firstResult, 0) << "No keeps the window open";
  // The timed banner comes up first, is taken down for the question and is put up again after Yes,
  // so it does not stand in the way of the question.
  EXPECT_EQ(calls[0], "ShowWaitFormTimed");
  EXPECT_EQ(calls[1], "HideWaitForm");
  EXPECT_EQ(calls[2], "AskOverwriteEntry");
  EXPECT_EQ(calls[3], "ShowWaitFormTimed");
  EXPECT_EQ(link.peer.Requests().back().index, 2);
  EXPECT_EQ(link.peer.Memory(PeerFamily::Single)[2].entry[0], 9);
}

TEST_F(TransferProtocolTest, PutIndexRuleMovesAnEmptyChoiceDownToTheEndOfTheOccupiedEntries) {
  auto occupy = [](int n) {
    // Builds a directory by hand: a two-byte code word, then entries of kOtherEntrySize bytes
    // whose first byte is the kind. Any kind other than 0, here 12, makes an entry occupied.
    std::memset(OtherDirectory, 0, sizeof OtherDirectory);
    for (int i = 0; i < n; ++i) OtherDirectory[2 + i * kOtherEntrySize] = 12;
  };
  // Any family but the automatic one would not read AutoDirectory; family 1 makes the rule look at
  // the directory built here.
  CurrentRecord[rec::kFamily] = 1;
  struct Case {
    int occupied, row;
    // The target is the smaller of the row and the number of occupied entries. With 5 occupied,
    // row 20 becomes 5 while row 2 stays 2 and will be overwritten; a full directory of 100 leaves
    // row 99 alone.
    uint16_t target;
  } cases[] = {{5, 20, 5}, {5, 2, 2}, {3, 7, 3}, {0, 5, 0}, {5, 0, 0}, {100, 99, 99}};
  for (const Case& c : cases) {
    occupy(c.occupied);
    EXPECT_EQ(PutTargetIndex(c.row), c.target) << c.occupied << " occupied, row " << c.row;
  }
  EXPECT_EQ(PutToSelectedEntry(-1), 0) << "Put result needs a selected row";
  EXPECT_TRUE(busy.empty());
}

TEST_F(TransferProtocolTest, DeleteAllClearsTheFirstEntriesWithHeadersAndDeletesTheLast) {
  AddResults(PeerFamily::Auto, 3, 2);
  Get(0, [] { return DeleteAllEntries(); });
  ASSERT_TRUE(link.TickUntil([] { return TransferMode == kTransferNone && PendingCommand == 0 && directoryShown; }));
  // The extra ticks give an unwanted further frame the time to appear before the frames are
  // counted.
  link.Ticks(3);
  const std::vector<PeerBytes>& frames = link.peer.Frames();
  // Identify, directory, a clearing header each for entries 0 and 1, and the real delete command
  // for entry 2. Unlike a single delete, this neither reads the directory again nor shows it a
  // second time.
  ASSERT_EQ(frames.size(), 5u);
  for (uint16_t i = 0; i < 2; ++i) {
    EXPECT_EQ(frames[2 + i].size(), 105u);
    EXPECT_EQ(common::ReadU16BE(frames[2 + i].data()), 0x0206);
    EXPECT_EQ(common::ReadU16BE(frames[2 + i].data() + 2), i);
    EXPECT_EQ(frames[2 + i][4], 0) << "kind byte 0";
  }
  EXPECT_EQ(frames[4], (PeerBytes{0x02, 0x05, 0x00, 0x02}));
  EXPECT_NE(std::find(calls.begin(), calls.end(), "StopWaitTimeout"), calls.end());
  EXPECT_TRUE(link.peer.Memory(PeerFamily::Auto).empty());
  EXPECT_EQ(directoryShown, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(busy.back(), 0);
}

TEST_F(TransferProtocolTest, DeleteReadsTheDirectoryAgainAndShowsIt) {
  AddResults(PeerFamily::Tdr, 3, 30);
  // The first showing deletes entry 1, and the second, which follows the fresh directory, cancels.
  // The count of 2 can therefore only come from the directory read again.
  directoryAction = [] { return directoryShown == 1 ? DeleteSelectedEntry(1) : 2; };
  chosenFamily = 3;
  SendIdentifyForGet();
  ASSERT_TRUE(link.TickUntil([] { return directoryShown == 2; }));
  EXPECT_EQ(link.peer.Deletes(), (std::vector<std::pair<uint16_t, uint16_t>>{{0x0211, 1}}));
  EXPECT_EQ(DirEntryCount, 2);
  EXPECT_EQ(TransferMode, kTransferNone) << "Cancel ended it";
}

TEST_F(TransferProtocolTest, ARefusalIsError17AndEndsTheTransfer) {
  link.peer.identifyStatus = -1;
  SendIdentifyForGet();
  // A fixed number of ticks instead of a wait, because the point is what does not follow: no
  // directory request after the refused identify.
  link.Ticks(5);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNegativeStatus});
  EXPECT_NE(std::find(calls.begin(), calls.end(), "HideCheckForm"), calls.end());
  EXPECT_EQ(link.peer.Requests().size(), 1u);
  EXPECT_EQ(TransferMode, kTransferNone);
}

// A refused request ends the transfer wholly: when the instrument then sends
// the real answer after all, it is read and dropped, and error 17 is the
// only report.
TEST_F(TransferProtocolTest, AReplyAfterARefusalIsDropped) {
  AddResults(PeerFamily::Bridge, 2, 41);
  link.peer.SetFault(PeerFault::RefuseThenLate, 0x0215);
  Get(4, [] { return GetSelectedEntry(1); });
  ASSERT_TRUE(link.TickUntil([] { return !errors.empty(); }));
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_EQ(TransferMode, kTransferNone);
  link.peer.SendHeld();
  link.Ticks(10);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNegativeStatus});
  EXPECT_EQ(BridgeResultReceived, 0);
  EXPECT_EQ(BridgeSlots.Count(), 0) << "no window for the late result";
  EXPECT_EQ(CurrentRecord, ResultRecord{}) << "with no result open the working copy is empty again";

  errors.clear();
  // One result makes row 1 the first free entry, so the put asks no overwrite question and the
  // refusal of its header command is the only thing that can stop it.
  AddResults(PeerFamily::Single, 1, 12);
  FillWorkingCopy(1, 9);
  link.peer.SetFault(PeerFault::RefuseThenLate, 0x020D);
  directoryAction = [] { return PutToSelectedEntry(1); };
  SendIdentifyForPut();
  ASSERT_TRUE(link.TickUntil([] { return !errors.empty(); }));
  link.peer.SendHeld();
  link.Ticks(10);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNegativeStatus}) << "no error 7 for the late acknowledgement";
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Saved"), 0);
  EXPECT_EQ(PendingCommand, 0);
}

// The instrument sends its directory up to its last entry, or cut short:
// every entry that arrived whole counts, the rest reads as empty.
TEST_F(TransferProtocolTest, ADirectoryShorterThanItsSizeIsTakenEntryByEntry) {
  struct Case {
    const char* name;
    int results;
    size_t cutTo;  // 0: as the instrument sends it
    int count;
    std::vector<ErrorCode> errors;
  };
  // The cuts are byte counts: 2 + 2 * 101 + 50 = 254 holds the code word, two whole entries and
  // half of a third, so two count. Two bytes are a valid but empty directory, error 18; one byte
  // cannot even show its code and is error 7.
  const Case cases[] = {
      {"three entries of a hundred", 3, 0, 3, {}},
      {"the largest that fits in a frame", 81, 0, 81, {}},
      {"third entry cut", 3, 2 + 2 * 101 + 50, 2, {}},
      {"code word only", 3, 2, 0, {kErrorDirectoryEmpty}},
      {"shorter than its code word", 3, 1, 0, {kErrorUnexpectedReply}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    link.peer.Memory(PeerFamily::Auto).clear();
    link.peer.SetDirectorySizes(100, 100, 100, 100);
    AddResults(PeerFamily::Auto, c.results, 2);
    link.peer.SetFault(c.cutTo ? PeerFault::Short : PeerFault::None, 0x021E);
    link.peer.shortLength = c.cutTo;
    directoryShown = 0;
    // A value no directory can give, so a count left over from the case before cannot pass for
    // this one.
    DirEntryCount = -1;
    Get(0, [] { return 2; });
    ASSERT_TRUE(link.TickUntil([] { return TransferMode == kTransferNone && PendingCommand == 0; }));
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(directoryShown, c.errors.empty() ? 1 : 0);
    if (c.errors.empty()) {
      EXPECT_EQ(DirEntryCount, c.count);
    }
    if (c.cutTo > 2) {
      // Looks at bytes 204 to 304, the whole place of the third entry: the 50 bytes that did
      // arrive must not stay behind as half an entry.
      EXPECT_EQ(std::count(AutoDirectory + 2 + 2 * 101, AutoDirectory + 2 + 3 * 101, 0), 101)
          << "the entry cut short reads as empty";
    }
  }
}

TEST_F(TransferProtocolTest, StatusIsSigned) {
  // 0x00 0x80 is 128, a status like any other; 0xFF 0xFF is -1.
  CurrentRecord[rec::kFamily] = 1;
  // The replies here are written straight into the buffer and handled by ProcessReply without the
  // link, so the pending command, the length and the bytes have to be set by hand. The length must
  // be the full 2432, or the reply would fail as too short before its status matters.
  PendingCommand = kPendingSingle;
  ReceiveBuffer[0] = 0x02;
  ReceiveBuffer[1] = 0x0B;
  ReceiveBuffer[3] = 0x80;
  ReplyLength = 2432;
  ProcessReply();
  EXPECT_EQ(SingleResultReceived, 1);
  EXPECT_TRUE(errors.empty());
  PendingCommand = kPendingSingle;
  ReceiveBuffer[2] = ReceiveBuffer[3] = 0xFF;
  ProcessReply();
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNegativeStatus});

  // A directory has no status: an empty entry 0 whose second byte is 0x80
  // reads as 128 there and the directory is taken.
  errors.clear();
  CurrentRecord[rec::kFamily] = 0;
  InstrumentInfo[info::kAutoDirectorySize] = 1;
  std::memset(ReceiveBuffer, 0, kReceiveBufferSize);
  common::WriteU16BE(ReceiveBuffer, 0x021E);
  ReceiveBuffer[3] = 0x80;
  // The code word and the single entry of 101 bytes that the directory size of 1 announces.
  ReplyLength = 2 + 101;
  PendingCommand = kPendingDirectory;
  ProcessReply();
  EXPECT_EQ(DirectoryReceived, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TransferProtocolTest, AWrongReplyCodeIsError7AndNothingResumesTheTransfer) {
  AddResults(PeerFamily::Auto, 2, 2);
  link.peer.SetFault(PeerFault::WrongCode, 0x0204);
  ResultRecord working{};
  working[rec::kFamily] = 0;
  Get(0, [] { return GetSelectedEntry(0); });
  // Ticks well past the error, so a part request sent in spite of it would show. The list of
  // commands must end at 0x0204, with 0x0202 never asked for.
  link.Ticks(30);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorUnexpectedReply});
  // The code kept for the message is the command whose reply went wrong. It is printed in hex
  // without leading zeros, so 0x0204 reads 0x204.
  EXPECT_EQ(common::LastErrorCode, 0x0204);
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{0x0000, 0x021E, 0x0203, 0x0204}));
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_EQ(TransferMode, kTransferNone);
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_EQ(CurrentRecord, working) << "the half-fetched record is gone";
  char message[kErrorMessageSize];
  BuildErrorMessage(kErrorUnexpectedReply, false, message, sizeof message);
  EXPECT_STREQ(message, "Com_Program error: 0x204!");
}

TEST_F(TransferProtocolTest, ALateReplyAfterAnAbandonedGetOpensNothing) {
  AddResults(PeerFamily::Bridge, 1, 41);
  link.peer.SetFault(PeerFault::Late, 0x0215);
  Get(4, [] { return GetSelectedEntry(0); });
  // A held reply proves that the request has reached the peer and its answer is still outstanding,
  // which is the moment at which the transfer is given up.
  ASSERT_TRUE(link.TickUntil([this] { return link.peer.HeldCount() == 1; }));
  // What the banner's time-out does to the transfer.
  AbandonTransfer();
  link.peer.SendHeld();
  link.Ticks(10);
  EXPECT_EQ(BridgeSlots.Count(), 0);
  EXPECT_EQ(BridgeResultReceived, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(TransferProtocolTest, AShortReplyIsError7NotAZeroPaddedResult) {
  AddResults(PeerFamily::Tdr, 1, 30);
  link.peer.SetFault(PeerFault::Short, 0x0210);
  // One byte less than the 5391 of a complete reply, the smallest shortfall there is.
  link.peer.shortLength = 5390;
  Get(3, [] { return GetSelectedEntry(0); });
  link.Ticks(20);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorUnexpectedReply});
  EXPECT_EQ(common::LastErrorCode, 0x0210);
  EXPECT_EQ(TdrSlots.Count(), 0);
}

// The identify code is 0x0000, so a buffer of zeros looks like the right reply. Only the length
// can tell that nothing arrived.
TEST_F(TransferProtocolTest, AnEmptyBufferIsNoIdentifyReply) {
  PendingCommand = kPendingIdentifyGet;
  ReplyLength = 0;
  ProcessReply();
  EXPECT_EQ(IdentifyReceived, 0);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorUnexpectedReply});
  EXPECT_EQ(common::LastErrorCode, 0);
}

TEST_F(TransferProtocolTest, InstrumentSoftwareBelowVersion4IsRefused) {
  link.peer.SetSoftwareVersion("3.90");
  SendIdentifyForGet();
  link.Ticks(5);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNegativeStatus});
  EXPECT_EQ(link.peer.Requests().size(), 1u) << "no directory is asked for";
  EXPECT_EQ(TransferMode, kTransferNone);

  struct Case {
    uint8_t first;
    uint32_t debug;
    int ok;
  } cases[] = {{'4', 0, 1}, {'9', 0, 1}, {'3', 0, 0}, {0x80, 0, 0}, {'3', 1, 1}, {0, 0, 0}};
  for (const Case& c : cases) {
    DebugSwitch = c.debug;
    EXPECT_EQ(CheckInstrumentVersion(c.first), c.ok) << static_cast<int>(c.first) << " debug " << c.debug;
  }
}

TEST_F(TransferProtocolTest, DirectorySizesAreClampedToTheBuffers) {
  uint8_t identity[kInstrumentInfoSize] = {};
  identity[info::kAutoDirectorySize] = 200;
  identity[info::kTdrDirectorySize] = 19;
  EXPECT_EQ(DirectorySizeOf(identity, DirFamily::Auto), 100u);
  EXPECT_EQ(DirectorySizeOf(identity, DirFamily::Tdr), 19u);
}

TEST_F(TransferProtocolTest, AnEmptyRowStartsNoGetAndShowsNoBanner) {
  AddResults(PeerFamily::Auto, 1, 2);
  int result = -1;
  directoryAction = [&result] {
    calls.clear();
    // Cleared inside the action, so what identify and directory recorded is gone and only the
    // traces of the refused get and the Cancel after it remain.
    busy.clear();
    result = GetSelectedEntry(1);
    return 2;
  };
  chosenFamily = 0;
  SendIdentifyForGet();
  ASSERT_TRUE(link.TickUntil([] { return directoryShown == 1; }));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowWaitFormTimed"), 0);
  EXPECT_EQ(busy, (std::vector<int>{0})) << "only Cancel's idle state";
}

TEST_F(TransferProtocolTest, AnEmptyDirectoryOfAGetIsError18) {
  // The action must never run: with no entries the window is not opened, and the transfer ends
  // with the error and the curtain taken down.
  Get(0, [] { return 1; });
  link.Ticks(10);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorDirectoryEmpty});
  EXPECT_EQ(directoryShown, 0);
  EXPECT_EQ(calls.back(), "HideCurtain");
  EXPECT_EQ(TransferMode, kTransferNone);
}

TEST_F(TransferProtocolTest, CancelledGetGivesTheWorkingCopyBack) {
  // The result worked on is open in a slot; the type dialog's choice of
  // another family and the directory reply leave it untouched in the end.
  ASSERT_TRUE(TryAllocSlotForFamily());
  for (size_t i = 0; i < CurrentRecord.size(); ++i) CurrentRecord[i] = static_cast<uint8_t>(i);
  CurrentRecord[rec::kFamily] = 0;
  // The slot needs the same bytes as the working copy and has to be the active one, since it is
  // the open result that the working copy is compared with after Cancel. By then the get has
  // written family 3 over the record.
  AutoSlots.At(0)->Record = CurrentRecord;
  CommitNewSlotForFamily();
  ActiveAutoSlot = 0;
  const ResultRecord working = CurrentRecord;
  AddResults(PeerFamily::Tdr, 2, 30);
  Get(3, [] { return 2; });
  ASSERT_TRUE(link.TickUntil([] { return directoryShown == 1; }));
  EXPECT_EQ(CurrentRecord, working);
  EXPECT_EQ(TransferMode, kTransferNone);
}

TEST_F(TransferProtocolTest, SaveAllFetchesEveryEntryInOrderThenShowsTheDirectoryAgain) {
  AddResults(PeerFamily::Single, 3, 12);
  directoryAction = [] { return directoryShown == 1 ? SaveAllEntries() : 2; };
  chosenFamily = 1;
  // Marks the comment of the current result, to show that it does not find its way into the
  // fetched ones.
  CurrentRecord[rec::kComment] = 'X';
  SendIdentifyForGet();
  ASSERT_TRUE(link.TickUntil([] { return directoryShown == 2; }));
  ASSERT_EQ(saved.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(At(saved[i], rec::kEntry, 45), link.peer.Memory(PeerFamily::Single)[i].entry);
    EXPECT_EQ(At(saved[i], 884, 2432), Reply(link.peer.Memory(PeerFamily::Single)[i].blocks[0], 0x020B));
    EXPECT_EQ(saved[i][rec::kComment], 0) << "the comment of the result worked on stays with it";
  }
  EXPECT_EQ(SingleSlots.Count(), 0) << "saved, not opened";
  // The name is built from the last entry fetched, number 2, with its line name and its time of 2
  // * 61 = 122 seconds after midnight.
  EXPECT_STREQ(ResultFileName, "LINE2_31.01.2000_00:02:02");
  EXPECT_TRUE(errors.empty());
}

TEST_F(TransferProtocolTest, ACancelledSaveEndsTheSeriesAfterItsEntry) {
  AddResults(PeerFamily::Auto, 4, 2);
  // The save hook now answers 0, which ends the series: of four entries only the first is handed
  // over, and the directory is still shown again.
  saveAnswer = 0;
  directoryAction = [] { return directoryShown == 1 ? SaveAllEntries() : 2; };
  chosenFamily = 0;
  SendIdentifyForGet();
  ASSERT_TRUE(link.TickUntil([] { return directoryShown == 2; }));
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(TransferProtocolTest, CompatibilityOfFetchedAutomaticResults) {
  struct Case {
    uint8_t kind, systemCode;
    int16_t word302, word310;
    int ok;
    int16_t code2;
  } cases[] = {
      {10, 141, 0, 0, 1, 0},    {10, 146, 0, 0, 1, 0},      {10, 155, 0, 0, 1, 0},     {10, 142, 0, 0, 0, -114},
      {10, 156, 0, 0, 0, -100}, {11, 0, -114, 1, 1, 0},     {11, 0, -111, 1, 1, 0},    {11, 0, -110, 1, 0, -110},
      {11, 0, -112, 0, 0, -112}, {3, 200, 5, 5, 1, 0},
  };
  for (const Case& c : cases) {
    errors.clear();
    CurrentRecord.fill(0);
    CurrentRecord[rec::kEntry] = c.kind;
    CurrentRecord[rec::kAdsl2SystemCode] = c.systemCode;
    common::WriteU16BE(CurrentRecord.data() + rec::kUkCheckWord1, static_cast<uint16_t>(c.word302));
    common::WriteU16BE(CurrentRecord.data() + rec::kUkCheckWord2, static_cast<uint16_t>(c.word310));
    EXPECT_EQ(CheckResultCompatibility(), c.ok) << "kind " << int(c.kind) << " code " << int(c.systemCode);
    if (!c.ok) {
      EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorNotDecodable});
      EXPECT_EQ(CompatErrorCode1, c.kind);
      EXPECT_EQ(CompatErrorCode2, c.code2);
    }
  }
  CurrentRecord.fill(0);
  CurrentRecord[rec::kFamily] = 1;
  CurrentRecord[rec::kEntry] = 10;
  EXPECT_EQ(CheckResultCompatibility(), 1) << "only automatic results are checked";
}

TEST_F(TransferProtocolTest, LoadedResultsNeedVersion252) {
  struct Case {
    const char* version;
    uint8_t family;
    int ok;
  } cases[] = {{"2.51", 1, 0}, {"2.52", 1, 1}, {"2.60", 1, 1}, {"3.00", 1, 1}, {"1.99", 1, 0}, {"2.55", 17, 1}};
  for (const Case& c : cases) {
    errors.clear();
    CurrentRecord.fill(0);
    CurrentRecord[rec::kFamily] = c.family;
    // An older layout keeps its version in its body.
    const size_t at = c.family == 17 ? rec::kOldBodyVersion : rec::kSoftwareVersion;
    std::memcpy(CurrentRecord.data() + at, c.version, 4);
    EXPECT_EQ(CheckLoadedVersion(), c.ok) << c.version;
    EXPECT_EQ(errors.empty(), c.ok == 1) << c.version;
  }
}

TEST_F(TransferProtocolTest, TestNamesOfTheEntryKinds) {
  common::LangIndex = 0;
  EXPECT_STREQ(CreateResultType(12), "INSERTION LOSS");
  EXPECT_STREQ(CreateResultType(66), "CAL. VOLT");
  EXPECT_STREQ(CreateResultType(47), " ");
  EXPECT_STREQ(CreateResultType(51), " ");
  // Held as strings, so the comparisons are between the characters and not between pointers. Kinds
  // 44 and 73 share their English text but differ in German, so a lookup that treated them as one
  // kind would fail in the second half.
  const std::string cap44 = CreateResultType(44);
  EXPECT_EQ(cap44, CreateResultType(73));
  common::LangIndex = 2;
  const std::string kap44 = CreateResultType(44);
  EXPECT_NE(kap44, CreateResultType(73));
  EXPECT_STREQ(CreateResultType(30), "TDR") << "a blank German entry means the English text";
  // The language index is a global, so it goes back to English for whatever runs next.
  common::LangIndex = 0;
}

}  // namespace
}  // namespace transfer
