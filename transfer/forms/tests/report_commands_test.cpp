// Print and export from the main window's commands to the written report.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/settings_values.h"
#include "gui/printer.h"
#include "gui/system.h"
#include "gui/test_seam.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/tests/shell_fixture.h"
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
#include "transfer/views/bridge_result_opener.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {
namespace {

class ReportCommandsTest : public ShellTest {
 protected:
  void TearDown() override {
    ExitingFlag = 1;
    FreeAllSlots();
    InitReportSections();
    ShellTest::TearDown();
  }
  // The program started with the file named on its command line.
  void StartWith(const std::string& file) {
    Start(("\"" + file + "\"").c_str());
    InitBridgeViews();
    InitTdrViews();
    InitReport();
    Ticks(3);
  }
};

TEST_F(ReportCommandsTest, ATdrResultFromTheCommandLineExportsToPdfWithItsPicture) {
  TdrViewTest::NewRecord(30, 0, 3, [](int i) { return (i * 7) % 300; });
  const std::string file = dir + "Cable run 4.Vkt2PRes";
  ASSERT_EQ(SaveResultToFile(file.c_str(), false), 1);
  CurrentRecord.fill(0);
  StartWith(file);
  ASSERT_EQ(TdrSlots.Count(), 1);
  auto* window = dynamic_cast<gui::Form*>(TdrSlots.At(0)->ResultWindow);
  ASSERT_NE(window, nullptr);
  common::GraphicsOption = 0;
  const std::string pdf = dir + "Cable run 4.pdf";
  gui::test::AnswerFile(pdf);
  MainForm->ExportPdf.Click();
  // The save dialog offers the result's name in the program directory.
  const gui::test::Asked& asked = gui::test::Log().back();
  EXPECT_EQ(asked.kind, gui::test::Kind::SaveFile);
  EXPECT_EQ(asked.fileName, reinterpret_cast<const char*>(&CurrentRecord[rec::kResultName]));
  EXPECT_EQ(asked.initialDir, dir);
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  const std::string page1 = Tool("pdftotext -f 1 -l 1 -layout \"" + pdf + "\" -");
  EXPECT_NE(page1.find("==== VKT2+ Ver 5.58 ==== " + window->Caption()), std::string::npos) << page1;
  EXPECT_NE(page1.find("Instrument"), std::string::npos);
  EXPECT_EQ(page1.find("Remark"), std::string::npos);
  EXPECT_EQ(page1.find("Auxilliary"), std::string::npos);
  EXPECT_NE(page1.find("==== End"), std::string::npos);
  const std::string images = Tool("pdfimages -list \"" + pdf + "\"");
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
HugeGraph* hugeGraph;
int reportsStarted = 0;

TEST_F(ReportCommandsTest, APrintingErrorInTheGraphsKeepsTheProgramBusyUntilTheCommandEnds) {
  StartWith("");
  hugeGraph = new HugeGraph;
  AutoSectionRows.front().Cells[4] = {[](TPrintForm&) {
                                        ++reportsStarted;
                                        OutputWindowImage(hugeGraph);
                                      },
                                      false};
  CurrentRecord.fill(0);
  CurrentRecord[rec::kFamily] = 0;
  CurrentRecord[rec::kKind] = 1;
  common::GraphicsOption = 1;
  gui::Printer::Get().SetPdfTarget(dir + "printed.pdf");
  // The options dialog is shown and ends with OK.
  gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrOk); });
  static gui::Cursor cursorInBox;
  gui::test::AnswerModal([](gui::Form& box) {
    cursorInBox = gui::GetCursor();
    MainForm->Printresult.Click();  // a second print meanwhile
    box.SetModalResult(gui::mrOk);
  });
  MainForm->Printresult.Click();
  EXPECT_NE(cursorInBox, gui::Cursor::Default) << "still busy printing under the error box";
  EXPECT_EQ(reportsStarted, 1);
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
  EXPECT_EQ(ReportRunning, 0u);
  gui::Printer::Get().SetPdfTarget("");
  delete hugeGraph;
}

}  // namespace
}  // namespace transfer
