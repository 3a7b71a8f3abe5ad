// Print and export from the main window's commands to the written report.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/printer.h"
#include "gui/system.h"
#include "gui/test_seam.h"
#include "link/com_dlc.h"
#include "testing/record_builder/dsl1_record.h"
#include "transfer/forms/comment_form.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/tests/report_commands_fixture.h"
#include "transfer/record/result_record.h"
#include "transfer/report/graph_output.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_connect.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/views/bridge_result_opener.h"
#include "transfer/views/tests/murray_peer_result.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {
namespace {

TEST_F(ReportCommandsTest, ATdrResultFromTheCommandLineExportsToPdfWithItsPicture) {
  // The samples form a sawtooth from 0 to 299: i = 42 gives 294 and i = 43 gives 301 % 300 = 1.
  TdrViewTest::NewRecord(30, 0, 3, [](int i) { return (i * 7) % 300; });
  // The blanks in the name are deliberate work for the command line, where StartWith puts the path
  // in quotation marks.
  const std::string file = dir + "Cable run 4.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(file.c_str(), false), 1);
  // Emptied after saving, so that what the window and the export show can only come from the file.
  CurrentRecord.fill(0);
  StartWith(file);
  ASSERT_EQ(TdrSlots.Count(), 1);
  auto* window = dynamic_cast<gui::Form*>(TdrSlots.At(0)->ResultWindow);
  ASSERT_NE(window, nullptr);
  common::GraphicsOption = 0;
  const std::string pdf = dir + "Cable run 4.pdf";
  // The answer must be waiting before the click, because the save dialog runs inside it.
  gui::test::AnswerFile(pdf);
  MainForm->ExportPdf.Click();
  // The save dialog offers the result's name in the program directory.
  const gui::test::Asked& asked = gui::test::Log().back();
  EXPECT_EQ(asked.kind, gui::test::Kind::SaveFile);
  EXPECT_EQ(asked.fileName, reinterpret_cast<const char*>(&CurrentRecord[rec::kResultName]));
  EXPECT_EQ(asked.initialDir, dir);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  // Only page 1 is taken, with its layout kept, so that the heading and the window's caption stay
  // on one line. The record was saved without remark or auxiliary texts, and their sections must
  // be left out.
  const std::string page1 = Tool("pdftotext -f 1 -l 1 -layout \"" + pdf + "\" -");
  EXPECT_NE(page1.find("==== VKT2+ Ver 5.58 ==== " + window->Caption()), std::string::npos) << page1;
  EXPECT_NE(page1.find("Instrument"), std::string::npos);
  EXPECT_EQ(page1.find("Remark"), std::string::npos);
  EXPECT_EQ(page1.find("Auxilliary"), std::string::npos);
  EXPECT_NE(page1.find("==== End"), std::string::npos);
  const std::string images = Tool("pdfimages -list \"" + pdf + "\"");
  // The list starts with two heading lines and then has one line for each image. Three line ends
  // therefore mean exactly one picture, and its line gives page 2 and number 0.
  EXPECT_NE(images.find("\n   2     0 image"), std::string::npos) << images;
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 3);
  EXPECT_NE(Tool("pdftotext -f 2 -l 2 \"" + pdf + "\" -").find("Cable run 4.pdf"), std::string::npos);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
}

// A window too large for any printer cell, whose print handler puts it
// into the running report.
class HugeGraph : public gui::Form {
 public:
  HugeGraph() { SetBounds(0, 0, 1000, 3000); }
};
// Both are at namespace scope because the print handler below captures nothing.
HugeGraph* hugeGraph;
int reportsStarted = 0;

TEST_F(ReportCommandsTest, APrintingErrorInTheGraphsKeepsTheProgramBusyUntilTheCommandEnds) {
  StartWith("");
  hugeGraph = new HugeGraph;
  // The cell is replaced in a table that outlives this test; the fixture's TearDown runs
  // InitReportSections afterwards. With family 0 and kind 1 in the record the print command
  // reaches this cell, which the count of reportsStarted confirms.
  AutoSectionRows.front().Cells[4] = {[](TPrintForm&) {
                                        ++reportsStarted;
                                        OutputWindowImage(hugeGraph);
                                      },
                                      false};
  CurrentRecord.fill(0);
  CurrentRecord[rec::kFamily] = 0;
  CurrentRecord[rec::kKind] = 1;
  common::GraphicsOption = 1;
  // The printer is one object for the whole process, so its target is set back to empty at the end
  // of the test.
  gui::Printer::Get().SetPdfTarget(dir + "printed.pdf");
  // The options dialog is shown and ends with OK.
  gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrOk); });
  static gui::Cursor cursorInBox;
  // Modal answers are used in the order they were queued: the first one ends the options dialog,
  // this one meets the error box that the oversized picture raises.
  gui::test::AnswerModal([](gui::Form& box) {
    cursorInBox = gui::GetCursor();
    // The click comes while the first command is still on the stack. It must do nothing:
    // reportsStarted stays 1, and no answer is queued for a second options dialog.
    MainForm->Printresult.Click();  // a second print meanwhile
    box.SetModalResult(gui::mrOk);
  });
  MainForm->Printresult.Click();
  EXPECT_NE(cursorInBox, gui::Cursor::Default) << "still busy printing under the error box";
  EXPECT_EQ(reportsStarted, 1);
  // The busy state ends with the command, not with the error: the cursor is back and ReportRunning
  // is 0 only now that Click has returned.
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
  EXPECT_EQ(ReportRunning, 0u);
  gui::Printer::Get().SetPdfTarget("");
  // Not before the command has returned, since the report works with the window until then.
  delete hugeGraph;
}

// The program on COM1 to the instrument peer over a pseudo-terminal, whose
// bridge directory holds a Murray fault location.
class BridgeExportTest : public ReportCommandsTest {
 protected:
  // The order matters: the peer has to be open before its path is known, and VKT_COM1 must name
  // that path before Start opens the port. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ReportCommandsTest::SetUp();
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    WriteSettings(0, 1);
    Start("", false);
    InitBridgeViews();
    InitReport();
    Pump(3000);
    ASSERT_TRUE(MainForm->Visible());
    ASSERT_GE(PortId, 0);
    // The only result put into the bridge directory, so the first row of the directory dialog is
    // this one.
    peer.Memory(vkt_testing::PeerFamily::Bridge).push_back(MurrayPeerResult());
  }

  // Program time in steps of the link tick; the peer answers in between.
  void Pump(int ms) {
    // Time moves in whole steps of 100, rounded up: 3000 gives 30 steps, 250 would give 3. After
    // each step the peer is served once, so program and peer take turns in a single thread.
    for (int t = 0; t < ms; t += 100) {
      gui::Clock::Advance(100);
      const int32_t status = vkt_link::ComDlcStatus(PortId);
      // A negative status is sorted out before the bit test, because its bit pattern could contain
      // kEventSending by chance. The peer is given 1000 only while the program is still sending,
      // and otherwise does not hold up the loop.
      peer.Serve(status >= 0 && (status & vkt_link::kEventSending) ? 1000 : 0);
    }
  }

  // The get command: "Bridge" in the type dialog, the first directory row.
  void GetFirstBridgeResult() {
    // Both answers are queued before the command, in the order in which the dialogs appear. An
    // ASSERT inside an answer leaves only that function, not the test.
    gui::test::AnswerModal([](gui::Form& form) {
      ASSERT_EQ(&form, DirTypeForm);
      DirTypeForm->RadioGroup.SetItemIndex(2);
      form.SetModalResult(gui::mrOk);
    });
    gui::test::AnswerModal([](gui::Form& form) {
      ASSERT_EQ(&form, DirForm);
      // No modal result is set here: the double click on the row has to make the choice by itself.
      DirForm->ListView.DoubleClickItem(0);
    });
    MainForm->Getresultfrominstrument.Choose();
    // Waits until the result is in its slot and the transfer is over, since a filled slot alone
    // may come before the end of the protocol. After 20000 ms, at most 200 steps, it gives up
    // silently; the caller checks the count.
    for (int t = 0; t < 20000 && !(BridgeSlots.Count() == 1 && TransferMode == kTransferNone); t += 100) Pump(100);
  }

  vkt_testing::InstrumentPeer peer;
};

TEST_F(BridgeExportTest, AFetchedBridgeResultExportsToTxtAndCsvAsItsGoldenFiles) {
  GetFirstBridgeResult();
  ASSERT_EQ(BridgeSlots.Count(), 1);
  ASSERT_NE(BridgeSlots.At(0)->ResultWindow, nullptr);
  EXPECT_TRUE(peer.Violations().empty());

  // CSV: the options dialog offers only the CSV characters.
  static std::string optionsShown;
  gui::test::AnswerModal([](gui::Form& form) {
    ASSERT_EQ(&form, PrintForm);
    const std::pair<const char*, const gui::Control*> groups[] = {{"short/long ", &PrintForm->ShortLongRadioGroup},
                                                                   {"graphs ", &PrintForm->GraphicsGroupBox},
                                                                   {"pictures ", &PrintForm->PictureRadioGroup},
                                                                   {"csv", &PrintForm->CsvGroupBox}};
    // The names of all groups on show are strung together, so the result "csv" proves that the
    // other three are hidden; with the graphs shown as well it would be "graphs csv".
    for (const auto& [name, group] : groups) optionsShown += group->Showing() ? name : "";
    PrintForm->OkButton.Click();
  });
  gui::test::AnswerFile(dir + "Murray.csv");
  MainForm->ExportCsv.Click();
  EXPECT_EQ(optionsShown, "csv");
  // TXT: no options dialog.
  gui::test::AnswerFile(dir + "Murray.txt");
  // No modal answer is queued, so an options dialog would be counted as unanswered in the check
  // below.
  MainForm->ExportTxt.Click();
  EXPECT_EQ(gui::test::Unanswered(), 0u);

  // The closing date comes from the clock and is replaced by "<date>" first, which lets the
  // comparison cover every other byte of the file.
  EXPECT_EQ(WithoutDate(ReportTest::Read(dir + "Murray.csv")), Golden("bridge_murray.csv"));
  EXPECT_EQ(WithoutDate(ReportTest::Read(dir + "Murray.txt")), Golden("bridge_murray.txt"));
  EXPECT_EQ(ReportRunning, 0u);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
}

// The comment dialog after a result was loaded: the customer name is
// changed, a two-line comment typed with Return and the dialog ended with
// Ctrl+Return; the exports print what was typed, not the texts of the file.
class CommentExportTest : public ReportCommandsTest {
 protected:
  // Expects CurrentRecord to hold a result of the wanted type already. The old texts are laid over
  // it, the record goes through a file and is cleared, and the program starts with that file, so
  // the dialog later shows texts that were really loaded.
  void LoadWithOldTexts(const std::string& file) {
    common::WriteFixedText(&CurrentRecord[rec::kCustomerName], rec::kInfoFieldSize, "M\xFCller AG");
    common::WriteFixedText(&CurrentRecord[rec::kLocation], rec::kInfoFieldSize, "Hall 3");
    common::WriteFixedText(&CurrentRecord[rec::kComment], rec::kCommentSize, "old comment");
    // Four characters without a terminating zero; the byte behind them stays as the record had it.
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    ASSERT_EQ(SaveResultToFile(file.c_str(), false), 1);
    CurrentRecord.fill(0);
    StartWith(file);
  }
  static void EditTexts() {
    gui::test::AnswerModal([](gui::Form& form) {
      ASSERT_EQ(&form, CommentForm);
      gui::Application::Instance()->ProcessMessages();
      EXPECT_EQ(CommentForm->CustomerNameEdit.Text(), "M\xFCller AG");
      // Emptied first, so that the typed name replaces the old one and does not join it.
      CommentForm->CustomerNameEdit.SetText("");
      CommentForm->CustomerNameEdit.TypeText("Neu Kunde");
      CommentForm->Memo.ClearLines();
      CommentForm->Memo.SetFocus();
      CommentForm->Memo.TypeText("first");
      // The key goes to the form, which hands it to the control with the focus; without SetFocus
      // on the memo above, the Return would not become a line break there.
      form.PressKey(gui::VK_RETURN);
      CommentForm->Memo.TypeText("second");
      EXPECT_TRUE(CommentForm->Visible()) << "Return in the memo does not end the dialog";
      form.PressKey(gui::VK_RETURN, gui::ssCtrl);
    });
    MainForm->CommentToolButton.Click();
    EXPECT_EQ(gui::test::Unanswered(), 0u);
  }
  std::vector<std::string> Exported(gui::MenuItem& command, const std::string& name, bool options) {
    Export(command, name, options);
    return ReportLines(ReportTest::Read(dir + name));
  }
  // The exported lines from the auxiliary block on: its title, the three
  // lines and the comment lines.
  static std::vector<std::string> AuxBlock(const std::vector<std::string>& lines, size_t count) {
    // When the title is missing, find gives the end, the distance is 0 and the result is empty.
    // The comparison then fails with a readable difference, and nothing is read past the last
    // line.
    const auto at = std::find(lines.begin(), lines.end(), "Auxilliary information");
    if (static_cast<size_t>(lines.end() - at) < count) return {};
    return std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(count));
  }
  // txtOptions says whether the TXT export of this result type brings up the options dialog, which
  // Export must then answer; the CSV export brings it up for both types.
  void ExpectTypedTexts(bool txtOptions) {
    EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kComment]), "first\r\nsecond");
    // Seven lines: the title, three fields, two comment lines and the blank line after them.
    // Values start in column 24, four blanks and a name field of twenty, so the second comment
    // line is indented by 24. "Hall 3" was not edited and must come through from the file.
    EXPECT_EQ(AuxBlock(Exported(MainForm->ExportTxt, "typed.txt", txtOptions), 7),
              (std::vector<std::string>{"Auxilliary information", "    Customer name       Neu Kunde",
                                        "    Location of test    Hall 3", "    Object under test   ",
                                        "    Comment             first", std::string(24, ' ') + "second", " "}));
    // In CSV the second comment line starts with a comma: its name field is empty, and the text
    // stays in the value column.
    EXPECT_EQ(AuxBlock(Exported(MainForm->ExportCsv, "typed.csv", true), 7),
              (std::vector<std::string>{"Auxilliary information", "Customer name,Neu Kunde", "Location of test,Hall 3",
                                        "Object under test,", "Comment,first", ",second", " "}));
  }
};

// The remark of the window set through the accessibility interface is
// stored and printed too.
TEST_F(CommentExportTest, ABridgeResult) {
  BridgeViewTest::NewRecord(48, 0);
  LoadWithOldTexts(dir + "bridge.Vkt2PRes");
  ASSERT_EQ(BridgeSlots.Count(), 1);
  auto* window = dynamic_cast<TResBridgeForm*>(ActiveBridge()->ResultWindow);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(gui::test::AccessSetText(*window, "Remark", "wet day"));
  // The text is in the slot's record at once, before any command has run, and the result counts as
  // modified.
  EXPECT_STREQ(reinterpret_cast<const char*>(&ActiveBridge()->Record[rec::kRemark]), "wet day");
  EXPECT_EQ(ActiveBridge()->ModifiedFlag, 1u);
  EditTexts();
  ExpectTypedTexts(false);
  // Reads the file that ExpectTypedTexts has just exported, so it has to follow that call.
  const std::vector<std::string> txt = ReportLines(ReportTest::Read(dir + "typed.txt"));
  EXPECT_NE(std::find(txt.begin(), txt.end(), "    Remark              wet day"), txt.end());
}

TEST_F(CommentExportTest, AnAutomaticResult) {
  testing_records::dsl1::BaseLine(CurrentRecord.data(), CurrentRecord.size());
  LoadWithOldTexts(dir + "dsl1.Vkt2PRes");
  ASSERT_EQ(AutoSlots.Count(), 1);
  EditTexts();
  // Unlike a bridge result, an automatic one brings up the options dialog for TXT too.
  ExpectTypedTexts(true);
}

}  // namespace
}  // namespace transfer
