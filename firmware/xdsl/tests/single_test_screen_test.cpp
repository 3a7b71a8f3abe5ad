/*
 * Calls the drawing and editing routines of the single tests directly, without the menus, and
 * checks the text they write and the settings they leave. An editor blocks until Enter, Esc or a
 * full number field ends it, so its keys are queued ahead of the clock before the call. Input and
 * outcome pass through shared globals: CurrentTestCode selects the scale or the choices on offer,
 * CurrentKey hands over the opening key and tells how the edit ended, and VoiceBandMode decides
 * the unit of a frequency.
 */
#include <gtest/gtest.h>

#include <string>

#include "firmware/core/device_identity.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"

namespace firmware::testing {
namespace {

class SingleTestScreenTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
  }
  // What DrawSingleValue writes for a value of a test, without the field's
  // unit gap and unit.
  std::string Drawn(std::uint8_t code, std::int32_t value) {
    // DrawSingleValue picks scale, sign and limits by the current test, so the code is set first.
    // It stays set after the call.
    CurrentTestCode = code;
    texts.clear();
    DrawSingleValue(108, 95, value);
    // The value is written before its unit, so the first entry is the value alone. An empty result
    // means that nothing at all was drawn.
    return texts.entries().empty() ? std::string() : texts.entries().front().bytes;
  }
  bool Logged(const char* bytes) const { return !texts.Find(bytes).empty(); }

  headless::TextLog texts;
};

TEST_F(SingleTestScreenTest, ValuesShowRangeMarksAtTheEndsOfTheirScales) {
  struct Case {
    std::uint8_t code;
    std::int32_t value;
    const char* shown;
  };
  // Levels are in hundredths of a dB and impedances in tenths of an ohm, so 4000 reads 400. A
  // level of exactly 600 already gets its mark, while -9200 is still shown and only -9201 is
  // marked. Losses are held negative and shown with the sign turned: -1234 reads 12.3, and -8201
  // becomes >82.
  const Case cases[] = {
      {kCodeReceiving, 600, ">6"},     {kCodeReceiving, 700, ">6"},     {kCodeReceiving, -9200, "-92.0"},
      {kCodeReceiving, -9201, "<-92"}, {kCodeReceiving, -1234, "-12.3"}, {kCodeNoise, 599, "  6.0"},
      {kCodeLoss, -8201, ">82"},       {kCodeLoss, -1234, " 12.3"},      {kCodeBalance, -6201, ">62"},
      {kCodeReturnLoss, -6200, " 62.0"}, {kCodeImpedance, 4000, "  400"}, {kCodeImpedance, 4011, ">400"},
  };
  for (const Case& c : cases) EXPECT_EQ(Drawn(c.code, c.value), c.shown) << int(c.code) << " " << c.value;
  EXPECT_EQ(Drawn(kCodeReceiving, kNoValue), "") << "a missing value leaves the field blank";
  EXPECT_EQ(Drawn(kCodeLoss, kNoValue), "");

  // The voice band moves the upper end of the impedance scale from 400 to 1600 ohm.
  VoiceBandMode = 1;
  EXPECT_EQ(Drawn(kCodeImpedance, 16010), ">1600");
  EXPECT_EQ(Drawn(kCodeImpedance, 16000), " 1600");

  MaxLevel = 0;
  EXPECT_EQ(Drawn(kCodeReceiving, 0), ">0");
  ServiceDisplay = 1;
  EXPECT_EQ(Drawn(kCodeReceiving, -9201), "-92.01") << "the service display shows every value plainly";
  EXPECT_EQ(Drawn(kCodeImpedance, 16010), "1601.0");
}

TEST_F(SingleTestScreenTest, LargeValuesCarryTheirUnitAndReceivingFollowsTheDisplayMode) {
  CurrentTestCode = kCodeReceiving;
  DrawSingleValue(108, 95, -500);
  ASSERT_EQ(texts.Find("dBm").size(), 1u);
  EXPECT_EQ(texts.Find("dBm")[0].font, kFontLarge);
  // The large font is set just for this value; left selected, it would carry over to the next text
  // drawn.
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
  LevelUnitSetting = 1;
  texts.clear();
  DrawSingleValue(108, 95, -500);
  EXPECT_TRUE(Logged("dB"));
}

TEST_F(SingleTestScreenTest, FrequencyStepsCrossTheVoiceBandEdgeAndTypedKilohertzAreRounded) {
  SingleFrequency = 4000;
  VoiceBandMode = 1;
  CurrentKey = kKeyUp;
  // The voice band counts in Hz and the xDSL band in units of 100 Hz, so one step up from 4000 Hz
  // gives 41, that is 4100 Hz. Number and band flag have to change together.
  EXPECT_EQ(SingleFrequency = EditFrequency(171, 155, SingleFrequency), 41);
  EXPECT_EQ(VoiceBandMode, 0);
  EXPECT_EQ(CurrentKey, 0) << "a step is consumed";
  CurrentKey = kKeyDown;
  EXPECT_EQ(EditFrequency(171, 155, SingleFrequency), 4000);
  EXPECT_EQ(VoiceBandMode, 1);

  struct Typed {
    std::uint8_t first;
    std::initializer_list<std::uint8_t> rest;
    std::int32_t stored;
    std::uint8_t voice;
  };
  // The first digit is the key that opened the number; the field takes four.
  for (const Typed& t : {Typed{'1', {'2', kKeyMinus, '3', '4', '5'}, 120, 0},
                         Typed{'0', {kKeyMinus, '1', kKeyEnter}, 200, 1},
                         Typed{'9', {'0', '0', '0', kKeyEnter}, 22000, 0}}) {
    Keys(host.NowMs() + 100, t.rest);
    CurrentKey = t.first;
    EXPECT_EQ(EditFrequency(171, 155, 41), t.stored) << int(t.first);
    EXPECT_EQ(VoiceBandMode, t.voice);
    EXPECT_EQ(CurrentKey, kKeyEnter) << "the edit ends";
    // The first case fills the field with 12.3 and leaves 4 and 5 unread. Time runs on so that
    // they arrive, and they are discarded before the next case can take them as its own.
    host.RunFor(1000);
    while (KeyPending()) GetKey();
  }
}

TEST_F(SingleTestScreenTest, OnlySixHundredOhmShowsItsHintForFourSecondsAndChangesNothing) {
  ImpedanceIndex = 4;
  const std::uint64_t start = host.NowMs();
  bool hint = false;
  // No key is queued, so the hint must end by itself; the probe looks 100 ms before that.
  host.At(start + 3900, [&] { hint = ShowsText(kTextOnlyOver10kHz, 160, 200, Align::kCentred); });
  EXPECT_EQ(SelectImpedance(170, 141, 4, 4, true), 0);
  EXPECT_TRUE(hint);
  EXPECT_GE(host.NowMs() - start, 4000u);
  EXPECT_EQ(ImpedanceIndex, 4);

  // Without 150 ohm on the variants that lack it, and wrapping at the ends.
  XdslVariant = 0;
  ImpedanceIndex = 2;
  // Up from 2 would reach 3, the 150 ohm choice this variant lacks, so the step passes over it and
  // wraps to 0.
  Keys(host.NowMs() + 100, {kKeyUp, kKeyEnter});
  EXPECT_EQ(SelectImpedance(170, 141, 0, 3, true), 1);
  EXPECT_EQ(ImpedanceIndex, 0);
  Keys(host.NowMs() + 100, {kKeyDown, kKeyEsc});
  SelectImpedance(170, 141, 0, 3, false);
  EXPECT_EQ(ImpedanceIndex, 0) << "Esc keeps the old choice";
  // Esc is used up by the selection, so the caller does not find it and leave as well.
  EXPECT_EQ(CurrentKey, 0);
}

TEST_F(SingleTestScreenTest, MeasuringTimeStopsAtBothEndsAndShowsMinutes) {
  NoiseDurationIndex = 9;
  Keys(host.NowMs() + 100, {kKeyUp, kKeyUp, kKeyUp, kKeyEnter});
  EditNoiseDuration(188, 169);
  EXPECT_EQ(NoiseDurationIndex, 10);
  EXPECT_TRUE(ShowsString("30\x03min ", 188, 169)) << "1800 s";
  NoiseDurationIndex = 1;
  Keys(host.NowMs() + 100, {kKeyDown, kKeyDown, kKeyEnter});
  EditNoiseDuration(188, 169);
  EXPECT_EQ(NoiseDurationIndex, 0);
  // Both texts fill seven characters, so the short one covers what a longer one left in the field.
  EXPECT_TRUE(ShowsString(" 1\x03s   ", 188, 169));
}

TEST_F(SingleTestScreenTest, ImpulseThresholdIsTypedInMillivoltsAndClamped) {
  ImpulseThreshold = -3000;
  // Choice 4 is 600 ohm, where 0 dBm is 775 mV: typing 775 below therefore gives 0. At 0.001 mV
  // the level is about -117.8 dBm, which is cut to the lowest threshold, -6000.
  ImpedanceIndex = 4;
  Keys(host.NowMs() + 100, {'0', kKeyMinus, '0', '0', '0', '1'});
  EditImpulseThreshold();
  EXPECT_EQ(ImpulseThreshold, -6000) << "0.000 mV is taken as 0.001 mV";
  Keys(host.NowMs() + 100, {'7', '7', '5', kKeyEnter});
  EditImpulseThreshold();
  EXPECT_EQ(ImpulseThreshold, 0);
  Keys(host.NowMs() + 100, {'1', kKeyEsc});
  EditImpulseThreshold();
  EXPECT_EQ(ImpulseThreshold, 0) << "Esc keeps the threshold";
  EXPECT_EQ(CurrentKey, 0);
}

TEST_F(SingleTestScreenTest, WeightingFiltersSetTheirImpedanceAndEscRestoresBoth) {
  struct Case {
    std::int32_t filter, impedance;
  };
  for (const Case c : {Case{1, 4}, Case{8, 4}, Case{2, 2}, Case{5, 2}, Case{6, 0}, Case{9, 0}, Case{7, 1}}) {
    ImpedanceIndex = 3;
    NoiseFilterIndex = c.filter;
    ImpedanceForFilter();
    EXPECT_EQ(ImpedanceIndex, c.impedance) << c.filter;
  }
  NoiseFilterIndex = 0;
  ImpedanceIndex = 3;
  ImpedanceForFilter();
  EXPECT_EQ(ImpedanceIndex, 3) << "NONE keeps the impedance";

  Keys(host.NowMs() + 100, {kKeyDown, kKeyEnter});
  EditNoiseFilter(175, 155);
  EXPECT_EQ(NoiseFilterIndex, 9) << "down from NONE wraps to ADSL2+";
  EXPECT_EQ(ImpedanceIndex, 0);
  // The two steps go from 9 over 0 to 1, and filter 1 calls for impedance 4. Esc must therefore
  // bring back the impedance along with the filter.
  Keys(host.NowMs() + 100, {kKeyUp, kKeyUp, kKeyEsc});
  EditNoiseFilter(175, 155);
  EXPECT_EQ(NoiseFilterIndex, 9);
  EXPECT_EQ(ImpedanceIndex, 0);
}

TEST_F(SingleTestScreenTest, RangeEditorsNormaliseAndVoiceRangesFillTheTenFrequencies) {
  TransmitRange = 9;
  NormalizeChoice(&TransmitRange, kTransmitRangeList);
  EXPECT_EQ(TransmitRange, 7);
  TransmitRange = 6;
  Keys(host.NowMs() + 100, {kKeyUp, kKeyEnter});
  EditReceiveRange(20, 180, 150);
  EXPECT_EQ(TransmitRange, kVoiceRange34);
  EXPECT_EQ(TenFrequencies[0], 300);
  EXPECT_EQ(TenFrequencies[9], 3400);
  for (std::int32_t r : {0, 7, 8, 9, 10}) EXPECT_TRUE(RangeIsLow(r)) << r;
  for (std::int32_t r : {1, 6}) EXPECT_FALSE(RangeIsLow(r)) << r;

  // Choice 9 lies between 6 and 7. Code 26 leaves it out, so a single Up reaches 7; code 24 offers
  // it and needs two, as the next edit shows.
  CurrentTestCode = 26;
  SweepRange = 6;
  Keys(host.NowMs() + 100, {kKeyUp, kKeyEnter});
  EditSweepRange(28, 168);
  EXPECT_EQ(SweepRange, 7) << "9 belongs to the swept loss and crosstalk only";
  CurrentTestCode = 24;
  SweepRange = 6;
  Keys(host.NowMs() + 100, {kKeyUp, kKeyUp, kKeyEnter});
  EditSweepRange(28, 168);
  EXPECT_EQ(SweepRange, 7);
  Keys(host.NowMs() + 100, {kKeyDown, kKeyEsc});
  EditSweepRange(28, 168);
  EXPECT_EQ(SweepRange, 7);
}

}  // namespace
}  // namespace firmware::testing
