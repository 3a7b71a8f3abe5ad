// An ADSL2+ result of line standard 141 as a user meets it in the program:
// the file named on the command line opens its window, and the long report
// exports to CSV as its golden file, with the downstream PSD table in the
// system section, and to PDF with the PSD picture and one picture of every
// graph with data; the windows are as they were afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/settings_values.h"
#include "testing/record_builder/adsl2_record.h"
#include "transfer/forms/tests/report_commands_fixture.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_file.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/res_adsl2_form.h"

namespace transfer {
namespace {

using namespace testing_records::adsl2;

class Adsl2RoadTest : public ReportCommandsTest {
 protected:
  // A result file of line standard 141 (Tova 3, MUS -35 dBm/Hz, the ADLU
  // tone on the last upstream tone), measured by software 6.10, with grid
  // values at both ends, a loss limit of 60 dB and grid limits to tone 300,
  // and tone 40 over the loss limit, and every text of the report's frame;
  // its path.
  std::string WriteFile(const std::string& name) {
    CurrentRecord.fill(0);
    testing_records::RecordBuilder b = BaseLine(CurrentRecord.data(), CurrentRecord.size());
    b.Byte(kSystemCode, 141).Byte(kTova, 3).SignedWord(rec::kMusLevel, -35).SignedWord(rec::kAdluTone, 31);
    b.Word(kLimitTone, 300).SignedWord(kLossMax, 6000).SignedWord(kReturnLossMin, 1000).SignedWord(kBalanceMin, 1000);
    b.SignedWord(kImpMin, 50).SignedWord(kImpMax, 2000).SignedWord(kLoss + 2 * 39, 7000);
    for (size_t block : kGridBlocks) b.Words(block, 88, 1500);
    for (size_t i = 0; i < 4; ++i) CurrentRecord[rec::kSoftwareVersion + i] = static_cast<uint8_t>("6.10"[i]);
    FillReportTexts();
    const std::string path = dir + name;
    EXPECT_EQ(SaveResultToFile(path.c_str(), false), 1);
    CurrentRecord.fill(0);
    return path;
  }
};

TEST_F(Adsl2RoadTest, TheLongReportExportsToCsvAndPdfWithThePsdTableAndEveryGraph) {
  StartWith(WriteFile("Pair 7.Vkt2PRes"));
  ASSERT_EQ(AutoSlots.Count(), 1);
  auto* form = dynamic_cast<TResAdsl2Form*>(AutoSlots.At(0)->Window);
  ASSERT_NE(form, nullptr);
  form->NextButtonClick();
  ASSERT_EQ(form->OwnAdsl2()->Page, 2u);
  common::LongResultOption = 1;
  common::GraphicsOption = 1;
  Ticks(1);  // the idle tick enables the result commands for the shown window

  gui::test::AnswerModal([](gui::Form&) { PrintForm->OkButton.Click(); });
  gui::test::AnswerFile(dir + "Pair 7.csv");
  MainForm->ExportCsv.Click();
  EXPECT_EQ(WithoutDate(ReportTest::Read(dir + "Pair 7.csv")), Golden("adsl2_psd.csv"));

  // The PSD graph, the seven tone graphs and the three grid graphs.
  gui::test::AnswerModal([](gui::Form&) { PrintForm->OkButton.Click(); });
  gui::test::AnswerFile(dir + "Pair 7.pdf");
  MainForm->ExportPdf.Click();
  const std::string images = Tool("pdfimages -list \"" + dir + "Pair 7.pdf\"");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 1 + 10) << images;
  const std::string text = Tool("pdftotext \"" + dir + "Pair 7.pdf\" -");
  EXPECT_NE(text.find("Downstream Tx Psd"), std::string::npos);
  EXPECT_NE(text.find("ADLU"), std::string::npos);

  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(form->OwnAdsl2()->Page, 2u) << "the window shows the page it showed";
  for (const GraphRequest& r : AutoSlots.At(0)->GraphRequests) EXPECT_EQ(r.Window, nullptr);
  EXPECT_FALSE(GrPsdForm->Visible());
  EXPECT_EQ(GrPsdForm->GetFormStyle(), gui::FormStyle::Normal);
  EXPECT_EQ(ReportRunning, 0u);
}

}  // namespace
}  // namespace transfer
