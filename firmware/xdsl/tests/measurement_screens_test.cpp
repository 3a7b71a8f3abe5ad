// The quick crosstalk, group delay and spectrum analyser screens as their
// layouts stand: soft keys that a result brings stay, clearing boxes blank
// only the value fields, and the readouts follow the settings shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/byte_order.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/other_single_tests.h"
#include "firmware/xdsl/quick_xtalk.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

// Keys and checks are queued at virtual times first; the Run call then plays them and returns
// after the last Esc. A check looks at the display while the screen is up, so it stores its
// outcome in a flag that is asserted after the return.
class MeasurementScreensTest : public FirmwareScreenTest {
 protected:
  void SetUp() override {
    FirmwareScreenTest::SetUp();
    // Runs before the variant is set, so the tests start from XdslVariant 1 whatever the settings
    // check leaves there.
    CheckSingleTestSettings();
    XdslVariant = 1;
  }
  // A text as the screens draw it in the small font.
  static bool ShowsSmall(TextId id, std::int32_t x, std::int32_t y) {
    return Shows([=] {
      SelectLcdFont(kFontSmall);
      SetTextPosition(x, y);
      DrawTextId(id);
    });
  }
  static bool SoftKeyShows(int slot, TextId label) { return Shows([=] { DrawSoftKeyLabel(slot, label); }); }
  // Slots count from 1 and are 53 pixels wide; 4 pixels at either side are left out. Slot 2 covers
  // x 57 to 102.
  static bool SoftKeyBlank(int slot) { return Lit(0, (slot - 1) * 53 + 4, 227, slot * 53 - 4, 237) == 0; }
};

TEST_F(MeasurementScreensTest, QuickXtalkResultOffersSaveBesideTheSelectionKeysAndKeepsItAfterSaving) {
  bool measured = false, saved = false;
  Keys(300, {kKeyF2, kKeyStartStop});
  host.At(2500, [&] {
    measured = SoftKeyShows(1, kTextSaveKey) && SoftKeyShows(3, kTextFext) && SoftKeyShows(4, kTextBothKey) &&
               SoftKeyBlank(2);
  });
  Keys(3000, {kKeyF1});
  Keys(4000, {kKeyEnter});
  host.At(5000, [&] { saved = SoftKeyShows(1, kTextSaveKey) && SoftKeyShows(3, kTextFext); });
  Keys(6000, {kKeyEsc});
  RunQuickXtalk();
  EXPECT_TRUE(measured) << "a NEXT result draws SAVE on soft key 1";
  EXPECT_TRUE(saved);
  EXPECT_EQ(AutoDirectory[0][auto_entry::kKind], 14);
}

TEST_F(MeasurementScreensTest, AStoredQuickXtalkShowsTheImpedanceItWasMeasuredAt) {
  // Measured and stored at the first run's 135 Ohm (code 2) and 40 kHz.
  Keys(300, {kKeyF2, kKeyStartStop});
  Keys(3000, {kKeyF1});
  Keys(4000, {kKeyEnter});
  Keys(6000, {kKeyEsc});
  RunQuickXtalk();
  ASSERT_EQ(AutoDirectory[0][auto_entry::kKind], 14);
  // The single tests now stand at 100 Ohm.
  ImpedanceIndex = 0;
  // Both live settings move to code 0, away from the recorded 2, so a view drawn from them instead
  // of the record would show the wrong value.
  QuickImpedance = 0;
  LoadAutoResult(0);
  // The flag live starts true so that the test fails if the check below never runs.
  bool recorded = false, live = true;
  // The first run has already advanced the virtual clock, so the second script counts from the
  // present time.
  const std::uint64_t now = host.NowMs();
  host.At(now + 300, [&] {
    recorded = Shows([] { DrawImpedanceValue(212, 210, 2); }) && ShowsString("   40", 265, 210);
    live = Shows([] { DrawImpedanceValue(212, 210, 0); });
  });
  Keys(now + 500, {kKeyEsc});
  ShowAutoTestResult(0);
  EXPECT_TRUE(recorded) << "135 Ohm from the record";
  EXPECT_FALSE(live);
}

TEST_F(MeasurementScreensTest, GroupDelayReadoutKeepsItsUnitsBesideTheValues) {
  bool shown = false, moved = false;
  Keys(300, {kKeyF5});
  Keys(600, {kKeyStartStop});
  host.At(900, [&] {
    shown = ShowsString("0.2", 165, 150) && ShowsString("   10.0", 40, 165) && ShowsString("  1.000", 230, 165) &&
            ShowsText(kTextKhz, 195, 150) && ShowsText(kTextDb, 90, 165) && ShowsText(kTextMs, 280, 165);
  });
  // One step to the right moves 0.2 to 0.3 kHz and 10.0 to 11.0 dB; the values are redrawn, and
  // the units beside them must survive that.
  Keys(1000, {kKeyRight});
  host.At(1300, [&] {
    moved = ShowsString("0.3", 165, 150) && ShowsString("   11.0", 40, 165) && ShowsText(kTextKhz, 195, 150) &&
            ShowsText(kTextDb, 90, 165) && ShowsText(kTextMs, 280, 165);
  });
  Keys(1500, {kKeyEsc});
  RunGroupDelay();
  EXPECT_TRUE(shown) << "kHz, dB and ms stand after the first values";
  EXPECT_TRUE(moved) << "and after the cursor moved";
}

class SpectrumScreenTest : public MeasurementScreensTest {
 protected:
  void SetUp() override {
    MeasurementScreensTest::SetUp();
    SpectrumSpan = 1;
    SpectrumDensity = 0;
    SpectrumInput = 2;
  }
  headless::TextLog texts;
};

TEST_F(SpectrumScreenTest, TheLevelAxisRunsFromZeroToMinus120) {
  bool axis = false;
  host.At(300, [&] {
    axis = true;
    for (int k = 0; k <= 12; ++k) {
      char label[16];
      // Labels stand 15 pixels apart per 10 dB: k = 12 gives -120 at y 203, with its tick pixel at
      // y 207.
      std::snprintf(label, sizeof label, "%d", -10 * k);
      const auto drawn = texts.Find(label);
      // The log may hold the same text from other places, so one entry at the right spot in the
      // small font is enough.
      axis = axis && std::any_of(drawn.begin(), drawn.end(), [&](const auto& e) {
               return e.x == 0 && e.y == 23 + 15 * k && e.font == kFontSmall;
             });
      axis = axis && LcdPixel(0, 24, 27 + 15 * k);
    }
  });
  Keys(400, {kKeyEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(axis);
}

TEST_F(SpectrumScreenTest, TheDensityUnitStandsBesideTheLevels) {
  bool dbm = false, density = false;
  Keys(300, {kKeyStartStop});
  host.At(1500, [&] {
    dbm = ShowsString(" -50.0", 247, 146) && ShowsSmall(kTextDbm, 291, 146) && ShowsSmall(kTextDbm, 291, 190);
  });
  Keys(1600, {kKeyF3});
  host.At(2800, [&] {
    // After F3 the level reads -80.0 instead of -50.0. The longer unit starts at x 277, inside the
    // strip x 247 to 290 that the span test expects to be blanked, so it stays whole only if it is
    // drawn after the levels.
    density = ShowsString("-80.0", 247, 146) && ShowsString("-80.0", 247, 190) &&
              ShowsSmall(kTextDbmPerHz, 277, 146) && ShowsSmall(kTextDbmPerHz, 277, 190);
  });
  Keys(2900, {kKeyEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(dbm);
  EXPECT_TRUE(density) << "dBm/Hz whole after the levels";
}

TEST_F(SpectrumScreenTest, ASpanChangeClearsTheOldSpansReadouts) {
  bool measured = false, changed = false;
  Keys(300, {kKeyStartStop});
  // Proves that the maximum readout was lit first; otherwise its blank check after the span change
  // would pass on an empty screen.
  host.At(1500, [&] { measured = ShowsString(" -50.0", 247, 146) && Lit(0, 249, 178, 319, 186) > 0; });
  // Stopped, span 1 -> 2: point 1 is now 2.5 kHz and no sweep has come.
  Keys(1600, {kKeyStartStop, kKeyF5, kKeyUp, kKeyEnter});
  // The level fields end at x 290 and the unit starts at 291, so the values go while dBm stays.
  host.At(2800, [&] {
    changed = SpectrumSpan == 2 && ShowsString(" 2.500", 249, 134) && Lit(0, 247, 146, 290, 153) == 0 &&
              Lit(0, 249, 178, 319, 186) == 0 && Lit(0, 247, 190, 290, 197) == 0 && ShowsSmall(kTextDbm, 291, 190);
  });
  Keys(2900, {kKeyEsc});
  RunSpectrumAnalyzer();
  EXPECT_TRUE(measured);
  EXPECT_TRUE(changed) << "no level and no maximum of the old span";
}

}  // namespace
}  // namespace firmware::testing
