// ADSL2+ results opened as the dispatcher opens them, on the shared
// automatic window set-up: records start from the base line of the record
// builder and are changed field by field.
#pragma once

#include "testing/record_builder/adsl2_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/adsl2_views.h"
#include "transfer/views/auto/res_adsl2_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class Adsl2ViewTest : public AutoViewTest {
 public:
  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitAdsl2Views();
    record = ResultRecord{};
    testing_records::adsl2::BaseLine(record.data(), record.size());
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  testing_records::RecordBuilder Change() { return testing_records::RecordBuilder(record.data(), record.size()); }

  // The record decoded and shown in a new window.
  TResAdsl2Form* OpenRecord() {
    CurrentRecord = record;
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResAdsl2Form*>(ActiveAuto()->Window) : nullptr;
  }

  static Adsl2ResultArea& A() { return *ActiveAdsl2Area(); }

  // A click on section `column` (1-based) of header row `row` (1-based).
  static void ClickCell(TResAdsl2Form& form, int row, int column) {
    form.HeaderControlSectionClick(&form.HeaderRow(row - 1), form.SectionTable[row - 1][column - 1]);
  }
  static TGrAutoForm* Graph(int request) {
    return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[request].Window);
  }

  ResultRecord record{};
};

}  // namespace transfer
