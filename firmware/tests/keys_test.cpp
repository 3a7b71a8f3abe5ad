/*
 * Follows keys from the panel buttons, the PC keyboard and the key-sequence file into the key
 * ring, and from there to GetKey, which turns panel key numbers into firmware codes. It also
 * checks the button repeat timing, DelayMs, the tick counter and the clock. Time is the host's
 * own: HoldKey, ClickKey and the Type calls schedule input at a millisecond, and RunFor or a
 * waiting firmware call moves time on. DrainRing empties the ring, so each comparison sees just
 * the keys queued since the last one.
 */
#include <gtest/gtest.h>

#include "common/bounded_text.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_menu.h"
#include "firmware/core/shell_state.h"
#include "firmware_test_support.h"

namespace {

using namespace firmware;
using KeysTest = firmware::testing::FirmwareTest;

TEST_F(KeysTest, GetKeyTranslatesEveryKeyAndLongPress) {
  const struct {
    PanelKeyIndex key;
    std::uint8_t code;
  } table[] = {
      {1, 'A'}, {2, 'B'}, {3, 'C'}, {4, 'D'}, {5, 'E'}, {6, 'F'}, {9, '!'},
      {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'},
      {19, '0'}, {20, '#'}, {21, '"'}, {22, '%'}, {23, '\''}, {24, '&'}, {25, '('}, {26, '$'}, {27, ')'},
      {120, 163}, {126, 164}, {122, 165}, {124, 166},
  };
  // Three keys that give no code stand before each real one, so GetKey has to pass over all of
  // them within a single call. The last four rows are long presses, numbered 100 above the plain
  // arrow: 126 belongs to 26.
  for (const auto& row : table) {
    PushKey(kPanelContrast);  // stopped firmware: queued, then discarded by GetKey
    PushKey(121);             // no key: discarded
    PushKey(50);
    PushKey(row.key);
    EXPECT_EQ(GetKey(), row.code) << row.key;
  }
  PushKey(kPanelPower);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(GetKey(), kKeyEsc);
  EXPECT_EQ(GetKey(), kKeyPower);
}

TEST_F(KeysTest, BacklightKeyTogglesWithoutReachingScreen) {
  BacklightState = 1;
  // A state of 1 becomes 2 once it has been applied and the light is on; 0 is off.
  ApplyBacklight();
  EXPECT_EQ(BacklightState, 2);
  EXPECT_EQ(Lcd.backlight, 1);
  PushKey(kPanelBacklight);
  PushKey(kPanelBacklight);
  PushKey(23);
  EXPECT_EQ(GetKey(), kKeyEnter);
  EXPECT_EQ(BacklightState, 2);
  EXPECT_EQ(Lcd.backlight, 1);
  PushKey(kPanelBacklight);
  PushKey(23);
  // Called for its effect: on the way to Enter it passes the backlight key. One press turns the
  // light off, where the two before cancelled out.
  GetKey();
  EXPECT_EQ(BacklightState, 0);
  EXPECT_EQ(Lcd.backlight, 0);
}

TEST_F(KeysTest, PowerKeyWhileRunningQueuesFifteenEscThenPower) {
  FirmwareState = kFirmwareRunning;
  PushKey(3);
  PushKey(4);
  // Keys 3 and 4 are still queued here and must vanish, since the power key replaces the ring's
  // contents with fifteen Esc and itself.
  PushKey(kPanelPower);
  EXPECT_EQ(FirmwareState, kFirmwarePoweringOff);
  std::vector<PanelKeyIndex> expected(15, kPanelEsc);
  expected.push_back(kPanelPower);
  EXPECT_EQ(DrainRing(), expected);
}

TEST_F(KeysTest, RingHoldsTenTwentyThreeKeys) {
  for (int i = 0; i < 1024; ++i) PushKey(1 + i % 27);
  EXPECT_EQ(KeyRingCount(), 1023);
  const auto keys = DrainRing();
  // A full ring refuses the new key and keeps the old ones. The last one held is from i = 1022,
  // and 1022 % 27 is 23, so it is key 24.
  EXPECT_EQ(keys.back(), 1 + 1022 % 27);  // the 1024th was dropped
  for (int i = 0; i < 1100; ++i) PushKey(5);  // wraps around the end
  EXPECT_EQ(KeyRingCount(), 1023);
}

TEST_F(KeysTest, ContrastKeyWhileRunningTogglesContrastOnly) {
  FirmwareState = kFirmwareRunning;
  // The second argument is the press count, 1 for a fresh press.
  RoutePanelButton(kPanelContrast, 1);
  EXPECT_EQ(Lcd.contrast, 1);
  EXPECT_EQ(KeyRingCount(), 0);
}

TEST_F(KeysTest, HeldArrowRepeatsThenLongPresses) {
  host->HoldKey(0, kPanelUp, 1250);
  host->RunFor(499);
  EXPECT_EQ(KeyRingCount(), 1);
  host->RunFor(1);
  EXPECT_EQ(KeyRingCount(), 2);  // 500 ms
  host->RunFor(99);
  EXPECT_EQ(KeyRingCount(), 2);
  host->RunFor(1);
  EXPECT_EQ(KeyRingCount(), 3);  // then every 100 ms
  host->RunFor(499);
  EXPECT_EQ(KeyRingCount(), 7);  // count 7 at 1000 ms is still a plain key
  host->RunFor(1);
  EXPECT_EQ(KeyRingCount(), 8);  // 1100 ms: count 8, long press from here on
  host->RunFor(1000);
  // Counts 1 to 7 fall at 0, 500, 600 and so on to 1000 ms. Counts 8 and 9, at 1100 and 1200 ms,
  // are long presses, and the release at 1250 ms comes before a tenth.
  std::vector<PanelKeyIndex> expected(7, kPanelUp);
  expected.push_back(kLongPressOffset + kPanelUp);
  expected.push_back(kLongPressOffset + kPanelUp);
  EXPECT_EQ(DrainRing(), expected);
}

TEST_F(KeysTest, HeldDigitGivesOneKeyAndKeyboardMapsKeys) {
  host->HoldKey(0, 12, 2000);
  host->TypeVirtualKey(2100, kVkBackspace);
  host->TypeVirtualKey(2200, kVkF12 - 11);  // F1
  host->TypeCharacter(2300, 's');
  host->TypeCharacter(2400, '.');
  host->TypeCharacter(2500, 'x');  // on no key
  host->RunFor(3000);
  // The digit held for two seconds appears once, because only some keys repeat. Backspace acts as
  // the left arrow, 's' as key 27 and '.' as key 21, while 'x' leaves no trace.
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{12, kPanelLeft, 1, 27, 21}));
  EXPECT_FALSE(RouteVirtualKey(65, 1));
  // True means the character belongs to a panel key, even when a repeat count above 1 queues
  // nothing.
  EXPECT_TRUE(RouteCharacter('?', 2));  // keyboard repeat of a one-shot key
  EXPECT_EQ(KeyRingCount(), 0);
  // An arrow at count 8 is already a long press: 26 + 100.
  EXPECT_TRUE(RouteVirtualKey(kVkDown, 8));
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{126}));
}

TEST_F(KeysTest, ButtonCountSticksAt256) {
  PanelButton button;
  EXPECT_EQ(button.Press(), 1);
  EXPECT_EQ(button.nextDelayMs(), 500);
  int count = 0;
  // Counting on from 1 would give 301. The count stops at 256, well above the 8 that marks a long
  // press, so a button held for long stays one.
  for (int i = 0; i < 300; ++i) count = button.TimerFired();
  EXPECT_EQ(count, 256);
  EXPECT_EQ(button.nextDelayMs(), 100);
  button.Release();
  EXPECT_FALSE(button.pressed());
}

TEST_F(KeysTest, DelayReturnsSoonAfterAKeyAndLeavesIt) {
  host->ClickKey(1000, 5);
  // The key at 1000 ms ends the wait early, with 300 ms, a tenth of the length, allowed for
  // noticing it. The key stays in the ring for the GetKey below.
  DelayMs(3000);
  EXPECT_GE(host->NowMs(), 1000u);
  EXPECT_LE(host->NowMs(), 1300u);
  EXPECT_EQ(GetKey(), kKeyF5);
  const auto start = host->NowMs();
  DelayMs(3000);
  EXPECT_GE(host->NowMs() - start, 3000u);
  EXPECT_LE(host->NowMs() - start, 3020u);  // each key poll pumps one step
  const auto shortStart = host->NowMs();
  DelayMs(5);  // shorter than ten slices still ends
  EXPECT_GE(host->NowMs() - shortStart, 5u);
  EXPECT_LE(host->NowMs() - shortStart, 10u);
  // A length that is no multiple of its slice lasts its length, not a slice more.
  const auto oddStart = host->NowMs();
  DelayMs(987);
  EXPECT_GE(host->NowMs() - oddStart, 987u);
  EXPECT_LE(host->NowMs() - oddStart, 1000u);
}

TEST_F(KeysTest, TicksAdvanceEveryFiftyMillisecondsAndClockEverySecond) {
  RtcCounter = 100;
  // Forty ticks of 50 ms end at 2000 ms, and the next is due at 2050, one millisecond away. The
  // pump inside GetTicks reaches it, which makes 41. Two whole seconds take the clock from 100 to
  // 102.
  host->RunFor(2049);
  EXPECT_EQ(TickCounter, 40u);
  EXPECT_EQ(GetTicks(), 41u);  // GetTicks pumps once
  EXPECT_EQ(RtcCounter, 102u);
  std::uint32_t clock = 0;
  ReadRtc(clock);
  EXPECT_EQ(clock, 102u);
  WriteRtc(7);
  EXPECT_EQ(RtcCounter, 7u);
}

TEST_F(KeysTest, KeySequenceFileStopsAtEachPause) {
  DisplayMode = true;
  common::CopyText(InitKeyFileName, Path("init.dat").c_str());
  // The byte 255 is a pause and is never queued. It splits the file into three stretches, and each
  // Continue resumes behind the last pause, at offset 3 and then 6. Key 50 is queued although it
  // gives no code.
  WriteBytes(InitKeyFileName, {10, 11, 255, 12, 50, 255, 13});
  ReadInitKeys();
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{10, 11}));
  EXPECT_TRUE(host->continueShown());
  EXPECT_TRUE(RunShellCommand(kMenuContinue));
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{12, 50}));
  EXPECT_TRUE(host->continueShown());
  RunShellCommand(kMenuContinue);
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{13}));
  EXPECT_FALSE(host->continueShown());
  EXPECT_EQ(InitKeyResumeOffset, 0);
}

TEST_F(KeysTest, UserKeyDropsRestOfPausedSequence) {
  DisplayMode = true;
  common::CopyText(InitKeyFileName, Path("init.dat").c_str());
  WriteBytes(InitKeyFileName, {10, 255, 12});
  ReadInitKeys();
  // A key from the user at the pause cancels the sequence: 12 is never queued, while 10, already
  // in the ring, stays ahead of the new key.
  RoutePanelButton(3, 1);
  EXPECT_FALSE(host->continueShown());
  EXPECT_EQ(InitKeyResumeOffset, 0);
  EXPECT_EQ(DrainRing(), (std::vector<PanelKeyIndex>{10, 3}));
  DisplayMode = false;  // read only in display mode
  ReadInitKeys();
  EXPECT_EQ(KeyRingCount(), 0);
}

}  // namespace
