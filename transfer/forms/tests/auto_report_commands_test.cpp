// Automatic results loaded into the program and exported from the main
// window's commands: a Tova result before and after its access code, a
// modem test, a quick test, DSL one-pair, voice, two-pair, UK and
// free-test results against their golden files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/settings_values.h"
#include "gui/test_seam.h"
#include "testing/record_builder/dsl1_record.h"
#include "testing/record_builder/dsl2_record.h"
#include "testing/record_builder/free_record.h"
#include "testing/record_builder/tova_record.h"
#include "testing/record_builder/uk_record.h"
#include "transfer/forms/tests/report_commands_fixture.h"
#include "transfer/record/result_record.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/store/result_file.h"
#include "transfer/views/auto/password_form.h"
#include "transfer/views/auto/res_dsl1_form.h"
#include "transfer/views/auto/res_dsl2_form.h"
#include "transfer/views/auto/res_free_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/auto/res_tova_form.h"
#include "transfer/views/auto/res_uk_form.h"
#include "transfer/views/auto/tests/small_auto_view_fixture.h"

namespace transfer {
namespace {

class AutoReportCommandsTest : public ReportCommandsTest {
 protected:
  // CurrentRecord of an instrument of version 5.10, with every text of the
  // report's frame, saved as a result file and the program started with it.
  template <typename W>
  W* StartWithRecord(const std::string& name) {
    memcpy(&CurrentRecord[rec::kSoftwareVersion], "5.10", 4);
    FillReportTexts();
    const std::string file = dir + name + ".Vkt2PRes";
    EXPECT_EQ(SaveResultToFile(file.c_str(), false), 1);
    CurrentRecord.fill(0);
    StartWith(file);
    EXPECT_EQ(AutoSlots.Count(), 1);
    return AutoSlots.Count() == 1 ? dynamic_cast<W*>(AutoSlots.At(0)->Window) : nullptr;
  }
  std::string Exported(const std::string& name) { return WithoutDate(ReportTest::Read(dir + name)); }
  std::string PdfText(const std::string& name) { return Tool("pdftotext -layout \"" + dir + name + "\" -"); }
  size_t PdfImages(const std::string& name) {
    const std::string list = Tool("pdfimages -list \"" + dir + name + "\"");
    return static_cast<size_t>(std::count(list.begin(), list.end(), '\n')) - 2;  // below its two heading lines
  }
  // The result of the program's one window exported long to CSV and TXT
  // (against its golden files) and to PDF with its graphs; the window
  // keeps its page and no graph window stays open; the PDF's text holds
  // pdfWord.
  void ExportLong(const std::string& name, size_t pictures, const std::string& pdfWord = "Master->Slave") {
    AutoResultSlot& slot = *AutoSlots.At(0);
    const uint32_t page = slot.TypeArea->ViewPage();
    common::LongResultOption = 1;
    common::GraphicsOption = 1;
    Export(MainForm->ExportCsv, name + ".csv", true);
    Export(MainForm->ExportTxt, name + ".txt", true);
    EXPECT_EQ(Exported(name + ".csv"), Golden(name + "_test.csv"));
    EXPECT_EQ(Exported(name + ".txt"), Golden(name + "_test.txt"));
    Export(MainForm->ExportPdf, name + ".pdf", true);
    EXPECT_EQ(PdfImages(name + ".pdf"), pictures);
    EXPECT_NE(PdfText(name + ".pdf").find(pdfWord), std::string::npos);
    EXPECT_EQ(slot.TypeArea->ViewPage(), page);
    for (const GraphRequest& r : slot.GraphRequests) EXPECT_EQ(r.Window, nullptr);
  }
  // A one-pair or voice result of both lines with loss and return-loss
  // limits, shown on the page of line 2.
  void ExportOnePairResult(uint8_t type, const std::string& name) {
    using namespace testing_records::dsl1;
    testing_records::RecordBuilder b = BaseLine(CurrentRecord.data(), CurrentRecord.size(), type);
    b.Chars(rec::kAutoSystemName, type == 1 ? "SDSL 1024" : "Voice band").Chars(rec::kAutoObject, "Pair 4");
    b.Word(kLimitFreq, type == 1 ? 100 : 1000).Words(kLossMax, 12, 500).Words(kReturnLossMin, 12, 2500);
    b.SignedWord(CurveAt(kReturnLossSlave, 1, 2), 3000).SignedWord(LossAt(0, 3), 700);
    auto* window = StartWithRecord<TResDslOnePairForm>(name + " pair 4");
    ASSERT_NE(window, nullptr);
    window->NextButtonClick();
    ASSERT_EQ(window->OwnDsl1()->Page, 3u);
    ExportLong(name, 10);  // five graphs of each line
    EXPECT_EQ(window->SectionTable[0][0]->Text(), "Line 2");
  }
};

TEST_F(AutoReportCommandsTest, ATova13ResultGetsItsTableAndPicturesIntoThePdfOnlyAfterAccess) {
  testing_records::tova::BaseLine(CurrentRecord.data(), CurrentRecord.size(), 13);
  transfer_test::WriteTovaCodesFile(dir, {transfer_test::TovaCodeLine(1, "pepper", "4711")});
  auto* window = StartWithRecord<TResTovaForm>("Tova pair 3");
  ASSERT_NE(window, nullptr);
  common::GraphicsOption = 1;

  Export(MainForm->ExportPdf, "locked.pdf", false);
  const std::string locked = PdfText("locked.pdf");
  EXPECT_NE(locked.find("Receiving at master end"), std::string::npos) << locked;
  EXPECT_NE(locked.find("Gauge"), std::string::npos);
  EXPECT_NE(locked.find("Tova"), std::string::npos);
  EXPECT_NE(locked.find("Extrapolation from n = 300"), std::string::npos);
  EXPECT_EQ(locked.find("Measured"), std::string::npos);
  EXPECT_EQ(locked.find("Noise"), std::string::npos);
  EXPECT_EQ(PdfImages("locked.pdf"), 0u);

  gui::test::AnswerModal([](gui::Form&) {
    PasswordForm->Edit.TypeText("4711");
    PasswordForm->OkButton.Click();
  });
  window->PwButton.Click();
  ASSERT_TRUE(window->ListView.Visible());

  Export(MainForm->ExportPdf, "open.pdf", true);
  const std::string open = PdfText("open.pdf");
  EXPECT_NE(open.find("Measured"), std::string::npos) << open;
  EXPECT_NE(open.find("Ext.Pol."), std::string::npos);
  EXPECT_NE(open.find("Extrapolation from n = 300"), std::string::npos);
  EXPECT_EQ(PdfImages("open.pdf"), 2u) << "the loss and the noise graph";
  EXPECT_EQ(AutoSlots.At(0)->GraphRequests[0].Window, nullptr) << "no graph window stays open";
  EXPECT_EQ(gui::GetCursor(), gui::Cursor::Default);
}

// At the expert level the graphs run over every tone; the first exports
// after the code, to PDF and RTF, each hold both graphs.
TEST_F(AutoReportCommandsTest, ATova13ResultAtTheExpertLevelExportsBothGraphsAtOnce) {
  testing_records::tova::BaseLine(CurrentRecord.data(), CurrentRecord.size(), 13);
  transfer_test::WriteTovaCodesFile(dir, {transfer_test::TovaCodeLine(2, "salt", "2468")});
  auto* window = StartWithRecord<TResTovaForm>("Tova pair 5");
  ASSERT_NE(window, nullptr);
  common::GraphicsOption = 1;
  gui::test::AnswerModal([](gui::Form&) {
    PasswordForm->Edit.TypeText("2468");
    PasswordForm->OkButton.Click();
  });
  window->PwButton.Click();
  ASSERT_EQ(window->OwnTova()->AccessLevel, 2);
  Export(MainForm->ExportPdf, "expert.pdf", true);
  EXPECT_EQ(PdfImages("expert.pdf"), 2u) << "the loss and the noise graph";
  Export(MainForm->ExportRtf, "expert.rtf", true);
  const std::string rtf = ReportTest::Read(dir + "expert.rtf");
  size_t pictures = 0;
  for (size_t at = rtf.find("\\pict"); at != std::string::npos; at = rtf.find("\\pict", at + 1)) ++pictures;
  EXPECT_EQ(pictures, 2u);
}

TEST_F(AutoReportCommandsTest, AModemTestExportsToTxtAndCsvAsItsGoldenFiles) {
  testing_records::RecordBuilder b = SmallAutoViewTest::NewRecord(AutoTestType::Modem);
  ModemRecord(b, "Link up,Rate\t\t8128\nMargin 6.0 dB\t\n");
  ModemSetup(b, 1, 0, 1, "secret7");
  ASSERT_NE(StartWithRecord<TResModemForm>("Modem pair 7"), nullptr);
  Export(MainForm->ExportCsv, "modem.csv", true);
  Export(MainForm->ExportTxt, "modem.txt", false);
  EXPECT_EQ(Exported("modem.csv"), Golden("modem_test.csv"));
  EXPECT_EQ(Exported("modem.txt"), Golden("modem_test.txt"));
  EXPECT_EQ(Exported("modem.csv").find("secret7"), std::string::npos);
  // The header block of the modem window has the object layout: no
  // system and program rows.
  const std::vector<std::string> csv = ReportLines(Exported("modem.csv"));
  const std::vector<std::string> txt = ReportLines(Exported("modem.txt"));
  ASSERT_GE(csv.size(), 7u);
  ASSERT_GE(txt.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(csv.begin() + 2, csv.begin() + 7),
            (std::vector<std::string>{"Object,Pair 7", "Operator,K. BAUER", "Date,10.01.2000", "Time,03:25:07", " "}));
  EXPECT_EQ(std::vector<std::string>(txt.begin() + 2, txt.begin() + 7),
            (std::vector<std::string>{"    Object              Pair 7", "    Operator            K. BAUER",
                                      "    Date                10.01.2000", "    Time                03:25:07", " "}));
}

TEST_F(AutoReportCommandsTest, AQuickTestExportsToTxtAndCsvAsItsGoldenFiles) {
  testing_records::RecordBuilder b = SmallAutoViewTest::NewRecord(AutoTestType::Quick);
  QuickValues(b, false, true);
  ASSERT_NE(StartWithRecord<TResQuickForm>("Quick pair 7"), nullptr);
  Export(MainForm->ExportCsv, "quick.csv", false);
  Export(MainForm->ExportTxt, "quick.txt", false);
  EXPECT_EQ(Exported("quick.csv"), Golden("quick_test.csv"));
  EXPECT_EQ(Exported("quick.txt"), Golden("quick_test.txt"));
}

TEST_F(AutoReportCommandsTest, ADslOnePairResultExportsLongAsItsGoldenFiles) { ExportOnePairResult(1, "dsl1"); }

TEST_F(AutoReportCommandsTest, AVoiceResultExportsLongAsItsGoldenFiles) { ExportOnePairResult(8, "voice"); }

// Both lines with a NEXT minimum that one point fails, on the crosstalk page.
TEST_F(AutoReportCommandsTest, ADslTwoPairResultExportsLongAsItsGoldenFiles) {
  namespace dsl2 = testing_records::dsl2;
  testing_records::RecordBuilder b = dsl2::BaseLine(CurrentRecord.data(), CurrentRecord.size());
  b.Chars(rec::kAutoSystemName, "SDSL 2x1024").Chars(rec::kAutoObject, "Pairs 4 and 5");
  b.Word(testing_records::dsl1::kLimitFreq, 100).Words(dsl2::kNextMin, 12, 5500);
  b.SignedWord(dsl2::CrosstalkAt(dsl2::kNextSlave, 1), 5000);
  auto* window = StartWithRecord<TResDsl2Form>("dsl2 pairs 4 and 5");
  ASSERT_NE(window, nullptr);
  window->NextButtonClick();
  window->NextButtonClick();
  ASSERT_EQ(window->OwnDsl2()->Page, 5u);
  ExportLong("dsl2", 12);  // five graphs of each line, FEXT and NEXT
  EXPECT_EQ(window->SectionTable[0][0]->Text(), "Rx Master");
}

// Both lines with every quantity, limits on the three rows that Line 1's
// balance fails at one row, the conductor resistance over its maximum and
// the noise of Line 1, and crosstalk, which no report line shows; on the
// page of Line 2.
TEST_F(AutoReportCommandsTest, AUkResultExportsLongAsItsGoldenFiles) {
  namespace uk = testing_records::uk;
  testing_records::RecordBuilder b = uk::BaseLine(CurrentRecord.data(), CurrentRecord.size());
  b.Chars(rec::kAutoSystemName, "UK cable").Chars(rec::kAutoObject, "Pairs 1 and 2");
  b.Byte(uk::kLines, 2).Word(uk::kSystemCode, uk::kCoilCode).Word(uk::kCoilCount, 3).SignedWord(uk::kNoiseSwitch, 1);
  b.Words(uk::kLossMax, 3, 300).Words(uk::kImpMin, 3, 50).Words(uk::kImpMax, 3, 2000);
  b.Words(uk::kReturnLossMin, 3, 1000).Words(uk::kBalanceMin, 3, 4000).Words(uk::kLoss + uk::kLossStep, 25, 150);
  for (size_t line : {size_t{0}, uk::kLineStep}) {
    b.Words(uk::kImpMaster + line, 25, 1300).Words(uk::kImpSlave + line, 25, 1200);
    b.Words(uk::kReturnLossMaster + line, 25, 2000).Words(uk::kReturnLossSlave + line, 25, 2100);
    b.Words(uk::kBalanceMaster + line, 25, 5000).Words(uk::kBalanceSlave + line, 25, 5100);
  }
  b.SignedWord(uk::kBalanceMaster + 2, 3000).Float(uk::kResistance, 120.0f).Float(uk::kResistanceCorrected, 90.0f);
  b.Word(uk::kResistanceMax, 1000).SignedWord(uk::kNoiseMaster, -5000).SignedWord(uk::kNoiseSlave, -7000);
  b.Words(uk::kFextMaster, 25, 5000).Words(uk::kFextSlave, 25, 5100);
  auto* window = StartWithRecord<TResUkForm>("uk pairs 1 and 2");
  ASSERT_NE(window, nullptr);
  window->NextButtonClick();
  ASSERT_EQ(window->OwnUk()->Page, 2u);
  ExportLong("uk", 10, "Conductor resistance L1");  // five graphs of each line
  EXPECT_EQ(window->SectionTable[0][0]->Text(), "Line 2");
}

// Both lines and the crosstalk over 20 to 200 kHz, on the page of Line 2;
// the report is the same short and long.
TEST_F(AutoReportCommandsTest, AFreeTestResultExportsLongAsItsGoldenFiles) {
  testing_records::RecordBuilder b = testing_records::free_test::BaseLine(CurrentRecord.data(), CurrentRecord.size());
  b.Chars(rec::kAutoSystemName, "Free test").Chars(rec::kAutoObject, "Pairs 6 and 7");
  auto* window = StartWithRecord<TResFreeForm>("free pairs 6 and 7");
  ASSERT_NE(window, nullptr);
  window->NextButtonClick();
  ASSERT_EQ(window->OwnFree()->Page, 3u);
  ExportLong("free", 12, "Next (dB)");  // five graphs of each line, FEXT and NEXT
  EXPECT_EQ(window->SectionTable[0][0]->Text(), "Line 2");
}

}  // namespace
}  // namespace transfer
