// The test of the DSL sections over their view test: the type's report
// windows registered, CSV with ';' and ',', a short report, the curtain's
// raisings ('+') and lowerings ('-') in order, and a fresh report for
// every test.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/settings_values.h"
#include "transfer/report/tests/section_report.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

template <typename ViewTest, void (*RegisterWindows)()>
class DslSectionsTest : public ViewTest {
 public:
  using Lines = std::vector<std::string>;

  void SetUp() override {
    ViewTest::SetUp();
    report = std::make_unique<SectionReport>();
    RegisterWindows();
    common::CsvDecimalSymbol = ',';
    common::CsvListSeparator = ';';
    common::LongResultOption = 0;
    ViewHooks.ShowCurtain = [](int) { curtain.push_back('+'); };
    Shell.HideCurtain = [] { curtain.push_back('-'); };
    curtain.clear();
  }
  void TearDown() override {
    report.reset();
    ResetAutoVerdictReaders();
    common::LongResultOption = 0;
    ViewTest::TearDown();
  }
  Lines Csv(std::initializer_list<ReportDispatcher> d = {ReportDispatcher::Results}) {
    return report->Lines(kOutputCsv, d);
  }
  Lines Txt(std::initializer_list<ReportDispatcher> d = {ReportDispatcher::Results}) {
    return report->Lines(kOutputTxt, d);
  }
  // The pictures the graph dispatcher puts into the report.
  size_t Pictures() {
    autoCalls.output.clear();
    report->Lines(kOutputPdf, {ReportDispatcher::Graphs});
    return autoCalls.output.size();
  }

  static inline std::string curtain;
  std::unique_ptr<SectionReport> report;
};

}  // namespace transfer
