// The reflectometer's screen: the readouts beside the velocity value of the
// V and V/2 forms leave it standing.
#include "firmware/bridge/reflectometer.h"

#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/tdr_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/hardware.h"

namespace firmware::testing {
namespace {

using TdrScreenTest = BridgeTest;

TEST_F(TdrScreenTest, TheVelocityValueStandsAfterStartAndStopInEveryForm) {
  InitTdrHardware();
  // With the cable's velocity flag cleared, the factor of 0.7 set below is the one that the
  // expected texts are worked out from.
  CurrentCable[current_cable::kVelocityValid] = 0;
  TdrVelocityFactor = 0.7;
  TdrRangeIndex = 3;
  TdrZoom = 4;
  TdrCursor = TdrMarker = 501;
  ComputeTdrTimeWindow();
  struct Case {
    std::uint8_t display;
    const char* value;
    std::int32_t row;
  };
  // All three texts show the same factor: 0.700 itself, 0.7 x 300 = 210.0, and half of that,
  // 105.0.
  for (const Case& c : {Case{0, "0.700", 212}, Case{1, "210.0", 200}, Case{2, "105.0", 200}}) {
    TdrVelocityDisplay = c.display;
    bool running = false, stopped = false;
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kKeyStartStop});
    // The check has to run from a host callback, because RunTdrTest() is still busy at that time.
    // A callback that never ran would leave its flag false and fail the test.
    host.At(t + 400, [&] { running = ShowsString(c.value, 278, c.row); });
    Keys(t + 500, {kKeyStartStop});
    host.At(t + 800, [&] { stopped = ShowsString(c.value, 278, c.row) && ShowsString("  501", 209, 172); });
    Keys(t + 900, {kKeyEsc});
    RunTdrTest(1);
    EXPECT_TRUE(running) << c.value;
    EXPECT_TRUE(stopped) << c.value;
  }
}

}  // namespace
}  // namespace firmware::testing
