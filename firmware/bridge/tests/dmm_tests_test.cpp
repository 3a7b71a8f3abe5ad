#include "firmware/bridge/dmm_tests.h"

#include "firmware/bridge/tests/bridge_fixture.h"

namespace firmware::testing {
namespace {

using DmmTest = BridgeTest;

TEST_F(DmmTest, Placeholder) {}

}  // namespace
}  // namespace firmware::testing
