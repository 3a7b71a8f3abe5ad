// A report of some dispatchers' sections only, for the tests of one result
// type's sections over its real window: the lines of the file written.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "common/tests/temp_dir.h"
#include "common/settings_values.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/report_windows.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

class SectionReport {
 public:
  SectionReport() {
    InitReportSections();
    form_ = std::make_unique<TPrintForm>();
    PrintForm = form_.get();
    path_ = common_test::ScratchPath("vkt_sections_");
  }
  ~SectionReport() { PrintForm = nullptr; }
  SectionReport(const SectionReport&) = delete;
  SectionReport& operator=(const SectionReport&) = delete;

  // The dispatchers in order into the output of mode, with the CSV decimal
  // conversion on as the report driver has it for them.
  std::vector<std::string> Lines(uint16_t mode, std::initializer_list<ReportDispatcher> dispatchers) {
    return Lines(mode, [dispatchers](TPrintForm& form) {
      for (ReportDispatcher d : dispatchers) RunDispatcher(form, d);
    });
  }
  // The same for section writers called directly.
  std::vector<std::string> Lines(uint16_t mode, const std::function<void(TPrintForm&)>& write) {
    OutputMode = mode;
    EXPECT_TRUE(form_->Engine.BeginDocument(path_.c_str()));
    form_->Engine.CsvDecimalConvert = 1;
    write(*form_);
    form_->Engine.EndDocument();
    return ReportLines(ReportTest::Read(path_));
  }
  TPrintForm& Form() { return *form_; }

 private:
  std::unique_ptr<TPrintForm> form_;
  std::string path_;
};

// The test of a result type's sections over its view test: the type's
// report readers registered alone, CSV with ';' and '.', a short report
// with graphs, a fresh report for every test, and the graph requests of
// the active slot whose windows printed into the report, in order.
template <typename ViewTest, void (*RegisterReport)()>
class SectionReportTest : public ViewTest {
 public:
  void SetUp() override {
    ViewTest::SetUp();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    RegisterReport();
    common::CsvListSeparator = ';';
    common::CsvDecimalSymbol = '.';
    common::LongResultOption = 0;
    common::GraphicsOption = 1;
    report.emplace();
    printed_.clear();
    ViewHooks.OutputWindowImage = [](gui::Form* graph) {
      for (int g = 0; g < kGraphRequestsPerSlot; ++g) {
        if (ActiveAuto()->GraphRequests[g].Window == dynamic_cast<ResultWindow*>(graph)) printed_.push_back(g);
      }
    };
  }
  void TearDown() override {
    report.reset();
    ViewTest::TearDown();
    ResetReportWindows();
    ResetAutoVerdictReaders();
    common::LongResultOption = 0;
  }

  std::vector<std::string> Csv(std::initializer_list<ReportDispatcher> d) { return report->Lines(kOutputCsv, d); }
  std::vector<std::string> Txt(std::initializer_list<ReportDispatcher> d) { return report->Lines(kOutputTxt, d); }

  static std::vector<int>& PrintedGraphs() { return printed_; }

  std::optional<SectionReport> report;

 private:
  static inline std::vector<int> printed_;
};

}  // namespace transfer
