// DSL two-pair results opened as the dispatcher opens them, on the shared
// automatic window set-up: records start from the base line of the record
// builder and are changed field by field.
#pragma once

#include <functional>
#include <string>

#include "testing/record_builder/dsl2_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/dsl2_views.h"
#include "transfer/views/auto/res_dsl2_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class Dsl2ViewTest : public AutoViewTest {
 public:
  using Change = std::function<void(testing_records::RecordBuilder&)>;

  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitDsl2Views();
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  static ResultRecord Record(const Change& change = {}) {
    ResultRecord record{};
    testing_records::RecordBuilder b = testing_records::dsl2::BaseLine(record.data(), record.size());
    if (change) change(b);
    return record;
  }

  // The record decoded and shown in a new window.
  static TResDsl2Form* Open(const Change& change = {}) {
    CurrentRecord = Record(change);
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResDsl2Form*>(ActiveAuto()->Window) : nullptr;
  }
  // A click on section `column` (1-based) of header row `row` (1-based).
  static void Click(TResDsl2Form& form, int row, int column) {
    form.HeaderControlSectionClick(&form.HeaderRow(row - 1), form.SectionTable[row - 1][column - 1]);
  }
  static std::string Verdict(TResDsl2Form& form, int column) { return form.SectionTable[3][column - 1]->Text(); }
};

}  // namespace transfer
