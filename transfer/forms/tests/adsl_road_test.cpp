// An ADSL result of two lines as a user meets it in the program: the file
// named on the command line opens its window at start-up, Next walks the
// pages of both lines, a remark survives a save and a load, the two
// parameter dialogs show the file's texts, and the long report exports to
// TXT and CSV as its golden files and to PDF with a picture of every graph.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "testing/record_builder/adsl_record.h"
#include "transfer/forms/tests/report_commands_fixture.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/res_adsl_form.h"
#include "transfer/views/auto/sys_param_forms.h"

namespace transfer {
namespace {

using namespace testing_records::adsl;

class AdslRoadTest : public ReportCommandsTest {
 protected:
  // A result file of two lines, both with grid values, a loss limit of
  // 25 dB up to tone 64 and the rest of the base line, with every text of
  // the report's frame when asked; its path.
  std::string WriteTwoLineFile(const std::string& name, bool reportTexts = false) {
    CurrentRecord.fill(0);
    testing_records::RecordBuilder b = BaseLine(CurrentRecord.data(), CurrentRecord.size());
    GridValues(b, 0, 1000);
    GridValues(b, 1, 1200);
    b.Word(kLimitTone, 64).SignedWord(kLossMax, 2500);
    // Measured by an instrument of software 6.10.
    for (size_t i = 0; i < 4; ++i) CurrentRecord[rec::kSoftwareVersion + i] = static_cast<uint8_t>("6.10"[i]);
    if (reportTexts) FillReportTexts();
    const std::string path = dir + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    CurrentRecord.fill(0);
    return path;
  }
  // The two-line file with every report text opened in the language of
  // langIndex, on its second page, exported long to TXT and CSV and
  // compared with the golden files golden.txt and golden.csv; its window.
  TResAdslForm* StartOnPageTwoAndExportLong(uint8_t langIndex, const std::string& golden) {
    StartWith(WriteTwoLineFile("Pair 12.Vkt2PRes", true), langIndex);
    TResAdslForm* form = Window(0);
    if (!form) return nullptr;
    form->NextButtonClick();
    EXPECT_EQ(form->OwnAdsl()->Page, 2u);
    common::LongResultOption = 1;
    common::GraphicsOption = 1;
    Ticks(1);  // the idle tick enables the result commands for the shown window
    // Each export asks its options, answered with the settings as they are.
    gui::test::AnswerModal([](gui::Form&) { PrintForm->OkButton.Click(); });
    gui::test::AnswerFile(dir + "Pair 12.txt");
    MainForm->ExportTxt.Click();
    gui::test::AnswerModal([](gui::Form&) { PrintForm->OkButton.Click(); });
    gui::test::AnswerFile(dir + "Pair 12.csv");
    MainForm->ExportCsv.Click();
    EXPECT_EQ(WithoutDate(ReportTest::Read(dir + "Pair 12.txt")), Golden(golden + ".txt"));
    EXPECT_EQ(WithoutDate(ReportTest::Read(dir + "Pair 12.csv")), Golden(golden + ".csv"));
    return form;
  }
  static TResAdslForm* Window(int slot) {
    return AutoSlots.At(slot) ? dynamic_cast<TResAdslForm*>(AutoSlots.At(slot)->Window) : nullptr;
  }
};

TEST_F(AdslRoadTest, AFileOnTheCommandLineOpensItsWindowAndEveryPageAndDialogCanBeReached) {
  StartWith(WriteTwoLineFile("Pair 12.Vkt2PRes"));
  ASSERT_EQ(AutoSlots.Count(), 1);
  TResAdslForm* form = Window(0);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->OwnAdsl()->Page, 1u);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(gui::test::Unanswered(), 0u) << "no error box";
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());

  // Next by the screen reader's press, as by a click; no DC pages.
  std::vector<uint32_t> pages{form->OwnAdsl()->Page};
  while (form->NextButton.Enabled() && pages.size() < 8) {
    ASSERT_TRUE(gui::test::AccessAction(*form, "Next", gui::test::Act::Press));
    pages.push_back(form->OwnAdsl()->Page);
    EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty()) << "page " << pages.back();
  }
  EXPECT_EQ(pages, (std::vector<uint32_t>{1, 2, 4, 5}));
  EXPECT_EQ(form->SectionTable[0][0]->Text(), "Line 2");

  std::vector<std::string> seen;
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& sys = dynamic_cast<TSysAdslForm&>(f);
    seen.push_back(sys.Caption());
    EXPECT_EQ(sys.Edit(1)->Text(), "32");
    EXPECT_EQ(sys.Edit(2)->Text(), "6");
    EXPECT_EQ(sys.Edit(9)->Text(), "384");
    f.SetModalResult(gui::mrOk);
  });
  ASSERT_TRUE(gui::test::AccessAction(*form, "See Sys. par.", gui::test::Act::Press));
  gui::test::AnswerModal([&](gui::Form& f) {
    auto& cab = dynamic_cast<TCabAdslForm&>(f);
    seen.push_back(cab.Caption());
    EXPECT_EQ(cab.Edit(0)->Text(), "64");
    EXPECT_EQ(cab.Edit(40)->Text(), "25.0");
    EXPECT_EQ(cab.Edit(1)->Text(), " ") << "the second breakpoint is not used";
    f.SetModalResult(gui::mrOk);
  });
  form->CableButton.Click();
  EXPECT_EQ(seen, (std::vector<std::string>{"System parameters", "Cable parameters"}));
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(AdslRoadTest, ARemarkTypedSavedAndLoadedIsShownAgain) {
  StartWith(WriteTwoLineFile("Pair 12.Vkt2PRes"));
  TResAdslForm* form = Window(0);
  ASSERT_NE(form, nullptr);
  form->Edit4.TypeText("Joint renewed at 4.2 km");
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 1u);
  Ticks(1);  // the idle tick enables the result commands for the shown window
  const std::string saved = dir + "with remark.Vkt2PRes";
  gui::test::AnswerFile(saved);
  MainForm->Saveresulttodisc.Choose();
  EXPECT_EQ(AutoSlots.At(0)->ModifiedFlag, 0u);
  form->Close();
  ASSERT_EQ(AutoSlots.Count(), 0);

  gui::test::AnswerFile(saved);
  MainForm->Loadresultfromdisc.Choose();
  ASSERT_EQ(AutoSlots.Count(), 1);
  TResAdslForm* loaded = Window(0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Edit4.Text(), "Joint renewed at 4.2 km");
  EXPECT_EQ(loaded->OwnAdsl()->Page, 1u);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(AdslRoadTest, TheLongReportExportsToTxtCsvAndPdfWithEveryGraph) {
  TResAdslForm* form = StartOnPageTwoAndExportLong(0, "adsl_two_lines");
  ASSERT_NE(form, nullptr);

  // Both lines: seven tone graphs and three grid graphs each.
  gui::test::AnswerModal([](gui::Form&) { PrintForm->OkButton.Click(); });
  gui::test::AnswerFile(dir + "Pair 12.pdf");
  MainForm->ExportPdf.Click();
  const std::string images = Tool("pdfimages -list \"" + dir + "Pair 12.pdf\"");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 20) << images;
  EXPECT_NE(Tool("pdftotext \"" + dir + "Pair 12.pdf\" -").find("Line capacity"), std::string::npos);

  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(form->OwnAdsl()->Page, 2u) << "the window shows the page it showed";
  for (const GraphRequest& r : AutoSlots.At(0)->GraphRequests) EXPECT_EQ(r.Window, nullptr);
  EXPECT_EQ(ReportRunning, 0u);
}

TEST_F(AdslRoadTest, TheLongReportInGermanExportsAsItsGoldenFiles) {
  ASSERT_NE(StartOnPageTwoAndExportLong(2, "adsl_two_lines_de"), nullptr);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(ReportRunning, 0u);
}

}  // namespace
}  // namespace transfer
