// The program started for print and export commands, with the result
// windows of the types a test reports, and the golden files of reports:
// a test's exports with the closing date replaced. A deliberate change of
// a report writes its golden files anew from the files the test exports.
#pragma once

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/record/result_record.h"

#include "transfer/forms/main_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/report/print_form.h"
#include "transfer/report/report_connect.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/dsl2_views.h"
#include "transfer/views/auto/free_views.h"
#include "transfer/views/auto/small_auto_openers.h"
#include "transfer/views/auto/tova_views.h"
#include "transfer/views/auto/uk_views.h"
#include "transfer/views/bridge_result_opener.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {

class ReportCommandsTest : public ShellTest {
 protected:
  void TearDown() override {
    ExitingFlag = 1;
    FreeAllSlots();
    InitReportSections();
    ShellTest::TearDown();
  }
  // The program started with the file named on its command line (none
  // when empty), in the language of langIndex.
  void StartWith(const std::string& file, uint8_t langIndex = 0) {
    Start(file.empty() ? "" : ("\"" + file + "\"").c_str(), true, langIndex);
    InitBridgeViews();
    InitTdrViews();
    InitDsl1Views();
    InitDsl2Views();
    InitTovaViews();
    InitUkViews();
    InitFreeViews();
    InitSmallAutoViews();
    InitAdsl2Views();
    InitAdslViews();
    InitReport();
    Ticks(3);
  }

  // Every text of CurrentRecord that a report prints in its frame: the
  // instrument's program, operator, serial numbers and time of measuring
  // (10.01.2000 03:25:07, apart from the export's date), the PC's remark,
  // customer, location, object under test and a comment of two lines, the
  // second longer than a report line; the system and the object only where
  // the test left them empty. The slot header is filled from the record, so
  // the report's sections print the same texts whichever they read.
  static void FillReportTexts() {
    const auto put = [](size_t offset, size_t size, const char* text, bool onlyEmpty = false) {
      if (onlyEmpty && CurrentRecord[offset] != 0) return;
      common::WriteFixedText(&CurrentRecord[offset], size, text);
    };
    put(rec::kAutoSystemName, rec::kAutoSystemNameSize, "ADSL 8000", true);
    put(rec::kAutoProgramName, rec::kAutoProgramNameSize, "ACCEPTANCE 7", false);
    put(rec::kAutoObject, rec::kAutoObjectSize, "CABINET 12", true);
    put(rec::kAutoOperator, rec::kAutoOperatorSize, "K. BAUER", false);
    common::WriteU32BE(&CurrentRecord[rec::kAutoDateTime], 9 * 86400 + 3 * 3600 + 25 * 60 + 7);
    memcpy(&CurrentRecord[rec::kInstrument1Serial], "SN-4711-CENTRAL", 15);
    memcpy(&CurrentRecord[rec::kInstrument2Serial], "SN-0815-REMOTE", 14);
    put(rec::kRemark, rec::kRemarkSize, "Joint renewed");
    put(rec::kCustomerName, rec::kInfoFieldSize, "Stadtwerke M\xFCnster");
    put(rec::kLocation, rec::kInfoFieldSize, "Exchange Nord, MDF row 4");
    put(rec::kObjectUnderTest, rec::kInfoFieldSize, "Cable 30x2x0.4, pair 12");
    put(rec::kComment, rec::kCommentSize,
        "Tested after rain.\r\nThe far end was reached through the street cabinet at the corner of the market "
        "square and the station road.");
  }

  // An exported file with the closing date of the status bar, which comes
  // from the clock, replaced by "<date>".
  static std::string WithoutDate(std::string text) {
    const std::string date = MainForm->StatusBar.Panel(0)->Text;
    if (date.empty()) return text;
    for (size_t at = 0; (at = text.find(date, at)) != std::string::npos;) text.replace(at, date.size(), "<date>");
    return text;
  }
  // The export command of mode into dir + name; the options dialog, where
  // it comes, ends with OK.
  void Export(gui::MenuItem& command, const std::string& name, bool options) {
    if (options) {
      gui::test::AnswerModal([](gui::Form& form) {
        ASSERT_EQ(&form, PrintForm);
        PrintForm->OkButton.Click();
      });
    }
    gui::test::AnswerFile(dir + name);
    command.Click();
    EXPECT_EQ(gui::test::Unanswered(), 0u) << name;
  }
  static std::string Golden(const std::string& name) {
    return ReportTest::Read(std::string(VKT_REPORT_GOLDEN_DIR) + "/" + name);
  }
};

}  // namespace transfer
