/*
 * Drives the single tests with scripted keys and a simulated clock, then checks the screen, the
 * commands logged for the signal processor and the stored bytes. Keys and probes are queued at
 * absolute times first; a blocking call such as PowerOnUntil, RunSingleTest or
 * ShowStoredSingleResult then runs through them, so a probe must be set before the call whose
 * middle it looks at. Probes copy what they see into locals that are checked after the call
 * returns. Saving, loading and restoring share SingleBodyImage and the slots of SingleDirectory,
 * so the order of those calls matters. Some cases write bytes straight into these areas to show
 * what gets refused or removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/single_test_values.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop;

class SingleTestRunTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
  }
  // Counts from the start of the test, as the command log is not cleared between runs: two runs in
  // one test add up.
  int Sent(std::int32_t command) const {
    return static_cast<int>(std::count_if(commands.entries().begin(), commands.entries().end(),
                                          [&](const auto& e) { return e.command == command; }));
  }
  // Whether the value drawn last in the LARGE font reads text.
  bool LargeValue(const char* text) const {
    // Goes from the newest entry back and decides on the first one at the value's place, so an
    // older matching value cannot pass. Leading blanks are part of the comparison.
    for (auto it = texts.entries().rbegin(); it != texts.entries().rend(); ++it)
      if (it->font == kFontLarge && it->x == 108 && it->y == 95) return it->bytes == text;
    // Nothing has been drawn at that place since the log was last cleared.
    return false;
  }
  // The marker counts as present when the one-pixel column from row 73 to row 82 is lit
  // throughout: 82 - 73 + 1 = 10 pixels.
  static bool MarkerAt(int x) { return Lit(0, x, 73, x, 82) == 10; }
  static std::int16_t BodyWord(std::size_t offset) { return common::ReadS16LE(SingleBodyImage + offset); }

  headless::TextLog texts;
  headless::DspCommandLog commands;
};

TEST_F(SingleTestRunTest, ReceivingIsMeasuredSavedAndShownAgainFromTheStoredResults) {
  Keys(6000, {kEnter, kKeyDown, kEnter});  // MAIN MENU -> SINGLE TESTS -> RECEIVING
  // The flags start false, so a probe that is not reached in time fails the checks at the end
  // instead of passing unnoticed.
  bool prompt = false, value = false, marker = false, save = false;
  host.At(6800, [&] {
    prompt = ShowsText(kTextPressStart, 160, 200, Align::kCentred);
    EXPECT_TRUE(ShowsText(kTextReceiving, 160, 4, Align::kCentred));
  });
  Keys(7000, {kStart});
  host.At(7400, [&] {
    value = LargeValue("  0.0");
    marker = MarkerAt(267);
    save = !texts.Find("SAVE").empty();
    EXPECT_TRUE(Measuring);
  });
  Keys(8000, {kKeyF1});
  Keys(8600, {kEnter});  // the store list takes the first free slot
  // These keys lead out of the finished test and on to the list of stored results, which has to be
  // open when the probe at 12800 looks for the mode.
  Keys(10500, {kEsc, kEsc, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kEnter, kKeyDown, kEnter});
  bool mode = false;
  host.At(12800, [&] { mode = ShowsText(kTextModeRec, 249, 80); });
  Keys(13000, {kEnter});
  std::size_t commandsBefore = 0;
  bool stored = false, storedValue = false;
  host.At(13600, [&] {
    stored = StoredView && CurrentTestCode == kCodeReceiving;
    storedValue = LargeValue("  0.0") && MarkerAt(267);
    // The command count is taken and the text log emptied while the stored result is on the
    // screen, so that whatever the next keys cause would stand out.
    commandsBefore = commands.entries().size();
    texts.clear();
  });
  Keys(13800, {kStart, kKeyF4, kKeyF5, kKeyF6, kKeyF1});
  host.At(14900, [&] {
    EXPECT_FALSE(Measuring) << "Start does nothing on a stored result";
    EXPECT_EQ(commands.entries().size(), commandsBefore) << "nor do the settings keys";
    EXPECT_TRUE(texts.Find("ENTER NEW VALUE").empty());
    EXPECT_EQ(CurrentTestCode, kCodeReceiving);
  });
  Keys(15000, {kEsc, kEsc, kEsc, kEsc});
  // Up to here everything was only queued. This call powers the unit on and runs the clock to
  // 17000, and the keys and probes take effect inside it.
  PowerOnUntil(17000);

  EXPECT_TRUE(prompt);
  EXPECT_TRUE(value) << "the simulated level";
  EXPECT_TRUE(marker);
  EXPECT_TRUE(save);
  EXPECT_EQ(SingleDirectory[0][result_entry::kKind], 10);
  // The checksum byte is chosen so that the sum over the whole entry, itself included, comes to 0.
  EXPECT_EQ(ByteSum(SingleDirectory[0], result_entry::kSize), 0);
  EXPECT_TRUE(mode) << "MODE REC in the list";
  EXPECT_TRUE(stored);
  EXPECT_TRUE(storedValue);
  EXPECT_GE(Sent(kDspReceiveLevelHigh), 1);
}

TEST_F(SingleTestRunTest, ReceivingInDbModeReadsTheImpedanceCorrectionBelowDbm) {
  ImpedanceIndex = 1;
  CurrentTestCode = kCodeReceiving;
  std::int16_t dbm = 1;
  // The first value has to be copied while its run is on, because the second run writes to the
  // same SingleValues[0].
  host.At(400, [&] { dbm = SingleValues[0]; });
  Keys(200, {kStart});
  Keys(600, {kEsc});
  RunSingleTest();
  LevelUnitSetting = 1;
  // The first run has moved the clock on, so the times for the second are counted from the present
  // and not from 0.
  Keys(host.NowMs() + 200, {kStart});
  Keys(host.NowMs() + 600, {kEsc});
  RunSingleTest();
  EXPECT_EQ(dbm - SingleValues[0], 698) << "6.98 dB at 120 ohm";
  // With the simulated level at 0 dBm the corrected value is 0 - 698 = -698 hundredths of a dB,
  // which one decimal shows as -7.0.
  EXPECT_TRUE(LargeValue(" -7.0"));
  EXPECT_EQ(ImpedanceIndex, 1);
  EXPECT_EQ(PowerRelayImage & 0x07, 0) << "leaving switches the supplies off";
}

TEST_F(SingleTestRunTest, NoiseLevelFollowsItsFilterStopsByItselfAndMeasuresAgainOnStart) {
  CurrentTestCode = kCodeNoise;
  NoiseFilterIndex = 1;  // PSOPHO, made for 600 ohm
  // Differs from the 4 that the filter demands, so the test can tell the impedance used while the
  // screen is open from the one put back on leaving.
  ImpedanceIndex = 2;
  bool stopped = false, prompt = false, following = false;
  host.At(300, [&] { following = ImpedanceIndex == 4; });
  Keys(400, {kKeyF4});
  Keys(700, {kStart});
  host.At(1500, [&] {
    stopped = !Measuring && (LedPortImage & 0x04) == 0;
    prompt = ShowsText(kTextPressStart, 160, 200, Align::kCentred);
  });
  Keys(2000, {kStart});
  Keys(3000, {kEsc});
  RunSingleTest();
  EXPECT_TRUE(following);
  EXPECT_TRUE(texts.Find("SELECT BY ↑↓ AND PRESS ENTER"_lcd).empty()) << "F4 has no impedance to offer";
  EXPECT_TRUE(stopped) << "the measuring time ran out";
  EXPECT_TRUE(prompt);
  EXPECT_EQ(Sent(kDspNoiseLevel), 2) << "a later Start measures again";
  EXPECT_EQ(ImpedanceIndex, 2) << "leaving restores the impedance of the last full redraw";
  // The line set-up has to be the very first command logged, since it carries the filter and the
  // measuring time for the measurement that follows.
  const auto& setup = commands.entries().front();
  EXPECT_EQ(setup.command, kDspLineSetup);
  EXPECT_EQ(setup.parameters[5], 1) << "the filter";
  EXPECT_EQ(setup.parameters[9], 1) << "1 s";
}

TEST_F(SingleTestRunTest, SettingsChangedWhileMeasuringRetuneTheProcessor) {
  CurrentTestCode = kCodeLoss;
  SingleFrequency = 2500;
  // F5 opens the frequency editor while measuring, and one Up takes 2500 to 2600. Enter is queued
  // separately, so the probe at 800 finds the edit still open.
  Keys(200, {kStart, kKeyF5, kKeyUp});
  std::int32_t retuned = 0;
  host.At(800, [&] {
    // The new frequency must already be in the command block before Enter confirms it. With no
    // command logged the block says nothing about this run, hence the 0.
    retuned = commands.entries().empty() ? 0 : DspCommandBlock.txfreq;
    EXPECT_TRUE(EditingFrequency);
    EXPECT_TRUE(Measuring) << "the edit does not stop the measurement";
  });
  Keys(900, {kEnter});
  Keys(1200, {kEsc});
  RunSingleTest();
  EXPECT_EQ(retuned, 2600);
  EXPECT_EQ(SingleFrequency, 2600);
  EXPECT_FALSE(EditingFrequency);
  // At least two of each: one set from Start, one more from the changed frequency.
  EXPECT_GE(Sent(kDspGeneratorHigh), 2);
  EXPECT_GE(Sent(kDspTransmissionHigh), 2);
}

TEST_F(SingleTestRunTest, TransmittingHasNoKindAndIsNotSaved) {
  for (std::uint8_t code : {kCodeTransmitting, kCodeTenTransmitting}) {
    CurrentTestCode = code;
    // No key is queued, so the save has to return 0 without asking for a slot; the first byte of
    // the entry stays 0, which marks the slot as free.
    EXPECT_EQ(SaveSingleResult(), 0);
    EXPECT_EQ(SingleDirectory[0][0], 0);
  }
}

TEST_F(SingleTestRunTest, PowerOnRemovesForeignAndDamagedEntriesKeepingTheOthersInOrder) {
  // Builds a directory entry by hand. A damaged one differs from a good one by just 1 in its
  // checksum, so nothing else can be the reason for its removal.
  auto make = [](int slot, std::uint8_t kind, char tag, bool goodSum) {
    std::uint8_t* e = SingleDirectory[slot];
    std::memset(e, 0, result_entry::kSize);
    e[0] = kind;
    e[1] = static_cast<std::uint8_t>(tag);
    e[result_entry::kChecksum] = static_cast<std::uint8_t>(ChecksumOf(e, result_entry::kChecksum) + (goodSum ? 0 : 1));
  };
  make(0, 10, 'a', false);
  make(1, 12, 'b', true);
  // Its checksum is right, so it goes for its kind alone, while kind 29 next to it stays.
  make(2, 30, 'c', true);
  make(3, 29, 'd', true);
  make(4, 21, 'e', true);
  ValidateSingleResults();
  // The survivors close the gaps without changing places: slot 1 moves to 0, slot 3 to 1 and slot
  // 4 to 2, and the slot after them is free.
  EXPECT_EQ(SingleDirectory[0][1], 'b');
  EXPECT_EQ(SingleDirectory[1][1], 'd');
  EXPECT_EQ(SingleDirectory[2][1], 'e');
  EXPECT_EQ(SingleDirectory[3][0], 0);
}

TEST_F(SingleTestRunTest, TenFrequencyVoiceResultsKeepTheirFrequencies) {
  CurrentTestCode = kCodeTenReceiving;
  TransmitRange = kVoiceRange36;
  FillTenFrequencies(kVoiceRange36);
  // The ten levels start at SingleValues[1]; entry 0 is not part of them.
  for (int i = 0; i < kTenFrequencyCount; ++i) SingleValues[1 + i] = static_cast<std::int16_t>(-100 * i);
  // Queued before the save, because the save blocks in the slot list until a key picks a slot.
  Keys(host.NowMs() + 100, {kEnter});
  EXPECT_EQ(SaveSingleResult(), 1);
  EXPECT_EQ(SingleBodyImage[single_body::kTenFrequencyFlag], 1);
  // The body holds frequency and level in turn, 4 bytes a pair, so the pair of index 9 begins at 9
  // * 4 = 36 with 3600 and has its level, -900, at 38.
  EXPECT_EQ(BodyWord(single_body::kValues), 300);
  EXPECT_EQ(BodyWord(single_body::kValues + 2), 0);
  EXPECT_EQ(BodyWord(single_body::kValues + 36), 3600);
  EXPECT_EQ(BodyWord(single_body::kValues + 38), -900);

  // Other frequencies and zeroed levels take the place of the saved ones, so what is checked below
  // can come only from the stored body.
  FillTenFrequencies(kVoiceRange34);
  for (std::int16_t& v : SingleValues) v = 0;
  // Loading has to come first: it brings the slot's body into SingleBodyImage, from which the
  // restore then reads.
  LoadSingleResult(0);
  RestoreSingleResult();
  EXPECT_EQ(TenFrequencies[3], 600);
  EXPECT_EQ(TenFrequencies[9], 3600);
  EXPECT_EQ(SingleValues[10], -900);
}

TEST_F(SingleTestRunTest, AStoredNoiseLevelPutsItsSettingsBack) {
  CurrentTestCode = kCodeNoise;
  NoiseFilterIndex = 9;
  NoiseDurationIndex = 10;
  SingleLine = 1;
  ImpedanceIndex = 3;
  SingleValues[0] = -4321;
  Keys(host.NowMs() + 100, {kEnter});
  ASSERT_EQ(SaveSingleResult(), 1);
  NoiseFilterIndex = NoiseDurationIndex = SingleLine = ImpedanceIndex = 0;
  CurrentTestCode = kCodeReceiving;
  Keys(host.NowMs() + 200, {kEnter});  // the entry
  // The first Esc leaves the shown result and the second the list; without both the call below
  // would not return.
  Keys(host.NowMs() + 1500, {kEsc, kEsc});
  ShowStoredSingleResult();
  EXPECT_EQ(NoiseFilterIndex, 9);
  EXPECT_EQ(NoiseDurationIndex, 10);
  EXPECT_EQ(SingleLine, 1);
  EXPECT_EQ(ImpedanceIndex, 3);
  EXPECT_EQ(CurrentTestCode, kCodeNoise);
  EXPECT_FALSE(StoredView);
  EXPECT_TRUE(LargeValue("-43.2"));
}

TEST_F(SingleTestRunTest, ARecordWithASettingOutsideItsRangeIsRefusedUntouched) {
  ImpedanceChoiceMax = 5;
  auto put = [](std::size_t at, std::int16_t v) { common::WriteU16LE(SingleBodyImage + at, static_cast<std::uint16_t>(v)); };
  // A spectrum zoomed 4x with its window at the last start allowed.
  const auto spectrum = [&](std::int16_t span) {
    // Starts from an all-zero body each time, so no wrong value of an earlier case is left behind
    // and a refusal is down to one field.
    std::memset(SingleBodyImage, 0, single_body::kSize);
    SingleBodyImage[single_body::kTestCode] = kCodeSpectrum;
    put(single_body::kSpan, span);
    put(single_body::kZoomIndex, 2);
    put(single_body::kZoomStart, 800);
    put(single_body::kTransmitRange, 6);
  };
  struct Case {
    std::size_t at;
    std::int16_t value;
  };
  // Each field alone outside its range, the others at home in theirs; the
  // zoom of 0x00CF is the one a fuzzer found shifting by 207.
  for (const Case& c : {Case{single_body::kFilter, 12}, Case{single_body::kDuration, 11}, Case{single_body::kSpan, 9},
                        Case{single_body::kSpan, -1}, Case{single_body::kZoomIndex, 0x00CF},
                        Case{single_body::kZoomIndex, 3}, Case{single_body::kZoomStart, -1},
                        Case{single_body::kZoomStart, 801}, Case{single_body::kSweepRange, 8},
                        Case{single_body::kTransmitRange, 9}, Case{single_body::kImpedance, 7}}) {
    spectrum(1);
    put(c.at, c.value);
    CurrentTestCode = kCodeNoise;
    // The live settings differ from the record's, span 3 against 1, zoom 0 against 2 and impedance
    // 3 against 0, so a restore that stopped halfway would show. The ranges must all be checked
    // before the first setting is written.
    SpectrumSpan = 3;
    ZoomIndex = 0;
    ImpedanceIndex = 3;
    EXPECT_FALSE(RestoreSingleResult()) << "+" << c.at << " = " << c.value;
    EXPECT_EQ(CurrentTestCode, kCodeNoise);
    EXPECT_EQ(SpectrumSpan, 3);
    EXPECT_EQ(ZoomIndex, 0);
    EXPECT_EQ(ImpedanceIndex, 3);
  }
  spectrum(4);
  put(single_body::kImpedance, 5);
  put(single_body::kUserImpedance, 0);
  ASSERT_TRUE(RestoreSingleResult()) << "the edges of the ranges";
  EXPECT_EQ(SpectrumSpan, 4);
  EXPECT_EQ(ZoomIndex, 2);
  EXPECT_EQ(ImpedanceIndex, 5);
  EXPECT_EQ(ImpedanceFactor(5), 1.0) << "never a division by 0";
  // The same body is restored again on a unit without the user impedance. Choice 5 is then
  // replaced by 0 and the rest accepted, whereas the 7 above is refused on any unit here.
  ImpedanceChoiceMax = 4;
  ASSERT_TRUE(RestoreSingleResult());
  EXPECT_EQ(ImpedanceIndex, 0) << "a user impedance the device lacks becomes its first choice";
}

TEST_F(SingleTestRunTest, AStoredSpectrumWithTheFuzzersZoomCannotBeShownAndTheListStays) {
  CurrentTestCode = kCodeSpectrum;
  SpectrumSpan = 1;
  Keys(host.NowMs() + 100, {kEnter});
  ASSERT_EQ(SaveSingleResult(), 1);
  // The body is loaded, changed in SingleBodyImage and stored back into the same slot, so the list
  // later meets the bad zoom in the store itself.
  LoadSingleResult(0);
  common::WriteU16LE(SingleBodyImage + single_body::kZoomIndex, 0x00CF);
  StoreSingleResult(0);
  ZoomIndex = 0;
  // A log of its own hides the fixture's and starts empty, so the searches below see just what is
  // drawn from here on.
  headless::TextLog texts;
  Keys(host.NowMs() + 200, {kEnter});
  Keys(host.NowMs() + 3000, {kEsc});
  ShowStoredSingleResult();
  EXPECT_FALSE(texts.Find("RESULT CANNOT BE SHOWN").empty());
  EXPECT_TRUE(texts.Find("SPECTRUM ANALYZER").empty()) << "the view never opens";
  EXPECT_EQ(ZoomIndex, 0);
  EXPECT_EQ(CurrentKey, kEsc) << "left from the list";
}

}  // namespace
}  // namespace firmware::testing
