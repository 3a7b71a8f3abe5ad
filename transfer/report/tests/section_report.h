// A report of some dispatchers' sections only, for the tests of one result
// type's sections over its real window: the lines of the file written.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "transfer/report/print_form.h"
#include "transfer/report/report_dispatch.h"
#include "transfer/report/tests/report_fixture.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

class SectionReport {
 public:
  SectionReport() {
    InitReportSections();
    form_ = std::make_unique<TPrintForm>();
    PrintForm = form_.get();
    path_ = ::testing::TempDir() + "vkt_sections_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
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

}  // namespace transfer
