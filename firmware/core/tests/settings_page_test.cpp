/*
 * Drives the settings page with timed key presses and checks what the screen draws and what the
 * settings globals hold. A test queues its keys and its host.At probes before PowerOnUntil, since
 * that call is what runs the firmware up to the given time. Probes note in local flags what the
 * screen shows at their moment, and the flags are judged after the run.
 */
#include "firmware/core/settings_page.h"

#include <cstring>

#include "common/bounded_text.h"
#include "firmware/core/clock.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware::testing {
namespace {

using SettingsPageTest = FirmwareScreenTest;

// From the first MAIN MENU item, up twice reaches SETTINGS.
constexpr std::uint8_t kUp = kKeyUp, kDown = kKeyDown, kEnter = kKeyEnter, kEsc = kKeyEsc;

TEST_F(SettingsPageTest, DeutschRedrawsTheValuesAtOnceAndTheMainMenuComesBackInGerman) {
  Keys(6000, {kUp, kUp, kEnter, kDown, kDown, kDown, kEnter, kUp, kEnter});
  bool englishFirst = false, germanValues = false, germanLabel = false;
  // This probe has to fall after the third key has opened the page and before the ninth takes
  // DEUTSCH.
  host.At(6700, [&] {
    englishFirst = ShowsText(kTextLanguageEnglish, 160, 82) && ShowsText(kTextOff, 160, 106) &&
                   ShowsText(kTextLanguageSettingLabel, 148, 82, Align::kRight);
  });
  host.At(8000, [&] {
    EXPECT_EQ(FirmwareLanguage, 2);
    EXPECT_EQ(LanguageSetting, 2);
    germanValues = ShowsText(kTextDeutsch, 160, 82) && ShowsText(kTextOff, 160, 106) &&
                   ShowsText(kText10Minutes, 160, 94);
    germanLabel = ShowsText(kTextLanguageSettingLabel, 148, 82, Align::kRight);
  });
  Keys(8500, {kEsc});
  bool germanMenu = false;
  host.At(9000, [&] { germanMenu = ShowsText(kTextMainMenu, 115, 16) && ShowsText(kTextSettings, 156, 182); });
  PowerOnUntil(9500);
  EXPECT_TRUE(englishFirst);
  EXPECT_TRUE(germanValues) << "DEUTSCH, AUS and 10 min in the German column";
  EXPECT_TRUE(germanLabel);
  EXPECT_TRUE(germanMenu);
}

TEST_F(SettingsPageTest, SettingsOpenedAgainWithinTheRedrawPeriodShowTheirValuesAtOnce) {
  // SETTINGS is still selected in the main menu after Esc, so a single Enter opens the page again.
  Keys(6000, {kUp, kUp, kEnter, kEsc, kEnter});
  bool shown = false;
  host.At(7000, [&] { shown = ShowsText(kTextLanguageEnglish, 160, 82) && ShowsText(kText10Minutes, 160, 94); });
  PowerOnUntil(7500);
  EXPECT_TRUE(shown) << "the values stand on the page opened a second time";
}

TEST_F(SettingsPageTest, KeySoundAndDisplayModeShowTheirSettingAndStoreOneForTheSecondChoice) {
  Keys(6000, {kUp, kUp, kEnter, kDown, kDown, kDown, kDown, kDown});
  bool off = false, on = false, voltage = false;
  host.At(7500, [&] { off = ShowsText(kTextOff, 160, 106) && ShowsText(kTextPowerLevel, 160, 118); });
  // Enter opens a choice, Up goes from its first value to the second and Enter stores it; the one
  // Down between them moves from key sound to display mode.
  Keys(8000, {kEnter, kUp, kEnter, kDown, kEnter, kUp, kEnter});
  host.At(9500, [&] { on = ShowsText(kTextOn, 160, 106); voltage = ShowsText(kTextVoltageLevel, 160, 118); });
  PowerOnUntil(10000);
  EXPECT_TRUE(off);
  EXPECT_EQ(KeySoundSetting, 1);
  EXPECT_EQ(LevelUnitSetting, 1);
  EXPECT_TRUE(on);
  EXPECT_TRUE(voltage);
}

TEST_F(SettingsPageTest, EscInTheOperatorsNameKeepsTheOldNameAndEnterTakesTheNew) {
  host.At(5500, [] { common::CopyText(OperatorName, "OLD"); });
  Keys(6000, {kUp, kUp, kEnter, kDown, kDown, kEnter, '2', kEsc});
  host.At(8000, [] { EXPECT_STREQ(OperatorName, "OLD"); });
  // The editor starts from OLD again. Had Esc kept the first A, the name would end as OLDAA.
  Keys(8500, {kEnter, '2', kEnter});
  PowerOnUntil(10000);
  EXPECT_STREQ(OperatorName, "OLDA");
}

TEST_F(SettingsPageTest, TimeAndDateSetTheClockThroughTheEditors) {
  // The cursor starts on the time, and the fourth digit completes it without Enter.
  Keys(6000, {kUp, kUp, kEnter, kEnter, '1', '3', '4', '5'});
  host.At(7800, [] {
    ReadClock();
    EXPECT_EQ(ClockFields.hour, 13u);
    EXPECT_EQ(ClockFields.minute, 45u);
    EXPECT_LT(ClockFields.second, 3u) << "set with seconds 0";
  });
  // Year, month and day as eight digits: 20240229 is a leap day, so February must be given 29 days
  // in 2024.
  Keys(8000, {kDown, kEnter, '2', '0', '2', '4', '0', '2', '2', '9'});
  PowerOnUntil(10500);
  ReadClock();
  EXPECT_EQ(ClockFields.year, 2024u);
  EXPECT_EQ(ClockFields.month, 2u);
  EXPECT_EQ(ClockFields.day, 29u);
  // Setting the date must leave the time set before it alone.
  EXPECT_EQ(ClockFields.hour, 13u);
}

TEST_F(SettingsPageTest, PowerOffTimesOutsideTheListBecomeTenMinutes) {
  const struct {
    std::uint16_t stored, checked;
  } cases[] = {{45, 10}, {0, 10}, {60, 60}, {120, 120}, {kPowerOffNever, kPowerOffNever}};
  for (const auto& c : cases) {
    PowerOffTimeSetting = c.stored;
    CheckPowerOffTime();
    EXPECT_EQ(PowerOffTimeSetting, c.checked) << c.stored;
  }
  PowerOffTimeSetting = 45;
  PowerOnUntil(5000);
  EXPECT_EQ(PowerOffTimeSetting, 10) << "at power-on";
}

}  // namespace
}  // namespace firmware::testing
