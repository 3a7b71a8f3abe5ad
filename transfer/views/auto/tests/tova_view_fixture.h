// Tova results opened as the dispatcher opens them, on the shared automatic
// window set-up, with a codes file of the test's own in the program
// directory and the access query answered by typing into it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "common/bounded_text.h"
#include "common/program_dir.h"
#include "testing/record_builder/tova_record.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/views/auto/password_form.h"
#include "transfer/views/auto/res_tova_form.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"
#include "transfer/views/auto/tova_views.h"

namespace transfer {

class TovaViewTest : public AutoViewTest {
 public:
  static constexpr const char* kLevel1Code = "4711";
  static constexpr const char* kLevel2Code = "KLMNOP";

  void SetUp() override {
    AutoViewTest::SetUp();
    ResetResultDispatch();
    InitTovaViews();
    std::string pattern = ::testing::TempDir() + "vkt_tova_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
    common::CopyText(common::ProgramDir, dir_.c_str());
    transfer_test::WriteTovaCodesFile(dir_, {transfer_test::TovaCodeLine(1, "pepper", kLevel1Code),
                                             transfer_test::TovaCodeLine(2, "salt", kLevel2Code)});
    Base(13);
  }
  void TearDown() override {
    AutoViewTest::TearDown();
    ResetResultDispatch();
    std::filesystem::remove_all(dir_);
  }

  testing_records::RecordBuilder Base(uint8_t type) {
    record = ResultRecord{};
    return testing_records::tova::BaseLine(record.data(), record.size(), type);
  }
  testing_records::RecordBuilder Change() { return testing_records::RecordBuilder(record.data(), record.size()); }

  // The record decoded and shown in a new window.
  TResTovaForm* OpenRecord() {
    CurrentRecord = record;
    OpenResultRecord();
    return ActiveAuto() ? dynamic_cast<TResTovaForm*>(ActiveAuto()->Window) : nullptr;
  }

  // The access query as a user answers it: each entry typed and Ok pressed
  // while the dialog stays; Cancel when cancel is set.
  static void AnswerCodes(std::vector<std::string> entries, bool cancel = false) {
    for (const std::string& entry : entries) {
      gui::test::AnswerModal([entry](gui::Form&) {
        PasswordForm->Edit.TypeText(entry);
        PasswordForm->OkButton.Click();
      });
    }
    if (cancel) gui::test::AnswerModal([](gui::Form&) { PasswordForm->PressKey(gui::VK_ESCAPE); });
  }

  // The next access level, its code typed after a click on Password; false
  // at level 2 or when the level stays.
  static bool RaiseAccessLevel(gui::Form& form) {
    const int level = T().AccessLevel;
    if (level == 2) return false;
    AnswerCodes({level == 0 ? kLevel1Code : kLevel2Code});
    dynamic_cast<TResTovaForm&>(form).PwButton.Click();
    return T().AccessLevel == level + 1;
  }

  static TovaResultArea& T() { return *ActiveTovaArea(); }
  static void ClickCell(TResTovaForm& form, int row, int column) {
    form.HeaderControlSectionClick(&form.HeaderRow(row - 1), form.SectionTable[row - 1][column - 1]);
  }
  static TGrAutoForm* Graph(int request) {
    return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[request].Window);
  }

  ResultRecord record{};
  std::string dir_;
};

}  // namespace transfer
