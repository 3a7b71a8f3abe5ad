// Results the unit stores itself show again from STORED RESULTS, whatever
// mode their screen was in and whatever the screens before it left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/host.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/headless/text_overlaps.h"
#include "firmware/xdsl/micro_interruptions.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop, kUp = kKeyUp, kDown = kKeyDown;
constexpr const char* kNotShown = "RESULT CANNOT BE SHOWN";
// In a mode's keys: Right held for 4 s, the cursor to the far right.
constexpr std::uint8_t kHoldRight = 0;

class StoredSingleResultsTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    CheckSingleTestSettings();
  }
  static int UsedSlots() {
    int n = 0;
    for (const auto& entry : SingleDirectory) n += entry[result_entry::kKind] != 0;
    return n;
  }
  static std::int16_t BodyWord(std::size_t offset) { return common::ReadS16LE(SingleBodyImage + offset); }
  // Opens the stored result on the first row: true when its view has
  // `impedance` in force and draws it at (x, y).
  bool StoredViewShowsImpedance(int impedance, std::int32_t x, std::int32_t y) {
    bool shown = false;
    const std::uint64_t at = host.NowMs() + 200;
    host.ClickKey(at, PanelKeyOf(kEnter));
    host.At(at + 1500, [&] {
      shown = StoredView && ImpedanceIndex == impedance && Shows([=] { DrawImpedanceValue(x, y, impedance); });
    });
    host.ClickKey(at + 2000, PanelKeyOf(kEsc));
    host.ClickKey(at + 2500, PanelKeyOf(kEsc));
    ShowStoredSingleResult();
    return shown;
  }

  headless::TextLog texts;
};

TEST_F(StoredSingleResultsTest, ARangeNineSweepSavedAfterItsZoomWasOffShowsAgain) {
  // MAIN MENU -> SINGLE TESTS -> INSERTION LOSS, F6 sweep, F5 range 9 (7, 0-6, 9: two down).
  std::uint64_t at = 6000;
  Keys(at, {kEnter, kDown, kDown, kEnter, kKeyF6, kKeyF5, kDown, kDown, kEnter, kStart}, 300);
  at += 10 * 300 + 3000;
  Keys(at, {kStart});  // stop after some points
  at += 500;
  for (int i = 0; i < 330; ++i) host.ClickKey(at += 160, PanelKeyOf(kKeyRight));
  std::int16_t zoomStartOn = 0;
  host.At(at + 400 + 150, [&] { zoomStartOn = ZoomStart; });
  Keys(at += 400, {kKeyF3, kKeyF3, kKeyF1, kEnter}, 300);
  at += 4 * 300 + 1000;
  std::vector<std::int16_t> stored;
  host.At(at, [&] {
    stored = {SingleBodyImage[single_body::kTestCode], BodyWord(single_body::kSweepRange),
              BodyWord(single_body::kZoomIndex), BodyWord(single_body::kZoomStart)};
  });
  // Esc to SINGLE TESTS and MAIN MENU, up to STORED RESULTS, its SINGLE TESTS, the first result.
  Keys(at += 200, {kEsc, kEsc, kUp, kUp, kUp, kUp, kEnter, kDown, kEnter, kEnter});
  at += 10 * 150 + 1500;
  bool shown = false;
  host.At(at, [&] {
    shown = StoredView && CurrentTestCode == 24 && SweepRange == 9;
    EXPECT_TRUE(texts.Find(kNotShown).empty());
  });
  Keys(at + 200, {kEsc, kEsc, kEsc, kEsc});
  PowerOnUntil(at + 2000);

  EXPECT_EQ(UsedSlots(), 1);
  EXPECT_EQ(zoomStartOn, 210) << "the zoom put its window at the far right";
  EXPECT_EQ(stored, (std::vector<std::int16_t>{24, 9, 0, 210})) << "code, range, zoom off, the start it left";
  EXPECT_TRUE(shown) << "the sweep opens as a stored result";
  EXPECT_TRUE(texts.Find(kNotShown).empty());
}

TEST_F(StoredSingleResultsTest, GroupDelayAndSingleEndLossShowTheImpedanceTheyWereMeasuredAt) {
  ImpedanceChoiceMax = 5;
  ImpedanceIndex = 5;
  UserImpedance = 900;
  Keys(300, {kKeyF5, kStart, kStart, kKeyF1, kEnter, kEsc}, 400);
  RunGroupDelay();
  ASSERT_EQ(UsedSlots(), 1);
  // A test after it at 600 Ohm, and another user impedance typed in.
  ImpedanceIndex = 4;
  UserImpedance = 1200;
  EXPECT_TRUE(StoredViewShowsImpedance(5, 162, 182)) << "group delay: INPUT L1 the user impedance";
  EXPECT_EQ(UserImpedance, 900);

  // No screen measures a single-end loss; its record is the one the saver writes.
  DeleteSingleResult(0);
  CurrentTestCode = kCodeSingleEndLoss;
  ImpedanceIndex = 1;
  host.ClickKey(host.NowMs() + 300, PanelKeyOf(kEnter));
  ASSERT_EQ(SaveSingleResult(), 1);
  ImpedanceIndex = 0;
  EXPECT_TRUE(StoredViewShowsImpedance(1, 252, 126)) << "single-end loss: Z";
}

TEST_F(StoredSingleResultsTest, TheSingleEndLossViewReadsEachLabelBesideItsValueInBothLanguages) {
  CurrentTestCode = kCodeSingleEndLoss;
  host.ClickKey(host.NowMs() + 300, PanelKeyOf(kEnter));
  ASSERT_EQ(SaveSingleResult(), 1);
  for (const std::uint8_t language : {0, 2}) {
    FirmwareLanguage = language;
    const headless::TextOverlaps overlaps;
    texts.clear();
    const std::uint64_t at = host.NowMs() + 200;
    Keys(at, {kEnter});
    Keys(at + 1500, {kKeyRight, kKeyRight, kEsc, kEsc}, 300);
    bool unit = false;
    host.At(at + 2000, [&] { unit = ShowsText(kTextKhz, 287, 72); });
    ShowStoredSingleResult();
    EXPECT_TRUE(unit) << "the cursor's frequency leaves its unit standing";
    EXPECT_EQ(overlaps.found(), std::vector<std::string>{}) << "language " << int(language);
    // "LINE:" ends at x 250 and the line stands after it.
    const auto line = texts.Find(language == 0 ? "LINE:" : "LEITUNG:");
    ASSERT_FALSE(line.empty());
    SelectLcdFont(kFontNormal);
    EXPECT_EQ(line[0].x + static_cast<std::int32_t>(TextWidth(line[0].bytes.c_str())) - 1, 250);
    EXPECT_EQ(texts.Find("L1").at(0).x, 257);
  }
  FirmwareLanguage = 0;
}

// One mode of a screen, reached by its keys from the settings the modes
// before it left: the screen is entered as its menu item does, the keys
// choose the mode, Start and Start take a value, F1 and Enter store it, Esc
// leaves.
struct Mode {
  const char* name;
  std::uint8_t entryCode;  // CurrentTestCode the menu item sets; 0 for an action of its own
  void (*run)();
  std::uint8_t storedCode;
  std::vector<std::uint8_t> keys;
  int times;  // repeated, each time one step further in the choice
};

void RunOneFrequency() { RunSingleTest(); }

#define SAVE kStart, kStart, kKeyF1, kEnter, kEsc
#define MICRO_SAVE kStart, kKeyF1, kEnter, kEsc
const std::vector<Mode> kModes = {
    {"receiving, each impedance", 21, RunOneFrequency, 21, {kKeyF4, kUp, kEnter, SAVE}, 4},
    {"ten-frequency receiving, each range", 21, RunOneFrequency, 22, {kKeyF6, kKeyF5, kUp, kEnter, SAVE}, 10},
    {"insertion loss, each impedance", 23, RunOneFrequency, 23, {kKeyF4, kUp, kEnter, SAVE}, 4},
    {"swept loss, each range", 23, RunOneFrequency, 24, {kKeyF6, kKeyF5, kUp, kEnter, SAVE}, 9},
    // The cycle ended at range 0, two down from 9; the cursor to the far
    // right moves the zoom window there.
    {"swept loss at range 9 zoomed", 23, RunOneFrequency, 24,
     {kKeyF6, kKeyF5, kDown, kDown, kEnter, kStart, kStart, kHoldRight, kKeyF3, kKeyF1, kEnter, kEsc}, 1},
    {"swept loss at range 9, zoom on and off", 23, RunOneFrequency, 24,
     {kKeyF6, kStart, kStart, kHoldRight, kKeyF3, kKeyF3, kKeyF1, kEnter, kEsc}, 1},
    {"noise level, each filter", 31, RunOneFrequency, 31, {kKeyF5, kUp, kEnter, SAVE}, kNoiseFilterCount},
    {"noise level, each duration", 31, RunOneFrequency, 31, {kKeyF2, kUp, kEnter, SAVE}, kNoiseDurationCount},
    {"noise level, each impedance", 31, RunOneFrequency, 31, {kKeyF4, kUp, kEnter, SAVE}, 6},
    // The spectra start in NORM, unzoomed, on every entry.
    {"noise spectrum", 31, RunOneFrequency, 33, {kKeyF6, SAVE}, 1},
    {"noise spectrum, PEAK", 31, RunOneFrequency, 33, {kKeyF6, kKeyF5, kUp, kEnter, SAVE}, 1},
    {"noise spectrum, AVG", 31, RunOneFrequency, 33, {kKeyF6, kKeyF5, kUp, kUp, kEnter, SAVE}, 1},
    {"impulse noise, each duration", 32, RunOneFrequency, 32, {kKeyF2, kUp, kEnter, SAVE}, 3},
    {"near-end crosstalk and its sweep", 38, RunOneFrequency, 39, {kKeyF6, kKeyF5, kUp, kEnter, SAVE}, 9},
    {"balance and its sweep", 25, RunOneFrequency, 26, {kKeyF6, kKeyF5, kUp, kEnter, SAVE}, 8},
    {"return loss and its sweep", 27, RunOneFrequency, 28, {kKeyF6, SAVE}, 1},
    {"impedance and its sweep", 29, RunOneFrequency, 30, {kKeyF6, SAVE}, 1},
    {"balance", 25, RunOneFrequency, 25, {SAVE}, 1},
    {"return loss", 27, RunOneFrequency, 27, {SAVE}, 1},
    {"impedance", 29, RunOneFrequency, 29, {SAVE}, 1},
    {"spectrum analyser, each span", 0, RunSpectrumAnalyzer, 34, {kKeyF5, kUp, kEnter, SAVE}, 5},
    {"spectrum analyser in dBm/Hz and back", 0, RunSpectrumAnalyzer, 34,
     {kStart, kKeyF3, kStart, kKeyF1, kEnter, kEsc}, 2},
    {"spectrum analyser, PEAK", 0, RunSpectrumAnalyzer, 34, {kStart, kKeyF4, kUp, kEnter, kStart, kKeyF1, kEnter, kEsc}, 1},
    {"spectrum analyser, AVG", 0, RunSpectrumAnalyzer, 34,
     {kStart, kKeyF4, kUp, kUp, kEnter, kStart, kKeyF1, kEnter, kEsc}, 1},
    {"spectrum analyser, zoom 2x", 0, RunSpectrumAnalyzer, 34, {kStart, kKeyF6, kUp, kEnter, kStart, kKeyF1, kEnter, kEsc}, 1},
    {"spectrum analyser, zoom 4x", 0, RunSpectrumAnalyzer, 34,
     {kStart, kKeyF6, kUp, kUp, kEnter, kStart, kKeyF1, kEnter, kEsc}, 1},
    {"load coil detection", 0, RunLoadCoilDetection, 101, {SAVE}, 1},
    // The receiver of the group delay, at 600 Ohm and at the user impedance.
    {"group delay, each impedance", 0, RunGroupDelay, kCodeGroupDelay, {kKeyF5, kKeyF4, kUp, kEnter, SAVE}, 2},
    // Start takes the start level and the whole measuring time at once;
    // F1 stores it.
    {"micro interruptions, each measuring time", 0, RunMicroInterruptions, kCodeInterruptions,
     {kKeyF4, kUp, kEnter, MICRO_SAVE}, 12},
    {"micro interruptions, each threshold", 0, RunMicroInterruptions, kCodeInterruptions,
     {kKeyF5, kUp, kEnter, MICRO_SAVE}, 4},
    {"micro interruptions, the other test signal", 0, RunMicroInterruptions, kCodeInterruptions,
     {kKeyF6, kUp, kEnter, MICRO_SAVE}, 1},
    {"micro interruptions, each threshold of that signal", 0, RunMicroInterruptions, kCodeInterruptions,
     {kKeyF5, kUp, kEnter, MICRO_SAVE}, 3},
    // The choices stay while the program runs: back to 2 kHz, where they began.
    {"micro interruptions, back to the first test signal", 0, RunMicroInterruptions, kCodeInterruptions,
     {kKeyF6, kUp, kEnter, MICRO_SAVE}, 1},
};
#undef MICRO_SAVE
#undef SAVE

TEST_F(StoredSingleResultsTest, EveryModeOfEverySingleTestStoresAResultThatShowsAgain) {
  host.SetTimeLimitMs(3600000);
  ImpedanceChoiceMax = 5;
  // What the stored records held, by code and field: the modes were reached.
  std::map<std::pair<int, std::size_t>, std::set<int>> held;
  for (const Mode& mode : kModes) {
    for (int step = 0; step < mode.times; ++step) {
      const std::string what = std::string(mode.name) + ", step " + std::to_string(step + 1);
      if (mode.entryCode != 0) CurrentTestCode = mode.entryCode;
      std::uint64_t at = host.NowMs() + 200;
      for (const std::uint8_t key : mode.keys) {
        if (key == kHoldRight) {
          host.HoldKey(at += 400, kPanelRight, 4000);
          at += 4000;
        } else {
          host.ClickKey(at += 400, PanelKeyOf(key));
        }
      }
      mode.run();
      ASSERT_EQ(UsedSlots(), 1) << what << ": stored";
      ASSERT_EQ(SingleDirectory[0][result_entry::kKind], SingleResultKind(mode.storedCode)) << what;
      LoadSingleResult(0);
      for (const std::size_t field : {single_body::kSweepRange, single_body::kTransmitRange, single_body::kZoomIndex,
                                      single_body::kZoomStart, single_body::kSpan, single_body::kFilter,
                                      single_body::kDuration, single_body::kImpedance})
        held[{mode.storedCode, field}].insert(BodyWord(field));
      held[{mode.storedCode, single_body::kUnit}].insert(SingleBodyImage[single_body::kUnit]);
      held[{mode.storedCode, single_body::kSpectrumMode}].insert(SingleBodyImage[single_body::kSpectrumMode]);
      // Micro interruptions keep their choices in their own part of the body.
      if (mode.storedCode == kCodeInterruptions)
        for (const std::size_t field : {interruption_body::kMinutes, interruption_body::kSignal,
                                        interruption_body::kThreshold})
          held[{mode.storedCode, field}].insert(BodyWord(field));
      // STORED RESULTS - SINGLE TESTS with the result on the first row: Enter opens it.
      texts.clear();
      bool shown = false;
      at = host.NowMs() + 200;
      host.ClickKey(at, PanelKeyOf(kEnter));
      host.At(at + 1500, [&] { shown = StoredView && CurrentTestCode == mode.storedCode; });
      host.ClickKey(at + 2000, PanelKeyOf(kEsc));  // leaves the view
      host.ClickKey(at + 2500, PanelKeyOf(kEsc));  // and the list
      ShowStoredSingleResult();
      EXPECT_TRUE(texts.Find(kNotShown).empty()) << what;
      EXPECT_TRUE(shown) << what << ": the view of code " << int(mode.storedCode) << " opens";
      // A step that went wrong leaves no key behind for the next.
      SleepMs(600);
      ClearKeyRing();
      DeleteSingleResult(0);
    }
  }
  using Set = std::set<int>;
  const auto of = [&](int code, std::size_t field) { return held[{code, field}]; };
  EXPECT_EQ(of(24, single_body::kSweepRange), (Set{0, 1, 2, 3, 4, 5, 6, 7, 9}));
  EXPECT_EQ(of(24, single_body::kZoomIndex), (Set{0, 1}));
  EXPECT_TRUE(of(24, single_body::kZoomStart).count(210)) << "zoomed at the far right, and left there";
  EXPECT_TRUE(of(31, single_body::kZoomStart).count(210)) << "the noise after it keeps that start";
  EXPECT_EQ(of(22, single_body::kTransmitRange).size(), 10u) << "every receive range";
  EXPECT_EQ(of(26, single_body::kSweepRange).size(), 8u);
  EXPECT_TRUE(of(39, single_body::kSweepRange).count(9));
  EXPECT_EQ(of(31, single_body::kFilter).size(), static_cast<std::size_t>(kNoiseFilterCount));
  EXPECT_EQ(of(31, single_body::kDuration).size(), static_cast<std::size_t>(kNoiseDurationCount));
  EXPECT_EQ(of(21, single_body::kImpedance), (Set{0, 1, 2, 3}));
  EXPECT_EQ(of(23, single_body::kImpedance), (Set{0, 1, 2, 3}));
  EXPECT_GE(of(31, single_body::kImpedance).size(), 5u);
  EXPECT_EQ(of(34, single_body::kSpan), (Set{0, 1, 2, 3, 4}));
  EXPECT_EQ(of(34, single_body::kUnit), (Set{0, 2})) << "dBm and dBm/Hz";
  EXPECT_EQ(of(34, single_body::kSpectrumMode), (Set{0, 1, 2}));
  EXPECT_EQ(of(34, single_body::kZoomIndex), (Set{0, 1, 2}));
  EXPECT_EQ(of(33, single_body::kSpectrumMode), (Set{0, 1, 2}));
  EXPECT_EQ(of(kCodeGroupDelay, single_body::kImpedance), (Set{4, 5})) << "600 Ohm and the user impedance";
  EXPECT_EQ(of(kCodeInterruptions, interruption_body::kMinutes),
            (Set{4, 8, 12, 24, 60, 120, 240, 480, 720, 1440, 2880, 4320}));
  EXPECT_EQ(of(kCodeInterruptions, interruption_body::kSignal), (Set{20, 820})) << "2 kHz and 82 kHz";
  EXPECT_EQ(of(kCodeInterruptions, interruption_body::kThreshold), (Set{300, 600, 1000, 2000}));
}

}  // namespace
}  // namespace firmware::testing
