// The single-test result windows in English, German and Russian: every
// control lies inside its window, none covers another and no caption is
// cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "single_view_fixture.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"
#include "transfer/views/single/res_sweep_form.h"
#include "transfer/views/tests/covered_sweep.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

TEST_F(SingleViewTest, OneFrequencyResultsShowEachControlWholeInEachLanguage) {
  // Receiving (one row), impedance (two rows) and impulse noise (six rows).
  for (uint8_t code : {10, 18, 21}) {
    SingleRecord r = Record(code);
    r.Value(0, 1200);
    EXPECT_THAT(CoveredInEachLanguage([&r] { return Open(r); }), IsEmpty()) << "code " << int(code);
  }
}

TEST_F(SingleViewTest, SweepAndGroupDelayShowEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open<TResSweepForm>(SweepLossRecord()); }), IsEmpty());
  EXPECT_THAT(CoveredInEachLanguage([] { return Open<TResGroupForm>(GroupDelayRecord()); }), IsEmpty());
}

// The summary as opened, then the list.
TEST_F(SingleViewTest, MicroInterruptionShowsEachControlWholeInBothViewsInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open<TResBreakForm>(BreakRecord()); },
                                    [](gui::Form& form) {
                                      auto& breaks = dynamic_cast<TResBreakForm&>(form);
                                      if (!breaks.ListButton.Visible() || !breaks.ListButton.Enabled()) return false;
                                      breaks.ListButton.Click();
                                      return true;
                                    }),
              IsEmpty());
}

}  // namespace
}  // namespace transfer
