/*
 * Puts unusable values into the shared settings, runs CheckSingleTestSettings and checks what each
 * is replaced by, then tests the impedance and level arithmetic on its own. The settings are
 * globals that keep their values between calls, so each case sets what it depends on before the
 * check. Some results depend on others already corrected, such as the reflectometer's cursor on
 * its zoom.
 */
#include "firmware/xdsl/single_test_settings.h"

#include <gtest/gtest.h>

#include "firmware/bridge/reflectometer.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/power_on.h"
#include "firmware/headless/headless_host.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_values.h"

namespace firmware::testing {
namespace {

class SingleTestSettingsTest : public ::testing::Test {
 protected:
  // The host is a member and so exists before SetUp runs, which gives InitFirmware a host to work
  // on.
  void SetUp() override { InitFirmware(); }
  headless::HeadlessHost host;
};

TEST_F(SingleTestSettingsTest, PowerOnCheckReplacesWhatTheTestsCannotUse) {
  struct Case {
    std::int32_t durationIndex;
    std::int16_t transmitRange, sweepRange;
    std::int32_t expectedDuration;
    std::int16_t expectedTransmit, expectedSweep;
  };
  // An index of 4 already falls back to 0, although the editor can select up to 10; 3 is kept.
  // Ranges the check does not keep become 6.
  const Case cases[] = {
      {3, 5, 4, 3, 5, 4},     {4, 7, 7, 0, 6, 6},   {10, 8, 9, 0, 6, 6},
      {-1, 10, -1, 0, 6, 6},  {11, 9, 8, 0, 6, 6},  {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    NoiseDurationIndex = c.durationIndex;
    TransmitRange = c.transmitRange;
    SweepRange = c.sweepRange;
    SweepImpedanceIndex = 3;
    CheckSingleTestSettings();
    EXPECT_EQ(NoiseDurationIndex, c.expectedDuration) << c.durationIndex;
    EXPECT_EQ(TransmitRange, c.expectedTransmit) << c.transmitRange;
    EXPECT_EQ(SweepRange, c.expectedSweep) << c.sweepRange;
    // Replacing the sweep range also sets its impedance to 1, as the old one belonged to the old
    // range. A range that is kept, such as 4, leaves the 3 alone.
    EXPECT_EQ(SweepImpedanceIndex, c.sweepRange == c.expectedSweep ? 3 : 1) << c.sweepRange;
  }
}

TEST_F(SingleTestSettingsTest, PowerOnCheckBringsFrequenciesLevelsAndIndexesIntoRange) {
  struct Case {
    std::uint8_t voice;
    std::int32_t frequency, expected;
  };
  // Bandwidth 2200 kHz: the xDSL band ends at 22000 units of 100 Hz.
  for (const Case c : {Case{0, 22001, 2500}, Case{0, 1, 2500}, Case{0, 1234, 1230}, Case{0, 99, 99},
                       Case{1, 4001, 1000}, Case{1, 199, 1000}, Case{1, 3400, 3400}}) {
    VoiceBandMode = c.voice;
    SingleFrequency = c.frequency;
    CheckSingleTestSettings();
    // Out of range means a fixed start value, 2500 in the xDSL band and 1000 in the voice band,
    // not the nearest limit. Within range, 1234 is cut to 1230 but 99 stays as it is.
    EXPECT_EQ(SingleFrequency, c.expected) << c.frequency;
    EXPECT_EQ(TxFrequency, c.expected);
    EXPECT_EQ(RxFrequency, c.expected);
  }
  TransmitLevel = -155;
  ImpulseThreshold = -7000;
  ImpedanceIndex = 9;
  NoiseFilterIndex = 9;
  SpectrumSpan = 5;
  SpectrumDensity = 1;
  LevelUnitSetting = 2;
  SingleLine = 1;
  CheckSingleTestSettings();
  // A value off its step is moved to it, -155 to -150 and below -1234 to -1230, while a threshold
  // outside its range goes to -3000 rather than to the limit.
  EXPECT_EQ(TransmitLevel, -150);
  EXPECT_EQ(ImpulseThreshold, -3000);
  EXPECT_EQ(ImpedanceIndex, 0) << "the runner fits it to the band";
  EXPECT_EQ(NoiseFilterIndex, 0);
  EXPECT_EQ(SpectrumSpan, 3);
  EXPECT_EQ(SpectrumDensity, 0);
  EXPECT_EQ(LevelUnitSetting, 0);
  EXPECT_EQ(SingleLine, 0);
  ImpulseThreshold = -1234;
  CheckSingleTestSettings();
  EXPECT_EQ(ImpulseThreshold, -1230);
}

TEST_F(SingleTestSettingsTest, PowerOnCheckSetsTheReflectometerUp) {
  TdrVelocityFactor = 1.5;
  TdrZoom = 3;
  TdrRangeIndex = 9;
  TdrGain = 13;
  TdrPulseIndex = 7;
  TdrWindowStart = 10;
  CheckSingleTestSettings();
  EXPECT_EQ(TdrVelocityDisplay, 2);
  EXPECT_DOUBLE_EQ(TdrVelocityFactor, 0.7);
  EXPECT_EQ(TdrZoom, 4);
  EXPECT_EQ(TdrRangeIndex, 0);
  EXPECT_EQ(TdrGain, 0);
  EXPECT_EQ(TdrPulseIndex, 8) << "100 m takes 25 ns, 50 ns or 10 ns";
  // 200 m at 0.7 times the speed of light, 0.21 m per ns, take 952.4 ns.
  EXPECT_EQ(TdrTimeWindow, 952) << "100 m at 0.7 there and back";
  EXPECT_EQ(TdrTraceLength, kTdrSamples);
  // Uses the corrected zoom: 4 * 125 + 10 + 1 = 511, where the 3 set above would give 386.
  EXPECT_EQ(TdrCursor, 4 * 125 + 10 + 1);
  EXPECT_EQ(TdrMarker, TdrCursor);
  EXPECT_EQ(TdrRunState, 1);
}

TEST_F(SingleTestSettingsTest, ImpedanceArithmetic) {
  // The correction is 10 * log10(600 / Z) in hundredths of a dB with the rest cut off: 120 ohm
  // gives 6.9897 dB and so 698, not 699.
  const std::int16_t corrections[] = {778, 698, 647, 602, 0};
  for (int choice = 0; choice < 5; ++choice) EXPECT_EQ(ImpedanceCorrection(choice), corrections[choice]) << choice;
  UserImpedance = 0;
  EXPECT_EQ(ImpedanceFactor(5), 1.0) << "a user impedance of 0 divides nothing";
  UserImpedance = 150;
  EXPECT_EQ(ImpedanceCorrection(5), 602);
  ImpedanceIndex = 4;
  EXPECT_NEAR(LevelToMillivolts(0), 775.0, 1e-9);
  EXPECT_EQ(MillivoltsToLevel(775.0), 0);
  // Voltages below 0.001 mV count as 0.001 mV, which keeps the logarithm away from 0.
  EXPECT_EQ(MillivoltsToLevel(0.0001), MillivoltsToLevel(0.001));
}

}  // namespace
}  // namespace firmware::testing
