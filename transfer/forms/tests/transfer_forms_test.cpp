// vkt_transfer offscreen on the virtual clock, COM1 on a pseudo-terminal to
// the instrument peer: the get, put and delete commands through the result-
// type dialog and the directory window, and how the program ends a transfer
// that fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/common_init.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "link/com_dlc.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "testing/sample_instrument/sample_instrument.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/operations.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

using vkt_testing::InstrumentPeer;
using vkt_testing::PeerBytes;
using vkt_testing::PeerFamily;
using vkt_testing::PeerFault;

// What the scripted person does in each modal run, by form.
int typeChoice = 0;
// Lets a test prove that the dialog was not reached at all, or was opened exactly as often as gets
// were started.
int typeDialogRuns = 0;
// In place of choosing typeChoice by index.
std::function<void(gui::Form&)> typeAction;
// One action for each opening of the directory window, taken from the front. The action must close
// the window itself through one of its buttons or a double click.
std::deque<std::function<void()>> directoryActions;
std::vector<std::string> boxes;
// Yes lets the delete and overwrite questions go through, so the tests reach the requests that
// follow them.
int boxAnswer = gui::mrYes;

// Chooses its reaction by comparing the form's address, so the same handler can be queued many
// times and a test need not know in which order dialogs and message boxes will come.
void Respond(gui::Form& form) {
  if (&form == DirTypeForm) {
    ++typeDialogRuns;
    // A custom action replaces the default completely and has to end the dialog itself.
    if (typeAction) return typeAction(form);
    DirTypeForm->RadioGroup.SetItemIndex(typeChoice);
    form.SetModalResult(gui::mrOk);
  } else if (&form == DirForm) {
    // Without a scripted action the window is cancelled, so an unexpected opening sends no further
    // request and cannot hang the test.
    if (directoryActions.empty()) {
      DirForm->CancelButton.Click();
      return;
    }
    // The action leaves the queue before it runs. It may open another modal form, which comes back
    // into Respond and must find the next action, not this one again.
    auto action = std::move(directoryActions.front());
    directoryActions.pop_front();
    action();
  } else if (&form == MBoxForm) {
    boxes.push_back(MBoxForm->StaticText1.Caption());
    form.SetModalResult(boxAnswer);
  } else {
    form.SetModalResult(gui::mrOk);
  }
}

// A decoder that opens nothing but marks its pool as showing a result.
bool MarkOpen(uint32_t& open) {
  // The flag belongs to the pool whose decoder was called. Four small functions wrap this one
  // because the register calls take plain function addresses without an argument for the flag.
  open = 1;
  return true;
}
bool OpenAuto() { return MarkOpen(AutoResultsOpen); }
bool OpenSingle() { return MarkOpen(SingleResultsOpen); }
bool OpenBridge() { return MarkOpen(BridgeResultsOpen); }
bool OpenTdr() { return MarkOpen(TdrResultsOpen); }

// Holds both ends of the line: the started program and the instrument peer. Nothing moves unless a
// test pumps, which advances the program's clock and lets the peer answer in turn.
class TransferForms : public ::testing::Test {
 protected:
  void SetUp() override {
    gui::test::Begin();
    InitTransferProgram();
    ResetNeighbourServices();
    // The script lives at namespace level and outlasts a fixture, so what the previous test left
    // has to be cleared here.
    typeChoice = 0;
    typeDialogRuns = 0;
    typeAction = nullptr;
    directoryActions.clear();
    boxes.clear();
    boxAnswer = gui::mrYes;
    // The peer has to be open before its port path is asked for, and the path must be in the
    // environment before the program opens COM1.
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Process id and test name together keep tests that run at the same time in separate
    // directories.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vkt_transfer_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::create_directories(path);
    dir = path.string() + '/';
    common::CopyText(common::ProgramDir, dir.c_str());
    common::BuildSettingsPath();
    common::SetDefaultSettings();
    common::PortChoice = 1;
    common::LangIndex = 0;
    // The port and language chosen above go into the file first, so that the program started below
    // finds COM1 in its settings.
    ASSERT_EQ(common::SaveSettings(), 1);
    common::InitCommon();
    ASSERT_TRUE(StartTransferProgram(""));
    // In place of the program's decoders: the records are patterns, and
    // what matters here is that they arrive.
    ResetResultDispatch();
    for (int t = 0; t < kAutoTestTypeCount; ++t) RegisterAutoDecoder(static_cast<AutoTestType>(t), &OpenAuto);
    RegisterSingleDecoder(&OpenSingle);
    RegisterBridgeDecoder(&OpenBridge);
    RegisterTdrDecoder(&OpenTdr);
    // Set once more after the start, so that the rest of the test works in its own directory.
    common::CopyText(common::ProgramDir, dir.c_str());
    // A reserve large enough for each test here; Respond finds out which form it has been given
    // when the form runs.
    for (int i = 0; i < 40; ++i) gui::test::AnswerModal(Respond);
    // The three startup ticks, pumped in small steps so that the peer is served during them too.
    Pump(3000);
    ASSERT_TRUE(MainForm->Visible());
    ASSERT_GE(PortId, 0);
  }
  void TearDown() override {
    DestroyStartupForms();
    vkt_link::ComDlcExit();
    ResetNeighbourServices();
    ResetResultDispatch();
    gui::test::Reset();
    std::filesystem::remove_all(dir);
  }

  // Program time in steps of the link tick; the peer answers in between.
  void Pump(int ms) {
    // Works in whole steps of 100 ms: Pump(500) makes five rounds, and a value between two steps
    // is rounded up.
    for (int t = 0; t < ms; t += 100) {
      gui::Clock::Advance(100);
      // A negative status is an error number, so its bits are not tested as event flags. Serve
      // gets 1000 while the program is still sending, so that it has time for the rest of the
      // frame, and 0 when nothing is on its way.
      const int32_t status = vkt_link::ComDlcStatus(PortId);
      peer.Serve(status >= 0 && (status & vkt_link::kEventSending) ? 1000 : 0);
    }
  }
  template <typename Pred>
  bool PumpUntil(Pred pred, int maxMs = 20000) {
    // The condition is tested before each step, so one that already holds costs no program time.
    // It is called once more at the end, so it must not have side effects.
    for (int t = 0; t < maxMs && !pred(); t += 100) Pump(100);
    return pred();
  }

  // Entries differ in name, time and last argument: entry 2 is "PAIR2" with a time of 7200
  // seconds. A get that fetched the wrong index would therefore fail the comparison of contents.
  void AddResults(PeerFamily family, int count, uint8_t kind) {
    for (int i = 0; i < count; ++i) {
      peer.Memory(family).push_back(InstrumentPeer::MakeResult(family, kind, "PAIR" + std::to_string(i),
                                                               3600u * static_cast<uint32_t>(i), static_cast<uint8_t>(i)));
    }
  }

  // All three have to be over: the transfer, the wait for a reply and the banner. Tests wait for
  // this before they start a second command.
  bool Idle() const { return TransferMode == kTransferNone && PendingCommand == 0 && !PWaitFormShown(); }
  // The pointer is tested first because the form may not have been created.
  static bool PWaitFormShown() { return PWaitForm && PWaitForm->Visible(); }

  // In the order in which the peer received them, so a comparison also checks the sequence.
  std::vector<uint16_t> Commands() const {
    std::vector<uint16_t> commands;
    for (const auto& r : peer.Requests()) commands.push_back(r.command);
    return commands;
  }
  // The caller keeps offset plus size within the record; the range is not checked here.
  static PeerBytes At(const ResultRecord& record, size_t offset, size_t size) {
    return PeerBytes(record.begin() + static_cast<std::ptrdiff_t>(offset),
                     record.begin() + static_cast<std::ptrdiff_t>(offset + size));
  }
  // What the program should have stored for a block: the reply's four header bytes, code first in
  // big-endian order and then two zeros, over the peer's own bytes. For 0x0203 the block begins 02
  // 03 00 00. The block is passed by value, so the peer's memory stays as it was.
  static PeerBytes Reply(PeerBytes block, uint16_t code) {
    common::WriteU16BE(block.data(), code);
    block[2] = block[3] = 0;
    return block;
  }
  // The identify command is 0x0000, so all four header bytes are zero in its reply.
  PeerBytes IdentityReply() const {
    PeerBytes info(peer.info.begin(), peer.info.end());
    info[0] = info[1] = info[2] = info[3] = 0;
    return info;
  }

  // choice is the row in the type dialog: 0 automatic, 1 single, 2 bridge, 3 DMM, 4 TDR. Only the
  // identify request goes out here; the dialogs open later, while the test pumps. A failed
  // assertion leaves this helper but not the test that called it.
  void Get(int choice) {
    typeChoice = choice;
    ASSERT_TRUE(MainForm->Getresultfrominstrument.Enabled());
    MainForm->Getresultfrominstrument.Choose();
  }
  // What the put command does; its menu item needs a result window shown,
  // which the decoders of these tests do not make.
  static void Put() {
    MainForm->SetBusyState(6);
    ShowCurtain(0);
    PutResultToInstrument();
  }

  InstrumentPeer peer;
  // Ends in a slash, so file names can be appended directly.
  std::string dir;
};

TEST_F(TransferForms, GetOfAnAutomaticEntryAsksIdentifyDirectoryAndItsThreeParts) {
  AddResults(PeerFamily::Auto, 3, 2);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(2); });
  Get(0);
  ASSERT_TRUE(PumpUntil([] { return AutoSlots.Count() == 1; }));
  Pump(500);
  // Identify, directory, then the three parts of the entry. The parts are requested in this order,
  // not in the order of their codes.
  EXPECT_EQ(Commands(), (std::vector<uint16_t>{0x0000, 0x021E, 0x0203, 0x0204, 0x0202}));
  // The first two requests concern no single entry; the three after them must all carry the row
  // that was double-clicked.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(peer.Requests()[i].index, 2);
  const ResultRecord& r = AutoSlots.At(0)->Record;
  const auto& stored = peer.Memory(PeerFamily::Auto)[2];
  EXPECT_EQ(r[rec::kKind], 1) << "entry kind 2 is AutoTestType 1";
  EXPECT_EQ(At(r, rec::kInstrumentInfo, 94), IdentityReply());
  EXPECT_EQ(At(r, rec::kEntry, 101), stored.entry);
  // The first two parts lie back to back, 298 + 48 = 346, while the third starts at 884. Each part
  // is stored with its reply header, which is why the expected bytes go through Reply.
  EXPECT_EQ(At(r, 298, 48), Reply(stored.blocks[0], 0x0203));
  EXPECT_EQ(At(r, 346, 309), Reply(stored.blocks[1], 0x0204));
  EXPECT_EQ(At(r, 884, 5583), Reply(stored.blocks[2], 0x0202));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(ErrorForm->Visible());
  EXPECT_TRUE(peer.Violations().empty());
}

// A screen reader's user: checks "Bridge", presses Ok, selects the second
// row of the directory and presses "Get result", all through the
// accessibility interfaces; both windows have nothing unnamed.
TEST_F(TransferForms, AGetDoneThroughTheAccessibilityInterfaceFetchesTheChosenEntry) {
  // The automatic entries are there as a trap: if the toggle did not reach "Bridge", the get would
  // fill an automatic slot, which the count at the end rules out.
  AddResults(PeerFamily::Auto, 2, 2);
  AddResults(PeerFamily::Bridge, 2, 46);
  typeAction = [](gui::Form& form) {
    EXPECT_THAT(gui::test::AccessProblems(form), ::testing::IsEmpty());
    EXPECT_EQ(gui::test::AccessRole(form, "Bridge"), "RadioButton");
    ASSERT_TRUE(gui::test::AccessAction(form, "Bridge", gui::test::Act::Toggle));
    EXPECT_EQ(DirTypeForm->RadioGroup.ItemIndex(), 2);
    ASSERT_TRUE(gui::test::AccessAction(form, "Ok", gui::test::Act::Press));
  };
  directoryActions.push_back([] {
    EXPECT_THAT(gui::test::AccessProblems(*DirForm), ::testing::IsEmpty());
    // Row 1, column 0. Selecting the cell has to enable the button, just as a mouse click on the
    // row does.
    ASSERT_TRUE(gui::test::AccessCellAction(*DirForm, "", 1, 0));
    ASSERT_TRUE(DirForm->LoadSaveButton.Enabled());
    ASSERT_TRUE(gui::test::AccessAction(*DirForm, "Get result", gui::test::Act::Press));
  });
  // Chosen directly, not through Get, because typeAction makes the choice and typeChoice plays no
  // part.
  MainForm->Getresultfrominstrument.Choose();
  ASSERT_TRUE(PumpUntil([] { return BridgeSlots.Count() == 1; }));
  EXPECT_EQ(peer.Requests().back().index, 1);
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_EQ(typeDialogRuns, 1);
}

// One tick of the main window reads the reply off the line, delivers the
// link's event and hands the reply on: each request of a get goes out in the
// tick that took the answer to the one before.
TEST_F(TransferForms, EachReplyIsTakenInTheTickThatReadsIt) {
  AddResults(PeerFamily::Auto, 3, 2);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(1); });
  Get(0);
  for (uint16_t command : {0x0000, 0x021E, 0x0203, 0x0204, 0x0202}) {
    SCOPED_TRACE(command);
    // Exactly one request must already be waiting. If a reply needed a second tick, the next round
    // would find none and fail here.
    ASSERT_EQ(peer.Serve(1000), 1u);
    EXPECT_EQ(peer.Requests().back().command, command);
    // Calling the handler directly gives exactly one tick, which advancing the clock would not
    // guarantee. The type dialog and the directory window run inside this call as well.
    MainForm->NullProcTimer.OnTimer(&MainForm->NullProcTimer);
  }
  EXPECT_EQ(AutoSlots.Count(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TransferForms, GetsOfABridgeAndATdrEntry) {
  AddResults(PeerFamily::Bridge, 2, 46);
  AddResults(PeerFamily::Tdr, 2, 30);
  // Selecting a row and pressing the button is the second way to fetch; the other gets mostly use
  // the double click.
  directoryActions.push_back([] {
    DirForm->ListView.ClickItem(1);
    DirForm->LoadSaveButton.Click();
  });
  Get(2);
  ASSERT_TRUE(PumpUntil([] { return BridgeSlots.Count() == 1; }));
  // Bridge and TDR entries come in a single block, stored from offset 884, unlike the three parts
  // of an automatic one.
  EXPECT_EQ(At(BridgeSlots.At(0)->Record, 884, 1624), Reply(peer.Memory(PeerFamily::Bridge)[1].blocks[0], 0x0215));
  EXPECT_EQ(At(BridgeSlots.At(0)->Record, 2, 94), IdentityReply());
  // The stored family code is 4 although the dialog row is 2; the two numberings differ.
  EXPECT_EQ(BridgeSlots.At(0)->Record[rec::kFamily], 4);

  ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
  Get(4);
  ASSERT_TRUE(PumpUntil([] { return TdrSlots.Count() == 1; }));
  EXPECT_EQ(At(TdrSlots.At(0)->Record, 884, 5391), Reply(peer.Memory(PeerFamily::Tdr)[0].blocks[0], 0x0210));
  EXPECT_EQ(peer.Requests().back().command, 0x0210);
  EXPECT_EQ(peer.Requests().back().index, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(TransferForms, PutSendsTheBurstAndTheFirstReplySettlesIt) {
  AddResults(PeerFamily::Single, 2, 12);
  // Fetch entry 1, then put it back: the directory shows entry 2 selected.
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(1); });
  Get(1);
  ASSERT_TRUE(PumpUntil([] { return SingleSlots.Count() == 1; }));
  ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
  // The fetched result is now the working copy, and this is what the put sends. It is saved here
  // so the frames can be compared with it afterwards.
  const ResultRecord working = CurrentRecord;
  // Frames of the earlier get are skipped by counting from here: two for identify and directory,
  // then three of the burst.
  const size_t before = peer.Frames().size();
  int selected = -1;
  directoryActions.push_back([&selected] {
    selected = DirForm->ListView.ItemIndex();
    EXPECT_FALSE(DirForm->DelButton.Visible());
    EXPECT_EQ(DirForm->LoadSaveButton.Caption(), "Put result");
    DirForm->LoadSaveButton.Click();
  });
  Put();
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  Pump(500);
  // The peer holds entries 0 and 1, so row 2 is the first free one.
  EXPECT_EQ(selected, 2) << "the first empty row";
  const std::vector<PeerBytes>& frames = peer.Frames();
  ASSERT_EQ(frames.size(), before + 2 + 3);
  // 2 bytes of command, 2 of index and 45 of the directory entry, copied from offset 96 of the
  // record: 49 in all.
  PeerBytes header(49);
  common::WriteU16BE(header.data(), 0x020D);
  common::WriteU16BE(header.data() + 2, 2);
  std::memcpy(header.data() + 4, working.data() + 96, 45);
  // The opening frame is the same header with the first entry byte, the kind, set to zero. The
  // real kind follows only in the closing header, after the body.
  PeerBytes opening = header;
  opening[4] = 0;
  // The body's first four bytes are the old reply header, overwritten here with the put command
  // and the target index.
  PeerBytes body = At(working, 884, 1083);
  common::WriteU16BE(body.data(), 0x020E);
  common::WriteU16BE(body.data() + 2, 2);
  EXPECT_EQ(frames[before + 2], opening);
  EXPECT_EQ(frames[before + 3], body);
  EXPECT_EQ(frames[before + 4], header);
  EXPECT_EQ(boxes, std::vector<std::string>{"The result saved into the instrument !"});
  EXPECT_TRUE(Idle());
  EXPECT_EQ(peer.Memory(PeerFamily::Single).size(), 3u);
}

TEST_F(TransferForms, DeleteAllSendsHeadersForAllButTheLastAndThenItsDelete) {
  AddResults(PeerFamily::Tdr, 3, 31);
  directoryActions.push_back([] { DirForm->DelAllButton.Click(); });
  Get(4);
  ASSERT_TRUE(PumpUntil([this] { return peer.Memory(PeerFamily::Tdr).empty(); }));
  Pump(500);
  const std::vector<PeerBytes>& frames = peer.Frames();
  // Identify, directory, two headers for entries 0 and 1, and one delete for entry 2.
  ASSERT_EQ(frames.size(), 5u);
  for (uint16_t i = 0; i < 2; ++i) {
    EXPECT_EQ(common::ReadU16BE(frames[2 + i].data()), 0x0212);
    EXPECT_EQ(common::ReadU16BE(frames[2 + i].data() + 2), i);
    EXPECT_EQ(frames[2 + i].size(), 49u);
    // A zero kind marks the entry as empty, the same value that opens a put.
    EXPECT_EQ(frames[2 + i][4], 0);
  }
  // Command 0x0211 and index 2, both big-endian, with no entry data behind them.
  EXPECT_EQ(frames[4], (PeerBytes{0x02, 0x11, 0x00, 0x02}));
  EXPECT_EQ(boxes, std::vector<std::string>{"Are You sure ?"});
  EXPECT_TRUE(Idle());
  EXPECT_FALSE(ErrorForm->Visible());
}

TEST_F(TransferForms, ARefusalIsError17) {
  AddResults(PeerFamily::Auto, 1, 2);
  peer.SetFault(PeerFault::Refuse, 0x021E);
  Get(0);
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  EXPECT_EQ(boxes, std::vector<std::string>{"Not available, incompatible software version !"});
  // Longer than the ten seconds of a wait banner, so a countdown left running would have shown its
  // error by now.
  Pump(12000);
  EXPECT_EQ(boxes.size(), 1u) << "the banners were hidden: no time-out follows";
  EXPECT_FALSE(ErrorForm->Visible());
  EXPECT_EQ(TransferMode, kTransferNone);
}

TEST_F(TransferForms, AWrongReplyCodeIsError7WithTheCodeAwaited) {
  AddResults(PeerFamily::Auto, 1, 2);
  peer.SetFault(PeerFault::WrongCode, 0x021E);
  Get(0);
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  // The box names the code the program was waiting for, not the one that arrived.
  EXPECT_EQ(boxes, std::vector<std::string>{"Com_Program error: 0x21e!"});
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_EQ(TransferMode, kTransferNone);
  Pump(12000);
  // Identify and directory only: after the wrong code nothing more is requested.
  EXPECT_EQ(Commands().size(), 2u);
}

// A reply cut short ends its get at once: its countdown goes with it and
// cannot later end the get the user started after it.
TEST_F(TransferForms, AShortReplyEndsItsGetAndLeavesTheNextGetAlone) {
  AddResults(PeerFamily::Bridge, 2, 46);
  // 200 bytes in place of the 1624 of a bridge block.
  peer.shortLength = 200;
  // The second get below sends 0x0215 again and needs a complete reply, so the fault must be spent
  // on the first one.
  peer.SetFault(PeerFault::Short, 0x0215, false, 0, true);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
  Get(2);
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  EXPECT_EQ(boxes, std::vector<std::string>{"Com_Program error: 0x215!"});
  EXPECT_FALSE(PWaitFormShown());
  EXPECT_EQ(BridgeSlots.Count(), 0);

  // Two seconds later the user gets again and takes ten seconds over the
  // result type: longer than the first get's countdown had left to run.
  Pump(2000);
  bool timeoutShown = false;
  // Looks after each 100 ms and remembers what it saw, so a time-out that is shown and later
  // hidden is still caught.
  auto watch = [this, &timeoutShown](int ms) {
    for (int t = 0; t < ms; t += 100) {
      Pump(100);
      timeoutShown = timeoutShown || ErrorForm->Visible();
    }
  };
  // Time passes while the dialog is open: 2 seconds before it and 10 within it make 12, beyond the
  // end of the first get's ten-second countdown.
  typeAction = [&watch](gui::Form& form) {
    watch(10000);
    DirTypeForm->RadioGroup.SetItemIndex(2);
    form.SetModalResult(gui::mrOk);
  };
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(1); });
  Get(2);
  watch(15000);
  EXPECT_FALSE(timeoutShown);
  EXPECT_EQ(typeDialogRuns, 2);
  ASSERT_EQ(BridgeSlots.Count(), 1);
  EXPECT_EQ(At(BridgeSlots.At(0)->Record, 884, 1624), Reply(peer.Memory(PeerFamily::Bridge)[1].blocks[0], 0x0215));
  EXPECT_EQ(boxes.size(), 1u) << "the first get's error is reported once";
  EXPECT_TRUE(Idle());
}

TEST_F(TransferForms, InstrumentSoftwareBelowVersion4IsRefused) {
  // Just below the limit of 4, so the boundary itself is tested.
  peer.SetSoftwareVersion("3.99");
  AddResults(PeerFamily::Auto, 1, 2);
  Get(0);
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  EXPECT_EQ(boxes, std::vector<std::string>{"Not available, incompatible software version !"});
  Pump(1000);
  // The version comes with the identify reply, and the refusal follows at once: no type dialog and
  // no directory request.
  EXPECT_EQ(Commands(), std::vector<uint16_t>{0x0000});
  EXPECT_EQ(typeDialogRuns, 0);
}

TEST_F(TransferForms, ASilentInstrumentEndsInError6AndALateReplyOpensNothing) {
  AddResults(PeerFamily::Auto, 2, 2);
  // The last of the three parts is held back, so the record is already partly filled when the time
  // runs out.
  peer.SetFault(PeerFault::Late, 0x0202);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
  Get(0);
  ASSERT_TRUE(PumpUntil([this] { return peer.HeldCount() == 1; }));
  // The wait banner of the get counts ten seconds from its first showing.
  Pump(8000);
  EXPECT_FALSE(ErrorForm->Visible());
  // At most 11 seconds with the 8 before, which encloses the ten-second limit from both sides.
  ASSERT_TRUE(PumpUntil([] { return ErrorForm->Visible(); }, 3000));
  EXPECT_EQ(ErrorForm->StaticText.Caption(), "Timeout error !");
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_EQ(TransferMode, kTransferNone);
  // The held reply goes out only after the transfer has been given up, when no command is pending.
  peer.SendHeld();
  Pump(5000);
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_TRUE(boxes.empty()) << "the late reply is dropped, not taken as a wrong one";
  EXPECT_EQ(CurrentRecord[rec::kEntry], 0) << "the half-fetched record is gone";
}

TEST_F(TransferForms, ALinkErrorDuringAGetGivesItUpAndALateReplyOpensNothing) {
  AddResults(PeerFamily::Auto, 2, 2);
  peer.SetFault(PeerFault::Late, 0x0202);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
  Get(0);
  ASSERT_TRUE(PumpUntil([this] { return peer.HeldCount() == 1; }));
  // What the port manager reports when the driver raises a receive error.
  ReportError(kErrorReceive);
  // Checked without pumping: the report itself has to end the transfer, not a later tick.
  EXPECT_TRUE(ErrorForm->Visible());
  EXPECT_EQ(PendingCommand, 0);
  EXPECT_EQ(TransferMode, kTransferNone);
  peer.SendHeld();
  Pump(5000);
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_TRUE(boxes.empty()) << "the late reply is dropped, not taken as a wrong one";
  EXPECT_EQ(CurrentRecord[rec::kEntry], 0) << "the half-fetched record is gone";
}

TEST_F(TransferForms, APutIntoAnOccupiedEntryTimesOutWhenTheInstrumentStaysSilent) {
  AddResults(PeerFamily::Bridge, 2, 41);
  directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
  Get(2);
  ASSERT_TRUE(PumpUntil([] { return BridgeSlots.Count() == 1; }));
  ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
  // The put's header request stays unanswered, so only the countdown can end the wait.
  peer.SetFault(PeerFault::Silent, 0x0217);
  directoryActions.push_back([] {
    // Row 1 is occupied, which brings up the overwrite question; Respond answers Yes and the put
    // goes on.
    DirForm->ListView.ClickItem(1);
    DirForm->LoadSaveButton.Click();
  });
  Put();
  ASSERT_TRUE(PumpUntil([] { return ErrorForm->Visible(); }, 15000));
  EXPECT_EQ(boxes, std::vector<std::string>{"This entry already exist ! Overwrite it ?"});
  EXPECT_EQ(ErrorForm->StaticText.Caption(), "Timeout error !");
  EXPECT_EQ(peer.Requests().back().index, 1);
}

TEST_F(TransferForms, AGetWithNoRoomForItsResultGivesTheWorkingCopyBack) {
  // The single pool is full; the result worked on is an automatic one.
  CurrentRecord.fill(0);
  // Family 1 sends each of the allocations below to the single pool until it is full.
  CurrentRecord[rec::kFamily] = 1;
  for (int i = 0; i < kSingleSlotCount; ++i) {
    ASSERT_TRUE(TryAllocSlotForFamily());
    CommitNewSlotForFamily();
  }
  // A pattern over the whole record, so that a change to any part of it shows in the comparison at
  // the end.
  for (size_t i = 0; i < CurrentRecord.size(); ++i) CurrentRecord[i] = static_cast<uint8_t>(i * 3);
  CurrentRecord[rec::kFamily] = 0;
  ASSERT_TRUE(TryAllocSlotForFamily());
  CommitNewSlotForFamily();
  // Makes the automatic slot the one being worked on, with the same contents as the working copy.
  ActiveAutoSlot = 0;
  AutoSlots.At(0)->Record = CurrentRecord;
  const ResultRecord working = CurrentRecord;
  AddResults(PeerFamily::Single, 1, 12);
  Get(1);
  ASSERT_TRUE(PumpUntil([] { return !boxes.empty(); }));
  Pump(500);
  EXPECT_EQ(boxes.size(), 1u) << "error 22";
  // The lack of room is found after the type choice and before the directory is requested.
  EXPECT_EQ(Commands(), std::vector<uint16_t>{0x0000});
  EXPECT_EQ(CurrentRecord, working) << "the family chosen in the dialog is not left in the working copy";
  EXPECT_EQ(TransferMode, kTransferNone);
}

TEST_F(TransferForms, TheDirectoryWindowListsTheEntries) {
  // The second size gives the single directory 19 rows, one more than the automatic one, which is
  // enough to need a scroll bar.
  peer.SetDirectorySizes(18, 19, 18, 100);
  AddResults(PeerFamily::Single, 2, 47);
  auto& first = peer.Memory(PeerFamily::Single)[0];
  // Plain letters mixed with bytes outside printable ASCII; the caption expected below shows how
  // the list displays them.
  const uint8_t object[] = {0x61, 0x62, 0x84, 0x33, 0x09, 0x78, 0};
  std::memcpy(first.entry.data() + 1, object, sizeof object);
  first.entry[0] = 12;
  // 23 x 3600 + 59 x 60 + 59 = 86399, the last second of the first day, shown as 01.01.2000 and
  // 23:59:59.
  common::WriteU32BE(first.entry.data() + 40, 86399);
  // Four bytes, so the terminating zero is copied as well and ends the text.
  std::memcpy(first.entry.data() + 18, "OP\x92", 4);
  directoryActions.push_back([] {
    gui::ListView& list = DirForm->ListView;
    EXPECT_EQ(DirForm->Caption(), "Single Test Results");
    ASSERT_EQ(list.ColumnCount(), 5);
    EXPECT_EQ(list.Column(3)->Caption, "Program");
    // The columns add up to 610; the extra is 21 with a scroll bar and 4 without, as the six
    // columns of the automatic list show.
    EXPECT_EQ(list.Width(), 150 + 80 + 80 + 150 + 150 + 21) << "19 rows need the scroll bar";
    ASSERT_EQ(list.ItemCount(), 19);
    EXPECT_EQ(list.Item(0)->Caption(), "abd=3 x");
    EXPECT_EQ(list.Item(0)->SubItems(), (std::vector<std::string>{"01.01.2000", "23:59:59", "INSERTION LOSS", "OP|| "}));
    EXPECT_EQ(list.Item(1)->SubItems()[2], " ") << "kind 47 has no name";
    EXPECT_EQ(list.Item(2)->Caption(), " ");
    EXPECT_FALSE(DirForm->LoadSaveButton.Enabled());
    EXPECT_FALSE(DirForm->TransferButton.Enabled());
    EXPECT_TRUE(DirForm->TransferAllButton.Enabled());
    list.ClickItem(5);
    EXPECT_FALSE(DirForm->LoadSaveButton.Enabled()) << "an empty row is no selection";
    list.DoubleClickItem(5);
    // No modal result is set, so a double click on an empty row neither closes the window nor
    // starts a get.
    EXPECT_EQ(DirForm->ModalResult(), gui::mrNone) << "the window stays";
    list.ClickItem(0);
    EXPECT_TRUE(DirForm->LoadSaveButton.Enabled());
    EXPECT_TRUE(DirForm->DelButton.Enabled());
    DirForm->CancelButton.Click();
  });
  Get(1);
  // Cancel leaves it at identify and directory; no entry is requested.
  ASSERT_TRUE(PumpUntil([this] { return peer.Requests().size() == 2 && Idle(); }));
  EXPECT_TRUE(directoryActions.empty());
  EXPECT_FALSE(PWaitFormShown()) << "the empty row showed no banner";
  Pump(12000);
  EXPECT_FALSE(ErrorForm->Visible());

  directoryActions.push_back([] {
    EXPECT_EQ(DirForm->ListView.Width(), 150 + 80 + 80 + 150 + 150 + 150 + 4);
    EXPECT_EQ(DirForm->Caption(), "Automatic Test Results");
    DirForm->CancelButton.Click();
  });
  AddResults(PeerFamily::Auto, 1, 2);
  Get(0);
  ASSERT_TRUE(PumpUntil([this] { return peer.Requests().size() == 4 && Idle(); }));
  EXPECT_TRUE(directoryActions.empty());
}

TEST_F(TransferForms, SaveAllOfOneEntryAsksNoNamingQuery) {
  AddResults(PeerFamily::Tdr, 1, 30);
  directoryActions.push_back([] { DirForm->TransferAllButton.Click(); });
  gui::test::AnswerFile(dir + "one.Vkt2PRes");
  Get(4);
  ASSERT_TRUE(PumpUntil([this] { return peer.Requests().size() >= 3; }));
  Pump(2000);
  // The log lists the forms that were run, so this shows that the naming query never appeared.
  for (const gui::test::Asked& asked : gui::test::Log()) EXPECT_NE(asked.form, TrallForm);
  // The request right after identify and directory fetches the only entry.
  EXPECT_EQ(peer.Requests()[2].command, 0x0210);
}

// The sample instrument one tries the suite with: a get of each family
// brings its one result, and a save all of the TDR memory writes a file.
TEST_F(TransferForms, TheSampleInstrumentServesAGetOfEachFamilyAndASaveAll) {
  vkt_testing::FillSampleInstrument(peer);
  struct Case {
    int choice;
    PeerFamily family;
    std::function<int()> count;
  };
  // Each pool starts empty, so a count of 1 belongs to the get just made. The number after the
  // assertion tells which row failed.
  for (const Case& c : {Case{0, PeerFamily::Auto, [] { return AutoSlots.Count(); }},
                        Case{1, PeerFamily::Single, [] { return SingleSlots.Count(); }},
                        Case{2, PeerFamily::Bridge, [] { return BridgeSlots.Count(); }},
                        Case{4, PeerFamily::Tdr, [] { return TdrSlots.Count(); }}}) {
    directoryActions.push_back([] { DirForm->ListView.DoubleClickItem(0); });
    Get(c.choice);
    ASSERT_TRUE(PumpUntil([&c] { return c.count() == 1; })) << c.choice;
    ASSERT_TRUE(PumpUntil([this] { return Idle(); }));
    EXPECT_EQ(peer.Requests().back().index, 0);
  }
  const std::string saved = dir + "sample.Vkt2PRes";
  directoryActions.push_back([] { DirForm->TransferAllButton.Click(); });
  gui::test::AnswerFile(saved);
  Get(4);
  // Both are needed: the file may exist before the transfer that writes it is over.
  ASSERT_TRUE(PumpUntil([&saved, this] { return std::filesystem::exists(saved) && Idle(); }));
  // 5391 is the length of the TDR block alone, so the file must hold more than that block.
  EXPECT_GT(std::filesystem::file_size(saved), 5391u) << "the TDR record is in the file";
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(ErrorForm->Visible());
  EXPECT_TRUE(peer.Violations().empty());
}

TEST_F(TransferForms, TheTypeDialogOffersEveryFamilyAndTheNamingQueryKeepsItsChoice) {
  // Family codes and dialog rows follow different orders: 4 is row 2, 2 is row 3 and 3 is row 4.
  // The unknown code 17 falls back to row 0, automatic.
  const uint8_t families[] = {0, 1, 4, 2, 3, 17};
  const int items[] = {0, 1, 2, 3, 4, 0};
  for (size_t i = 0; i < 6; ++i) {
    CurrentRecord[rec::kFamily] = families[i];
    DirTypeForm->FillResultTypeChoices();
    EXPECT_EQ(DirTypeForm->RadioGroup.ItemIndex(), items[i]);
  }
  EXPECT_EQ(DirTypeForm->RadioGroup.Items(),
            (std::vector<std::string>{"Automatic", "Single", "Bridge", "DMM", "TDR"}));
  // The way back: row 3 must give family code 2.
  DirTypeForm->RadioGroup.SetItemIndex(3);
  DirTypeForm->TakeResultTypeChoice();
  EXPECT_EQ(CurrentRecord[rec::kFamily], 2);

  // 1 selects the second button and 0 the first. Clicking one has to release the other, and only
  // taking the choice writes it back to the setting.
  common::TransferAllNaming = 1;
  TrallForm->SetFormA();
  TrallForm->ShowTransferAllNaming();
  EXPECT_TRUE(TrallForm->RadioButton2.Checked());
  TrallForm->RadioButton1.Click();
  EXPECT_FALSE(TrallForm->RadioButton2.Checked());
  TrallForm->TakeTransferAllNaming();
  EXPECT_EQ(common::TransferAllNaming, 0);
  EXPECT_EQ(TrallForm->Caption(), "Query !");
}

}  // namespace
}  // namespace transfer
