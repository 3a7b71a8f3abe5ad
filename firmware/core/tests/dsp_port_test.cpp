/*
 * Runs the DSP port against the simulated processor and checks the synthetic reflectometer trace.
 * A command goes from DspCommandBlock through DspSendCommand, and the answer appears in registers
 * from 384 on, where 384 is the ready word. DspPollResult copies a ready answer into
 * DspResultBlock, clears the ready word and switches the LED off, so one answer is delivered once.
 * Tests that read registers directly bypass that last step. The relay test checks an output image
 * instead.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "firmware/core/reflectometer_trace.h"
#include "firmware/core/tests/core_test_fixture.h"
#include "firmware/headless/dsp_command_log.h"

namespace firmware::testing {
namespace {

using DspPortTest = CoreTest;

// Collects registers 386 to 394, the nine levels that follow the ready word and register 385.
std::array<std::int32_t, 9> Levels() {
  std::array<std::int32_t, 9> levels{};
  for (int i = 0; i < 9; ++i) levels[i] = DspReadRegister(386 + i);
  return levels;
}

void Send(std::int32_t command, bool ledOn = false) {
  DspCommandBlock.command = command;
  DspSendCommand(ledOn);
}

TEST_F(DspPortTest, ConstantLevelCommandAnswersAndLaterWriteRecomputesFromZero) {
  Send(kDspReceiveLevelMid);
  EXPECT_EQ(DspReadRegister(384), 1);
  EXPECT_EQ(DspReadRegister(385), 0);
  EXPECT_EQ(DspReadRegister(256), 0);
  EXPECT_EQ(DspLastCommand, kDspReceiveLevelMid);
  // Level i is a base minus 100 * (i + 1). The command gives a base of 66, hence -34; the register
  // write below recomputes from base 0, hence -100.
  EXPECT_EQ(Levels(), (std::array<std::int32_t, 9>{-34, -134, -234, -334, -434, -534, -634, -734, -834}));

  DspWriteRegister(259, 1000);
  EXPECT_EQ(Levels(), (std::array<std::int32_t, 9>{-100, -200, -300, -400, -500, -600, -700, -800, -900}));
  EXPECT_EQ(DspReadRegister(384), 1) << "the ready word stays until it is consumed";
}

TEST_F(DspPortTest, RandomLevelsStayInTheirRanges) {
  // The levels are random, so the ranges are tried 50 times.
  for (int i = 0; i < 50; ++i) {
    Send(kDspReceiveLevelHigh);
    // Adding 100 to the first level undoes its offset and gives back the base.
    const std::int32_t base = DspReadRegister(386) + 100;
    EXPECT_GE(base, -10032);
    EXPECT_LE(base, -10000);
    Send(kDspTransmissionMid);
    const std::int32_t loss = DspReadRegister(386) + 100;
    EXPECT_GE(loss, -4095);
    EXPECT_LE(loss, 0);
  }
}

TEST_F(DspPortTest, ProcessorMemoryHoldsTheTraceOnlyAfterAnAcquisition) {
  Send(kDspTdrAcquire);
  EXPECT_EQ(DspReadRegister(395), kDspMemoryBase);
  // Addresses from 0x1000 on index the trace: 0x13E8 is sample 1000 and 0x13EA the last one, 1002.
  EXPECT_EQ(DspReadRegister(0x1000), -5);
  EXPECT_EQ(DspReadRegister(0x1000 + 10), 2000);
  EXPECT_EQ(DspReadRegister(0x13E8), -11);
  EXPECT_EQ(DspReadRegister(0x13EA), 0);
  // Addresses taken from a result word may point past the trace.
  EXPECT_EQ(DspReadRegister(0x13EB), 0);
  EXPECT_EQ(DspReadRegister(0x7FFFFFFF), 0);

  // Another command takes the trace out of memory again, so the same address reads 0.
  Send(kDspReadXdslCalibration);
  EXPECT_EQ(DspReadRegister(0x1000), 0);
  EXPECT_EQ(DspReadRegister(-1), 0);
}

TEST_F(DspPortTest, TimedNoiseCountsUpToTheMeasuringTime) {
  DspCommandBlock.time = 3;
  Send(kDspNoiseLevel);  // NoiseDurationIndex 0: 1 s
  // Looks into the register array itself, because reading the ready word through DspReadRegister
  // moves the simulated time on.
  EXPECT_EQ(DspResultRegisters[387 - 384], 1);
  std::vector<std::int32_t> ready, elapsed;
  for (int i = 0; i < 4; ++i) {
    ready.push_back(DspReadRegister(384));
    elapsed.push_back(DspResultRegisters[387 - 384]);
  }
  // The count reaches 3 on the second read and stops; one more read still reports ready before the
  // word drops to 0.
  EXPECT_EQ(ready, (std::vector<std::int32_t>{1, 1, 1, 0}));
  EXPECT_EQ(elapsed, (std::vector<std::int32_t>{2, 3, 3, 3}));
  const std::int32_t level = DspReadRegister(385);
  EXPECT_GE(level, -8000);
  EXPECT_LT(level, -7000);
}

TEST_F(DspPortTest, PollCopiesTheResultOnceAndSwitchesTheLedOff) {
  // Without an answer the poll returns false and leaves the result block alone.
  EXPECT_FALSE(DspPollResult());
  EXPECT_EQ(DspResultBlock.rxlevel[1], 0);

  Send(kDspReceiveLevelMid, true);
  EXPECT_TRUE(MeasLedOn());
  ASSERT_TRUE(DspPollResult());
  EXPECT_EQ(DspResultBlock.res, 1);
  // The copy keeps the register order: res is 384, rxlevel[0] is 385 and rxlevel[9] is 394.
  EXPECT_EQ(DspResultBlock.rxlevel[0], 0);
  EXPECT_EQ(DspResultBlock.rxlevel[1], -34);
  EXPECT_EQ(DspResultBlock.rxlevel[9], -834);
  EXPECT_FALSE(MeasLedOn());
  EXPECT_EQ(DspReadRegister(384), 0);
  EXPECT_FALSE(DspPollResult());
}

TEST_F(DspPortTest, SendingWithoutLedLeavesItAsItWas) {
  LedPortImage = 0x04;
  Send(kDspLineSetup, false);
  EXPECT_TRUE(MeasLedOn());
  LedPortImage = 0;
  Send(kDspLineSetup, false);
  EXPECT_FALSE(MeasLedOn());
}

TEST_F(DspPortTest, StopSendsItsCommandAndDiscardsALateResult) {
  Send(kDspReceiveLevelMid, true);
  ASSERT_TRUE(DspPollResult());
  // Plays a result that arrives after the last poll; DspStop has to clear it, or the next poll
  // would take it for its own.
  DspWriteRegister(384, 1);
  DspStop();
  EXPECT_EQ(DspLastCommand, kDspStopCommand);
  EXPECT_EQ(DspReadRegister(384), 0);
  EXPECT_FALSE(MeasLedOn());
}

TEST_F(DspPortTest, ParametersGoOutInOrderBeforeTheCommand) {
  headless::DspCommandLog log;
  DspCommandBlock.txfreq = 11;
  DspCommandBlock.termination = 16;
  DspCommandBlock.parameter17 = 1;
  Send(kDspHookState);
  DspStop();
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].command, kDspHookState);
  // A parameter's place in the log is its number less one, so parameter17 is found at index 16.
  EXPECT_EQ(log.entries()[0].parameters[0], 11);
  EXPECT_EQ(log.entries()[0].parameters[15], 16);
  EXPECT_EQ(log.entries()[0].parameters[16], 1);
  EXPECT_EQ(log.entries()[1].command, kDspStopCommand);
}

TEST_F(DspPortTest, PowerRelayModes) {
  struct Case {
    std::vector<int> modes;
    std::uint8_t image;
  };
  // Modes build on one another: mode 1 gives 0x01, and mode 2 adds 0x02 and 0x08, making 0x0B.
  // Mode 8 takes bit 0x08 away again, so 2 then 8 leaves 0x02.
  const Case cases[] = {
      {{1}, 0x01},
      {{1, 2}, 0x0B},      // transmitter and receiver on, -10 V off
      {{3}, 0x03},
      {{4}, 0x0C},
      {{2, 8}, 0x02},
      {{3, 4, 0}, 0x08},   // all supplies off, -10 V off
      {{1, 7}, 0x08},      // any other mode switches off too
  };
  for (const Case& c : cases) {
    // Cleared so that no bits carry over from the case before.
    PowerRelayImage = 0;
    for (int mode : c.modes) SetPowerRelays(mode);
    EXPECT_EQ(PowerRelayImage, c.image) << "after " << c.modes.size() << " modes ending " << c.modes.back();
  }
}

}  // namespace
}  // namespace firmware::testing

namespace firmware::testing {
namespace {

// Follows the shape along the samples: a rise to 2000, a swing to -2000, a decay towards 0, a dip
// near -300 between 200 and 250, a peak near 160 between 500 and 600, and a small negative tail
// ending in two zeros.
TEST(ReflectometerTraceTest, HasThePulseReflectionsAndTail) {
  const ReflectometerTraceData& trace = ReflectometerTrace();
  EXPECT_EQ(std::vector<std::int32_t>(trace.begin(), trace.begin() + 7),
            (std::vector<std::int32_t>{-5, 1021, 1363, 1534, 1636, 1705, 1753}));
  EXPECT_EQ(trace[21], 2000);
  EXPECT_EQ(trace[22], 1462);
  EXPECT_EQ(trace[27], -1463);
  EXPECT_EQ(trace[28], -2000);
  EXPECT_GT(trace[100], -30);
  EXPECT_LE(trace[100], 0);
  const auto dip = *std::min_element(trace.begin() + 200, trace.begin() + 251);
  EXPECT_NEAR(dip, -300, 5);
  const auto peak = *std::max_element(trace.begin() + 500, trace.begin() + 601);
  EXPECT_NEAR(peak, 160, 5);
  EXPECT_EQ(*std::min_element(trace.begin() + 650, trace.end()), -16);
  EXPECT_EQ(std::vector<std::int32_t>(trace.end() - 5, trace.end()), (std::vector<std::int32_t>{-14, -14, -11, 0, 0}));
}

}  // namespace
}  // namespace firmware::testing
