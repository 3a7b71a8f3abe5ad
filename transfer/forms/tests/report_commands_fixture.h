// The program started for print and export commands, with the result
// windows of the types a test reports, and the golden files of reports:
// a test's exports with the closing date replaced. A deliberate change of
// a report writes its golden files anew from the files the test exports.
#pragma once

#include <string>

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
  // The program started with the file named on its command line.
  void StartWith(const std::string& file) {
    Start(("\"" + file + "\"").c_str());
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
