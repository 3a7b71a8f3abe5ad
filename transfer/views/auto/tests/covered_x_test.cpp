// Automatic result windows on a real X server in each language: the Tova
// window at each access level and the DSL one-pair window on each page show
// every control whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "transfer/views/auto/tests/dsl1_view_fixture.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"
#include "transfer/views/tests/covered_sweep.h"
#include "transfer/views/tests/on_x_server.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

using TovaLayoutXTest = OnX<TovaViewTest>;
using Dsl1LayoutXTest = OnX<Dsl1ViewTest>;

TEST_F(TovaLayoutXTest, EachAccessLevelShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([this] { return OpenRecord(); }, RaiseAccessLevel, kXSettleMs), IsEmpty());
}

TEST_F(Dsl1LayoutXTest, EveryPageShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open(1); }, NextPage, kXSettleMs), IsEmpty());
}

}  // namespace
}  // namespace transfer
