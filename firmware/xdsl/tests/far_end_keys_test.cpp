/*
 * Checks the tests that work with a far-end unit: the command block prepared for it, the DSP
 * commands sent locally, and the screens and stored results that follow. The set-up tests call a
 * function and read LinkCommandBlock and LinkResultArea directly. The screen tests schedule keys
 * and probes on the simulated clock before entering the blocking key handler, then assert on what
 * the probes noted. The transmit mask tests write global parameters first, because the mask and
 * the parameter pages read their limits from there.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/auto_parameter_pages.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/link_measurement_setups.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/quick_xtalk.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/transmit_mask.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

std::int32_t Word(int w) { return LinkCommandBlock.word[w]; }
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }

class FarEndKeysTest : public FirmwareScreenTest {
 protected:
  // Collects drawn text for the whole test, so a test that runs a screen more than once has to
  // clear it between rounds.
  headless::TextLog log;
};

TEST_F(FarEndKeysTest, LevelMeasurementKindsSetCircuitsCommandsAndId) {
  // Side 1 exchanges the two ends. Kind 1 goes from commands 2822 and 2819 with id 4 to 2819 and
  // 2822 with id 3. Kinds 3, 4, 5 and 7 command one end and leave the other's command at 0, with
  // id 1 for the master and 2 for the slave.
  struct Case {
    int kind;
    std::int32_t frequency, line, side, impedance;
    std::int32_t masterCirc, slaveCirc, txset, masterCmd, slaveCmd, id, txlevel;
  } const cases[] = {
      {1, 400, 0, 0, 2, 0, 2, 8715, 2822, 2819, 4, 600},
      {1, 400, 1, 1, 2, 3, 1, 8715, 2819, 2822, 3, 600},
      {2, 2000, 1, 0, 2, 1, 2, 8714, 2820, 2819, 4, 600},
      {3, 400, 1, 0, 2, 4, 0, 8715, 2823, 0, 1, 600},
      {3, 400, 1, 1, 2, 0, 4, 8715, 0, 2823, 2, 600},
      {4, 50, 0, 0, 4, 0, 0, 0, 2824, 0, 1, 0},
      {5, 50, 1, 1, 2, 0, 9, 8717, 0, 2825, 2, 0},
      {7, 1001, 0, 0, 1, 10, 0, 8714, 2821, 0, 1, -600},
  };
  for (const Case& c : cases) {
    const std::int32_t r = SetupLinkLevelMeasurement(c.kind, c.frequency, c.line, c.side, c.impedance);
    const std::vector<std::int32_t> got = {Word(link_word::kMasterCirc), Word(link_word::kSlaveCirc),
                                           Word(link_word::kTxSetCmd),   Word(link_word::kMasterCmd),
                                           Word(link_word::kSlaveCmd),   Word(link_word::kId),
                                           Word(link_word::kTxLevel),    Word(link_word::kMasterImp)};
    EXPECT_EQ(got, (std::vector<std::int32_t>{c.masterCirc, c.slaveCirc, c.txset, c.masterCmd, c.slaveCmd, c.id,
                                              c.txlevel, c.impedance}))
        << "kind " << c.kind << " side " << c.side;
    // The cleared area holds -1000: a loss kind answers the level below it.
    const bool loss = c.kind != 4 && c.kind != 7;
    // Kind 1 gives 600 - (-1000) = 1600 and kind 5, with transmit level 0, gives 1000. Kinds 4 and
    // 7 return the raw -1000, even though kind 7 has a transmit level of -600.
    EXPECT_EQ(r, loss ? c.txlevel + 1000 : -1000) << c.kind;
  }
  LinkResultCount = 0;
  EXPECT_EQ(SetupLinkNoiseMeasurement(1, 1, 1, 255, 0, 1, 0), -1000) << "the filler clears the area";
  // The 255 passed in is stored negated.
  EXPECT_EQ(Word(link_word::kNum1), -255);
  EXPECT_EQ(Word(link_word::kResolution), 2);
  EXPECT_EQ(Word(link_word::kFreq), 1);
  EXPECT_EQ(Word(link_word::kSlaveCmd), 8708);
  EXPECT_EQ(Word(link_word::kId), kLinkMeasure);
}

TEST_F(FarEndKeysTest, LossSweepTurnsEveryResultIntoALossAndSwapsEndsByDirection) {
  FarEndCommonWord = 100;
  SetupLinkLossSweep(1, 22, 10, 23, 1, 1, 3);
  EXPECT_EQ(Word(link_word::kId), kLinkTimedReceive);
  EXPECT_EQ(Word(link_word::kMasterCmd), 2819);
  EXPECT_EQ(Word(link_word::kSlaveCmd), 2869);
  EXPECT_EQ(Word(link_word::kMasterCirc), 3);
  EXPECT_EQ(Word(link_word::kSlaveCirc), 1);
  EXPECT_EQ(Word(link_word::kTxSetCmd), 8725);
  EXPECT_EQ(LinkResultArea[0], 700 + 1000);
  // The sweep has 23 results, so index 22 is the last one converted: 700 - (-1000) = 1700. The
  // entry after it must keep the no-result mark and not be turned into a loss.
  EXPECT_EQ(LinkResultArea[22], 700 + 1000);
  EXPECT_EQ(LinkResultArea[23], kLinkNoResult);
}

TEST_F(FarEndKeysTest, TelephoneEscLeavesTheBlockSwitchingTheFarEndToneOn) {
  headless::DspCommandLog dsp;
  bool screen = false;
  host.At(300, [&] { screen = ShowsText(kTextTelephone, 160, 100, Align::kCentred); });
  Keys(400, {kKeyF4, kKeyEsc}, 1500);
  RunTelephoneKey();
  EXPECT_TRUE(screen);
  EXPECT_EQ(Word(link_word::kId), kLinkTone);
  // Leaving the screen does not withdraw the request: the block still asks for the tone, with 600
  // ohm chosen at both ends.
  EXPECT_EQ(Word(link_word::kNum), 1);
  EXPECT_EQ(Word(link_word::kMasterImp), 4);
  EXPECT_EQ(Word(link_word::kSlaveImp), 4);
  std::vector<std::int32_t> commands;
  for (const auto& e : dsp.entries()) commands.push_back(e.command);
  // Line set-up, local tone, then the ring: generator, start, tone again.
  EXPECT_EQ(std::vector<std::int32_t>(commands.begin(), commands.begin() + 5),
            (std::vector<std::int32_t>{kDspLineSetup, kDspToneIndication, kDspGeneratorLow, kDspStartGenerator,
                                       kDspToneIndication}));
}

TEST_F(FarEndKeysTest, ToneKeysChangeOnlyTheBlockWhileTheLocalToneRuns) {
  headless::DspCommandLog dsp;
  bool tone = false, afterOn = false, afterOff = false;
  // The local tone counts as running while the newest DSP command is still the tone indication
  // with 261 in parameter 6. A stop or any other command sent by F3 or F4 would make this false.
  const auto localToneRuns = [&] {
    const auto& e = dsp.entries();
    return !e.empty() && e.back().command == kDspToneIndication && e.back().parameters[6] == 261;
  };
  host.At(300, [&] { tone = localToneRuns() && ShowsText(kTextAcousticPairDetection, 70, 50); });
  Keys(400, {kKeyF3});
  host.At(500, [&] { afterOn = localToneRuns() && Word(link_word::kId) == kLinkTone && Word(link_word::kNum) == 1; });
  Keys(600, {kKeyF4});
  host.At(700, [&] { afterOff = localToneRuns() && Word(link_word::kNum) == 0; });
  Keys(800, {kKeyEsc});
  RunToneKey();
  EXPECT_TRUE(tone);
  EXPECT_TRUE(afterOn);
  EXPECT_TRUE(afterOff);
  // Esc is what finally stops the local tone.
  EXPECT_EQ(dsp.entries().back().command, kDspStopCommand);
}

TEST_F(FarEndKeysTest, QuickXtalkFirstRunThenVoiceBandFrequencyAndRestoredSettings) {
  // These settings are shared with the single tests. The odd value 1234 and impedance index 1
  // differ from what the quick test uses, so a missing restore shows up at the end.
  SingleFrequency = TxFrequency = RxFrequency = 1234;
  VoiceBandMode = 0;
  ImpedanceIndex = 1;
  bool first = false, voice = false;
  // Probed before the first key, this sees the defaults: 40, impedance index 2 and both graphs.
  host.At(400, [&] {
    first = ShowsString("   40", 265, 210) && Shows([] { DrawImpedanceValue(212, 210, 2); }) &&
            ShowsText(kTextNext, 50, 33) && ShowsText(kTextFext, 50, 120);
  });
  Keys(500, {kKeyF6, '3', kKeyEnter});
  host.At(1500, [&] { voice = ShowsString("    3", 265, 210); });
  Keys(1600, {kKeyF5, kKeyDown, kKeyEnter});
  Keys(2500, {kKeyEsc});
  RunQuickXtalk();
  EXPECT_TRUE(first);
  EXPECT_TRUE(voice);
  // The stored frequency is ten times the displayed one, so the typed 3 becomes 30.
  EXPECT_EQ(QuickFrequency, 30);
  EXPECT_EQ(QuickVoiceBand, 0);
  EXPECT_GE(QuickImpedance, 4) << "the voice band offers 600 ohm and up";
  EXPECT_EQ(SingleFrequency, 1234);
  EXPECT_EQ(TxFrequency, 1234);
  EXPECT_EQ(RxFrequency, 1234);
  EXPECT_EQ(VoiceBandMode, 0);
  EXPECT_EQ(ImpedanceIndex, 1);
}

TEST_F(FarEndKeysTest, QuickXtalkNextOnlyMeasuresStoresAndAFextRecordOpensOnFext) {
  bool next = false;
  Keys(300, {kKeyF2, kKeyStartStop});
  // 60.0 and 65.0 are the two NEXT values; 80.0 belongs to FEXT and must not appear when F2 has
  // limited the test to NEXT.
  host.At(2500, [&] { next = !log.Find(" 60.0").empty() && !log.Find(" 65.0").empty() && log.Find(" 80.0").empty(); });
  Keys(3000, {kKeyF1});
  Keys(4000, {kKeyEnter});
  Keys(6000, {kKeyEsc});
  RunQuickXtalk();
  EXPECT_TRUE(next);
  // Stops here if nothing was saved, since the following checks read slot 0.
  ASSERT_EQ(AutoDirectory[0][auto_entry::kKind], 14);
  LoadAutoResult(0);
  // Levels are stored in hundredths, so the 60.0 on the screen is 6000 here.
  EXPECT_EQ(BodyWord(kQuickNextMaster), 6000);
  EXPECT_EQ(BodyWord(kQuickNextSlave), 6500);
  EXPECT_EQ(BodyWord(kQuickFextMaster), kNoValue);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kProgramName)), "QUICK");

  // Turns the loaded record into a FEXT-only one in memory; the viewer is then opened on this
  // image without loading the slot again.
  common::WriteU16LE(AutoBodyImage + kQuickNextMaster, static_cast<std::uint16_t>(kNoValue));
  common::WriteU16LE(AutoBodyImage + kQuickNextSlave, static_cast<std::uint16_t>(kNoValue));
  common::WriteU16LE(AutoBodyImage + kQuickFextMaster, 800);
  common::WriteU16LE(AutoBodyImage + kQuickFextSlave, 8000);
  bool fext = false;
  // The first run has already advanced the clock, so the second schedule has to start from the
  // current time.
  const std::uint64_t now = host.NowMs();
  // A graph shown alone moves to y 75, instead of the y 120 it has beneath NEXT.
  host.At(now + 300, [&] { fext = ShowsText(kTextFext, 50, 75) && !ShowsText(kTextNext, 50, 33); });
  Keys(now + 500, {kKeyEsc});
  ShowAutoTestResult(0);
  EXPECT_TRUE(fext);
}

TEST_F(FarEndKeysTest, TransmitMaskBacksOffLowTonesAndFollowsTheMaskWithoutTova) {
  std::uint8_t* params = AutoParamsImage + auto_params::kSystemParams;
  // Tone 33 is the lowest one in use, which the curve checks below depend on.
  common::WriteU16LE(params + 8, 33);
  params[43] = 0;
  PrepareTransmitMask(0);
  EXPECT_NEAR(TransmitMaskAt(100), -3.6527090, 1e-9);
  // The slope starts at tone 256: 44 tones further on, the level is about -7.31. The next section
  // starts at tone 377, so tone 400 is 23 tones into it, at about -13.87.
  EXPECT_NEAR(TransmitMaskAt(300), -3.6527090 - 0.0832112 * 44, 1e-9);
  EXPECT_NEAR(TransmitMaskAt(400), -13.6527090 - 0.00964348 * 23, 1e-9);
  params[43] = 60;
  PrepareTransmitMask(1);
  const double low = TransmitMaskAt(40);
  EXPECT_LT(low, -3.6527090 - 1.0) << "a short line sends less at the low tones";
  EXPECT_GE(low, -58.65);
  EXPECT_EQ(TransmitMaskCurve[31], kNoValue) << "below the lowest tone";
  // The curve is indexed by tone minus one, so entry 39 is tone 40. Values are lowered by 36.35
  // and kept in hundredths, truncated toward zero; the floor of -58.65 corresponds to -95 before
  // scaling.
  EXPECT_EQ(TransmitMaskCurve[39], static_cast<std::int16_t>(std::trunc((low - 36.35) * 100)));
  // The cutback may only lower the mask, so no tone from 33 to 511 may exceed the flat level.
  for (int t = 33; t <= 511; ++t) EXPECT_LE(TransmitMaskAt(t), -3.6527090 + 1e-9) << t;
}

TEST_F(FarEndKeysTest, ParameterPagesOpenTheTxPsdPageOnlyWithATovaValue) {
  AutoEntryImage[auto_entry::kKind] = 10;
  std::uint8_t* params = AutoParamsImage + auto_params::kSystemParams;
  common::WriteU16LE(params + 0, 10);
  common::WriteU16LE(params + 8, 33);
  common::WriteU16LE(params + 12, 511);
  params[42] = 141;
  // Both values go through the same keys, so the TOVA byte alone decides whether F3 opens the
  // page.
  for (const std::uint8_t tova : {std::uint8_t{0}, std::uint8_t{40}}) {
    params[43] = tova;
    bool page = false;
    const std::uint64_t now = host.NowMs();
    Keys(now + 200, {kKeyF3});
    host.At(now + 1500, [&] { page = !log.Find("DOWNSTREAM TX PSD").empty(); });
    // Esc leaves the curve page, where there is one, and then the pages.
    Keys(now + 2000, {kKeyEsc});
    // Without the curve page the first Esc already ends the call, and a second one would still be
    // scheduled when the next round begins.
    if (tova != 0) Keys(now + 2500, {kKeyEsc});
    log.clear();
    ShowAutoParameterPages();
    EXPECT_EQ(page, tova != 0) << int(tova);
  }
}

}  // namespace
}  // namespace firmware::testing
