// Free-test results opened as the dispatcher opens them, on the shared
// automatic window set-up: records start from the base line of the record
// builder and are changed field by field.
#pragma once

#include <functional>

#include "testing/record_builder/free_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/free_views.h"
#include "transfer/views/auto/res_free_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class FreeViewTest : public AutoViewTest {
 public:
  using Change = std::function<void(testing_records::RecordBuilder&)>;

  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitFreeViews();
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  static ResultRecord Record(const Change& change = {}) {
    ResultRecord record{};
    testing_records::RecordBuilder b = testing_records::free_test::BaseLine(record.data(), record.size());
    if (change) change(b);
    return record;
  }

  // The record decoded and shown in a new window.
  static TResFreeForm* Open(const Change& change = {}) {
    CurrentRecord = Record(change);
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResFreeForm*>(ActiveAuto()->Window) : nullptr;
  }
  // A click of the user on section `column` (1-based) of header row 2: a
  // section that does not allow clicks swallows it.
  static void ClickGraphCell(TResFreeForm& form, int column) {
    form.HeaderControl2.ClickSection(form.SectionTable[1][column - 1]);
  }
};

}  // namespace transfer
