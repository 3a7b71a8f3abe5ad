// The screens that stand before Start, or watch the far end, wait in the
// host: the firmware runs about once per event (a key, the 50-ms tick, the
// second) instead of at every step of the clock, while a running
// measurement keeps its own pace.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "firmware/core/panel_keys.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

class IdleScreensTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
  }
  // The pumps from 1 s to 10 s after the keys, with the screen left at 10.5 s.
  std::uint64_t PumpsWhileStanding(void (*run)(), std::vector<std::uint8_t> keys) {
    const std::uint64_t t = host.NowMs();
    std::uint64_t at = t + 200;
    for (const std::uint8_t key : keys) host.ClickKey(at += 300, PanelKeyOf(key));
    std::uint64_t from = 0, to = 0;
    host.At(at + 1000, [&] { from = host.pumps(); });
    host.At(at + 10000, [&] { to = host.pumps(); });
    // A second Esc for a screen that asks or leaves in two steps; one it
    // does not need goes nowhere.
    host.ClickKey(at + 10500, PanelKeyOf(kKeyEsc));
    host.ClickKey(at + 11000, PanelKeyOf(kKeyEsc));
    run();
    host.RunFor(static_cast<std::uint32_t>(at + 11100 - host.NowMs()));
    ClearKeyRing();
    return to - from;
  }
};

void SingleTest() { RunSingleTest(); }

// A screen that polled would pump at every 1-ms step: 9000 times in 9 s.
// Waiting, it pumps a few times per event: the 180 ticks and 9 seconds.
constexpr std::uint64_t kWaitingPumps = 1000;

TEST_F(IdleScreensTest, ScreensBeforeStartAndTheFarEndWatchesWaitInTheHost) {
  struct Case {
    const char* name;
    std::uint8_t code;
    void (*run)();
    std::vector<std::uint8_t> keys;
  };
  const Case cases[] = {
      {"RECEIVING", kCodeReceiving, SingleTest, {}},
      {"INSERTION LOSS, swept", kCodeLoss, SingleTest, {kKeyF6}},
      {"NOISE LEVEL", kCodeNoise, SingleTest, {}},
      {"NOISE SPECTRUM", kCodeNoise, SingleTest, {kKeyF6}},
      {"SPECTRUM ANALYZER", 0, RunSpectrumAnalyzer, {}},
      {"TRANSMITTING", 0, RunTransmitting, {}},
      {"MICRO INTERRUPTIONS", 0, RunMicroInterruptions, {}},
      {"QUICK XTALK", 0, RunQuickXtalk, {}},
      {"TOVA MEASUREMENT", 0, RunTovaMeasurement, {}},
      {"SLAVE MODE, waiting for the master", 0, RunSlaveMode, {}},
  };
  for (const Case& c : cases) {
    if (c.code != 0) CurrentTestCode = c.code;
    EXPECT_LT(PumpsWhileStanding(c.run, c.keys), kWaitingPumps) << c.name;
  }
}

TEST_F(IdleScreensTest, AMeasurementThatRunsKeepsItsPace) {
  CurrentTestCode = kCodeReceiving;
  EXPECT_GT(PumpsWhileStanding(SingleTest, {kKeyStartStop}), 5 * kWaitingPumps) << "the level is read again and again";
}

}  // namespace
}  // namespace firmware::testing
