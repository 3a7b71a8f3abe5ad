// The bridge and DMM window and the TDR window in English, German and
// Russian: every control lies inside its window, none covers another and no
// caption is cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "transfer/views/tests/bridge_view_fixture.h"
#include "transfer/views/tests/covered_sweep.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

// Murray (two columns), insulation with its note, a DMM row, and the
// voltages and two wires and ground with their headings.
TEST_F(BridgeViewTest, EachKindShowsEachControlWholeInEachLanguage) {
  const struct {
    uint8_t kind, subCode;
    ResultFamily family;
  } kinds[] = {{46, 100, ResultFamily::Bridge}, {41, 100, ResultFamily::Bridge}, {62, 0, ResultFamily::Dmm},
               {40, 100, ResultFamily::Bridge}, {76, 100, ResultFamily::Bridge}};
  for (const auto& k : kinds) {
    EXPECT_THAT(CoveredInEachLanguage([&k] {
                  NewRecord(k.kind, k.subCode, k.family);
                  for (int i = 0; i < 5; ++i) Value(i, 100.0f * (i + 1));
                  MarkBits(0x02);
                  return Open();
                }),
                IsEmpty())
        << "kind " << int(k.kind);
  }
}

TEST_F(TdrViewTest, TheTdrWindowShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return OpenRamp(); }), IsEmpty());
}

}  // namespace
}  // namespace transfer
