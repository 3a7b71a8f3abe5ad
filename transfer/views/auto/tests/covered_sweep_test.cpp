// Every automatic result window in English, German and Russian: on each
// page, and for Tova at each access level, every control lies inside the
// window, none covers another and no caption is cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "transfer/views/auto/tests/adsl2_view_fixture.h"
#include "transfer/views/auto/tests/adsl_view_fixture.h"
#include "transfer/views/auto/tests/dsl1_view_fixture.h"
#include "transfer/views/auto/tests/dsl2_view_fixture.h"
#include "transfer/views/auto/tests/free_view_fixture.h"
#include "transfer/views/auto/tests/small_auto_view_fixture.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"
#include "transfer/views/auto/res_cal_form.h"
#include "transfer/views/auto/res_modem_form.h"
#include "transfer/views/auto/res_quick_form.h"
#include "transfer/views/auto/tests/uk_view_fixture.h"
#include "transfer/views/tests/covered_sweep.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

TEST_F(AdslViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([this] { return OpenRecord(); }, NextPage), IsEmpty());
}

TEST_F(Adsl2ViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([this] { return OpenRecord(); }, NextPage), IsEmpty());
}

// DSL one pair (type 1) and voice (type 8).
TEST_F(Dsl1ViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  for (uint8_t type : {1, 8}) {
    EXPECT_THAT(CoveredInEachLanguage([type] { return Open(type); }, NextPage), IsEmpty()) << "type " << int(type);
  }
}

TEST_F(Dsl2ViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open(); }, NextPage), IsEmpty());
}

TEST_F(FreeViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open(); }, NextPage), IsEmpty());
}

TEST_F(UkViewTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([this] { return OpenRecord(); }, NextPage), IsEmpty());
}

// Level 0 as opened, then level 1 and level 2 by their codes.
TEST_F(TovaViewTest, EachAccessLevelShowsEachControlWholeInEachLanguage) {
  for (uint8_t type : {13, 14}) {
    Base(type);
    EXPECT_THAT(CoveredInEachLanguage([this] { return OpenRecord(); }, RaiseAccessLevel), IsEmpty())
        << "type " << int(type);
  }
}

// Calibration in adjust and check mode, a quick test with both crosstalk
// groups, a modem test.
TEST_F(SmallAutoViewTest, EachWindowShowsEachControlWholeInEachLanguage) {
  const std::function<gui::Form*()> openers[] = {
      [] {
        testing_records::RecordBuilder b = NewRecord(AutoTestType::Calibration);
        CalBlock(b, 0);
        return OpenCurrent<TResCalForm>();
      },
      [] {
        testing_records::RecordBuilder b = NewRecord(AutoTestType::Calibration);
        CalBlock(b, 1);
        return OpenCurrent<TResCalForm>();
      },
      [] {
        testing_records::RecordBuilder b = NewRecord(AutoTestType::Quick);
        QuickValues(b, true, true);
        return OpenCurrent<TResQuickForm>();
      },
      [] {
        testing_records::RecordBuilder b = NewRecord(AutoTestType::Modem);
        ModemRecord(b);
        return OpenCurrent<TResModemForm>();
      },
  };
  for (const auto& open : openers) EXPECT_THAT(CoveredInEachLanguage(open, NextPage), IsEmpty());
}

}  // namespace
}  // namespace transfer
