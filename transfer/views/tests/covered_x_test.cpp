// The bridge and TDR windows on a real X server in each language: every
// control shows whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "transfer/views/tests/bridge_view_fixture.h"
#include "transfer/views/tests/covered_sweep.h"
#include "transfer/views/tests/on_x_server.h"
#include "transfer/views/tests/tdr_view_fixture.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

using BridgeLayoutXTest = OnX<BridgeViewTest>;
using TdrLayoutXTest = OnX<TdrViewTest>;

// Murray: two columns of values.
TEST_F(BridgeLayoutXTest, TheMurrayResultShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage(
                  [] {
                    NewRecord(46, 100);
                    for (int i = 0; i < 5; ++i) Value(i, 10.0f * (i + 1));
                    return Open();
                  },
                  nullptr, kXSettleMs),
              IsEmpty());
}

TEST_F(TdrLayoutXTest, TheTdrWindowShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return OpenRamp(); }, nullptr, kXSettleMs), IsEmpty());
}

}  // namespace
}  // namespace transfer
