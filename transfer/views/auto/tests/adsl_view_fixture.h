// ADSL results opened as the dispatcher opens them, on the shared
// automatic window set-up: records start from the base line of two lines
// of the record builder and are changed field by field.
#pragma once

#include "testing/record_builder/adsl_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/views/auto/adsl_views.h"
#include "transfer/views/auto/res_adsl_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {

class AdslViewTest : public AutoViewTest {
 public:
  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitAdslViews();
    record = ResultRecord{};
    testing_records::adsl::BaseLine(record.data(), record.size());
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
  }

  testing_records::RecordBuilder Change() { return testing_records::RecordBuilder(record.data(), record.size()); }

  TResAdslForm* OpenRecord() {
    CurrentRecord = record;
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResAdslForm*>(ActiveAuto()->Window) : nullptr;
  }
  static AdslResultArea& A() { return *ActiveAdslArea(); }
  static void ClickCell(TResAdslForm& form, int row, int column) {
    form.HeaderControlSectionClick(&form.HeaderRow(row - 1), form.SectionTable[row - 1][column - 1]);
  }
  static TGrAutoForm* Graph(int request) {
    return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[request].Window);
  }
  static void ShowPage(TResAdslForm& form, uint32_t page) {
    A().Page = page;
    form.ShowResultPage();
  }

  ResultRecord record{};
};

}  // namespace transfer
