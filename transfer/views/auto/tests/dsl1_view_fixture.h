// DSL one-pair and voice results opened as the dispatcher opens them, on
// the shared automatic window set-up: records start from the base line of
// the record builder and are changed field by field.
#pragma once

#include <functional>
#include <string>

#include "testing/record_builder/dsl1_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/dsl1_views.h"
#include "transfer/views/auto/res_dsl1_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class Dsl1ViewTest : public AutoViewTest {
 public:
  using Change = std::function<void(testing_records::RecordBuilder&)>;

  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitDsl1Views();
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  // A base-line record of type 1 or 8, changed as given.
  static ResultRecord Record(uint8_t type, const Change& change = {}) {
    ResultRecord record{};
    testing_records::RecordBuilder b = testing_records::dsl1::BaseLine(record.data(), record.size(), type);
    if (change) change(b);
    return record;
  }

  // The record decoded and shown in a new window.
  static TResDslOnePairForm* Open(uint8_t type, const Change& change = {}) {
    CurrentRecord = Record(type, change);
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResDslOnePairForm*>(ActiveAuto()->Window) : nullptr;
  }
  // A click on section `column` (1-based) of header row `row` (1-based).
  static void Click(TResDslOnePairForm& form, int row, int column) {
    form.HeaderControlSectionClick(&form.HeaderRow(row - 1), form.SectionTable[row - 1][column - 1]);
  }
  static TGrAutoForm* Graph(int request) {
    return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[request].Window);
  }
  static std::string Verdict(TResDslOnePairForm& form, int column) { return form.SectionTable[3][column - 1]->Text(); }
};

}  // namespace transfer
