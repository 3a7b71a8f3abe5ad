/*
 * Drives the battery pages against a simulated charger and checks the screen, the charger commands
 * and the relay state. A test first schedules keys and probes at host times, then calls the
 * blocking page function, during which they fire, and compares the results after it returns. In
 * the charger status the tests treat bit 1 of 0x06 as battery present and bit 2 as mains present,
 * so 0x04 means no battery and 0x02 no mains adapter. Time runs on through a test, so later
 * schedules start from host.NowMs().
 */
#include "firmware/core/battery_manager.h"

#include <vector>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/tests/firmware_screen_fixture.h"

namespace firmware::testing {
namespace {

class BatteryManagerTest : public FirmwareScreenTest {
 protected:
  // The BATTERY INFO line at row y as the page prints it, in font 0.
  static bool InfoLine(int y, const char* text) {
    // Printing through %s lets the expected text contain a plain percent sign, as in the LEVEL
    // line.
    return Shows([=] {
      SelectLcdFont(kFontSmall);
      TextX = 10;
      TextY = static_cast<std::uint8_t>(y);
      LcdPrintf("%s", text);
    });
  }
  // The level line of the BATTERY TEST page showing text after its label.
  static bool TestPageLevel(const char* text) {
    return Shows([=] {
      TextX = 140;
      TextY = 90;
      DrawTextId(kTextBatteryLevel);
      LcdPrintf("%s", text);
    });
  }
};

TEST_F(BatteryManagerTest, ShownLevelRoundsToTensWithTextsAtBothEndsAndForAnUnknownBattery) {
  // Known levels round to the nearest ten: 94 gives 90 and 8 gives 10, but 95 and above show >95%
  // and 7 shows <10%. Status 0x86, 0x07 and 0x0E each add one bit to 0x06, and the level then
  // counts as unknown.
  const struct {
    std::uint8_t status, level;
    const char* shown;
  } cases[] = {
      {0x06, 94, "  90%"}, {0x06, 95, " >95%"}, {0x06, 100, " >95%"}, {0x06, 8, "  10%"},
      {0x06, 7, " <10%"},  {0x86, 50, " ???"},  {0x07, 50, " ???"},   {0x0E, 50, " ???"},
  };
  for (const auto& c : cases) {
    charger.SetStatus(c.status);
    charger.SetLevel(c.level, 100);
    ReadBatteryCapacity();
    ClearLayer(kPlane0);
    TextX = 10;
    TextY = 100;
    ShowBatteryLevel();
    EXPECT_TRUE(ShowsString(c.shown, 10, 100)) << int(c.status) << " " << int(c.level);
  }
}

// Two equal counters outvote the third: 100, 100, 90 becomes 100 three times, shown as 1 min 40 s.
// Three different values have no majority, so all go to 0 and no time is drawn.
TEST_F(BatteryManagerTest, DischargeCountersAgreeByMajority) {
  DischargeCounters[0] = 100;
  DischargeCounters[1] = 100;
  DischargeCounters[2] = 90;
  DischargeTimeLine(1);
  EXPECT_EQ(DischargeCounters[2], 100u);
  EXPECT_TRUE(ShowsString("00:01:40", 135, 145));
  EXPECT_TRUE(ShowsText(kTextDischargingTime, 160, 130, Align::kCentred));

  ClearLayer(kPlane0);
  DischargeCounters[0] = 10;
  DischargeCounters[1] = 20;
  DischargeCounters[2] = 30;
  DischargeTimeLine(0);
  EXPECT_EQ(DischargeCounters[0] + DischargeCounters[1] + DischargeCounters[2], 0u);
  EXPECT_EQ(Lit(0, 0, 120, 319, 160), 0) << "no time shown";
}

// Start comes at 0.1 s, so the third minute begins at about 120.1 s. The level drops to 50 at 70
// s: at 115 s the page must still show >95%, at 135 s 50%. Esc at 140 s leaves more than 120
// counted seconds.
TEST_F(BatteryManagerTest, BatteryTestDischargesCountingSecondsAndRedrawsTheLevelAsEachMinuteStarts) {
  ReadBatteryCapacity();
  BacklightState = 0;
  Keys(100, {kKeyStartStop});
  bool started = false, keptDuringMinute = false, redrawn = false, time = false;
  host.At(500, [&] {
    started = ShowsText(kTextWillBeDischarged, 160, 20, Align::kCentred) && TestPageLevel(" >95%") &&
              BacklightState == 2;
  });
  host.At(70000, [&] { charger.SetLevel(50, 100); });
  host.At(115000, [&] { keptDuringMinute = TestPageLevel(" >95%"); });
  host.At(135000, [&] {
    redrawn = TestPageLevel("  50%");
    time = ShowsText(kTextDischargingTime, 160, 130, Align::kCentred);
  });
  Keys(140000, {kKeyEsc});
  BatteryTest();
  EXPECT_TRUE(started);
  EXPECT_TRUE(keptDuringMinute) << "no redraw in the middle of the second minute";
  EXPECT_TRUE(redrawn) << "the level redrawn when the third minute starts";
  EXPECT_TRUE(time);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'J', 'L'}));
  EXPECT_GT(DischargeCounters[0], 120u);
  EXPECT_EQ(DischargeCounters[0], DischargeCounters[2]);
  // The low two bits are the supplies that run during a discharge, so both must be off again.
  EXPECT_EQ(PowerRelayImage & 3, 0);
  EXPECT_EQ(BacklightState, 0) << "the backlight off again as before the discharge";
  EXPECT_EQ(BacklightTimeoutTick, TickCounter + 7500);
}

// 3725 s is 1 h, 2 min and 5 s. In the second half, Start with status 0x04 must send nothing and
// leave the counters as they were.
TEST_F(BatteryManagerTest, BatteryTestShowsTheLastTimeAndStartsOnlyWithABattery) {
  DischargeCounters[0] = DischargeCounters[1] = DischargeCounters[2] = 3725;
  Keys(100, {kKeyEsc});
  bool last = false;
  host.At(50, [&] {
    last = ShowsText(kTextLastDischargingTime, 160, 130, Align::kCentred) && ShowsString("01:02:05", 135, 145) &&
           ShowsText(kTextPressStartStop, 160, 200, Align::kCentred);
  });
  BatteryTest();
  EXPECT_TRUE(last);
  EXPECT_TRUE(charger.commands().empty()) << "Esc before Start";

  charger.SetStatus(0x04);
  Keys(host.NowMs() + 100, {kKeyStartStop});
  BatteryTest();
  EXPECT_TRUE(charger.commands().empty()) << "no battery to discharge";
  EXPECT_EQ(DischargeCounters[0], 3725u);
}

// Status 0x0E and 0x16 set bit 3 or bit 4 on top of 0x06. The error must still be up at 2.5 s and
// end without a key after 3 s, whereas the missing battery is still reported at 5 s and ends on
// the key at 6 s.
TEST_F(BatteryManagerTest, ChargerErrorsShowForThreeSecondsAndAMissingBatteryWaitsForAKey) {
  for (const std::uint8_t status : {0x0E, 0x16}) {
    charger.SetStatus(status);
    const std::uint64_t start = host.NowMs();
    bool shown = false;
    host.At(start + 2500, [&] { shown = ShowsText(kTextBatteryOrChargerError, 160, 130, Align::kCentred); });
    EXPECT_EQ(BatteryManager(), 1);
    EXPECT_TRUE(shown) << int(status);
    EXPECT_GE(host.NowMs() - start, 3000u);
  }
  charger.SetStatus(0x04);
  bool noBattery = false;
  host.At(host.NowMs() + 5000, [&] { noBattery = ShowsText(kTextThereIsNoBattery, 160, 70, Align::kCentred); });
  Keys(host.NowMs() + 6000, {kKeyEnter});
  EXPECT_EQ(BatteryManager(), 1);
  EXPECT_TRUE(noBattery);
}

// Enter starts the fast charge with F, F3 stops it with L, and Esc leaves the manager. Down
// selects regeneration, which starts with J; the command log is cleared between, so each sequence
// is checked alone.
TEST_F(BatteryManagerTest, FastChargeSendsFThenLAndRegenerationJThenLOnAbort) {
  Keys(200, {kKeyEnter, kKeyF3, kKeyEsc}, 300);
  EXPECT_EQ(BatteryManager(), 0);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'F', 'L'}));

  charger.clear();
  Keys(host.NowMs() + 200, {kKeyDown, kKeyEnter, kKeyF3, kKeyEsc}, 300);
  EXPECT_EQ(BatteryManager(), 0);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'J', 'L'}));
  EXPECT_EQ(BacklightTimeoutTick, TickCounter + 7500) << "timers restarted after the discharge";
}

// The charge starts with no further key once the adapter appears at 1 s; F3 at 2 s then ends it.
TEST_F(BatteryManagerTest, FastChargeWaitsForTheMainsAdapter) {
  charger.SetStatus(0x02);
  bool missing = false;
  host.At(600, [&] { missing = ShowsText(kTextChargingVoltageMissing, 160, 70, Align::kCentred); });
  host.At(1000, [&] { charger.SetStatus(0x06); });
  Keys(200, {kKeyEnter});
  Keys(2000, {kKeyF3, kKeyEsc}, 300);
  BatteryManager();
  EXPECT_TRUE(missing);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'F', 'L'}));
}

TEST_F(BatteryManagerTest, DemoManagerPageShowsAbove95WhileTheGaugeUses96) {
  // BATTERY MANAGER is the third MAIN MENU item up from the top.
  Keys(6000, {kKeyUp, kKeyUp, kKeyUp, kKeyEnter});
  bool level = false;
  std::uint8_t gauge = 0;
  host.At(7500, [&] {
    level = Shows([] {
      TextX = 100;
      TextY = 80;
      DrawTextId(kTextBatteryLevel);
      LcdPrintf(" >95%%");
    });
    gauge = GaugePercent;
  });
  Keys(8000, {kKeyEsc});
  PowerOnUntil(9000);
  EXPECT_TRUE(level);
  EXPECT_EQ(gauge, 96);
}

TEST_F(BatteryManagerTest, PowerOnFastChargeRunsOnlyWithBatteryAndMains) {
  Keys(5000, {kKeyF3, kKeyEsc}, 300);
  PowerOnFastCharge();
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'F', 'C', 'L'})) << "switched off for charging, Esc ends";
  charger.clear();
  charger.SetStatus(0x02);
  PowerOnFastCharge();
  EXPECT_TRUE(charger.commands().empty()) << "no mains adapter";
}

// This discharge starts with K instead of J. F3 stops it at 0.3 s, and the any-key text then holds
// the page until Enter at 0.6 s. Without a battery the call lasts at least 2 s and no command goes
// out.
TEST_F(BatteryManagerTest, DischargeBeforeDisconnectAbortsWithF3AndNeedsABattery) {
  bool anyKey = false;
  Keys(300, {kKeyF3});
  host.At(500, [&] { anyKey = ShowsText(kTextPressAnyKey, 160, 130, Align::kCentred); });
  host.At(200, [] { EXPECT_NE(PowerRelayImage & 3, 0) << "supplies on while discharging"; });
  Keys(600, {kKeyEnter});
  DischargeBeforeDisconnect();
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'K', 'L'}));
  EXPECT_TRUE(anyKey);
  EXPECT_EQ(PowerRelayImage & 3, 0);

  charger.clear();
  charger.SetStatus(0x04);
  const std::uint64_t start = host.NowMs();
  DischargeBeforeDisconnect();
  EXPECT_TRUE(ShowsText(kTextThereIsNoBattery, 160, 130, Align::kCentred));
  EXPECT_GE(host.NowMs() - start, 2000u);
  EXPECT_TRUE(charger.commands().empty());
}

// The result is true when no dialogue was needed, even though the missing-battery warning was
// drawn, and false after the offer, even when F3 skips it.
TEST_F(BatteryManagerTest, StartupCheckWarnsOrOffersTheInitialization) {
  charger.SetStatus(0x04);
  EXPECT_TRUE(BatteryStartupCheck());
  EXPECT_TRUE(ShowsText(kTextBatteryNotPresent, 160, 130, Align::kCentred));
  EXPECT_EQ(GaugePercent, kGaugeNotShown);

  charger.SetStatus(0x07);
  Keys(host.NowMs() + 200, {kKeyF3});
  bool offered = false;
  host.At(host.NowMs() + 100, [&] { offered = ShowsText(kTextLevelUnknown, 160, 70, Align::kCentred); });
  EXPECT_FALSE(BatteryStartupCheck()) << "a dialogue was shown";
  EXPECT_TRUE(offered);
  EXPECT_TRUE(charger.commands().empty()) << "skipped";
}

// F1 starts the charge (F) and F3 at 2 s interrupts it (L). The offer then comes back with the
// interruption noted, and the second F3 skips it without another command.
TEST_F(BatteryManagerTest, AnInterruptedInitializationIsOfferedAgainUntilSkipped) {
  charger.SetStatus(0x07);
  Keys(200, {kKeyF1});
  bool charging = false, again = false;
  host.At(1000, [&] { charging = ShowsText(kTextChargingTimeMax, 160, 112, Align::kCentred); });
  Keys(2000, {kKeyF3});
  host.At(4000, [&] {
    again = ShowsText(kTextLevelUnknown, 160, 70, Align::kCentred) &&
            ShowsText(kTextInitializationInterrupted, 160, 140, Align::kCentred);
  });
  Keys(4500, {kKeyF3});
  EXPECT_EQ(BatteryManager(), 1);
  EXPECT_TRUE(charging);
  EXPECT_TRUE(again);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'F', 'L'}));
}

TEST_F(BatteryManagerTest, RegenerationAtPowerOnFastChargesAfterTheDischargeAndSwitchesOffEveryTenSeconds) {
  charger.SetStatus(0x86);
  Keys(200, {kKeyF1});
  // Sets the end of the discharge by hand. The charge runs from about 3 s until F3 at 15 s, so
  // only one ten-second switch-off, near 13 s, fits in and a single C is expected.
  host.At(3000, [] { DischargeDone = 1; });
  bool charged = false;
  host.At(4000, [&] { charged = ShowsText(kTextWillBeFastCharged, 160, 84, Align::kCentred); });
  Keys(15000, {kKeyF3});
  EXPECT_FALSE(BatteryStartupCheck()) << "a dialogue was shown";
  EXPECT_TRUE(charged);
  EXPECT_EQ(charger.commands(), (std::vector<std::uint8_t>{'J', 'C', 'L'}));
  EXPECT_EQ(PowerOffTimeoutTick, TickCounter + 15000) << "timers restarted";
}

TEST_F(BatteryManagerTest, BatteryInfoConvertsTheRawReadings) {
  bool demo = false, clamped = false;
  Keys(100, {kKeyEsc});
  host.At(50, [&] {
    // The temperature literal is split after \x86 because C is a hex digit and would join the
    // escape. Raw bytes print in hex, so E0 stands for 224.
    demo = InfoLine(20, "Ver: Z  2006270700") && InfoLine(30, "STATUS: 06") && InfoLine(60, "LEVEL:  96%  000060") &&
           InfoLine(80, "Umains:  15.46 V  E0") && InfoLine(110, "Ibatt:   360.8 mA  A7 90") &&
           InfoLine(120, "Tbatt:  34.7\x86" "C  C6");
  });
  BatteryInfo();
  charger.SetRawReadings({224, 178, 167, 1, 2, 6});
  Keys(host.NowMs() + 100, {kKeyEsc});
  host.At(host.NowMs() + 50, [&] {
    clamped = InfoLine(110, "Ibatt:     0.0 mA  A7 01") && InfoLine(120, "Tbatt:  -100.0\x86" "C  02");
  });
  BatteryInfo();
  EXPECT_TRUE(demo);
  EXPECT_TRUE(clamped) << "a current reading below 2 gives 0, a thermistor reading below 3 -100.0";
}

// A level of 50 flashes MEAS and 10 flashes REMOTE, while 70 and 96 flash neither. Status 0x86
// makes the level unknown, which flashes REMOTE even at 96.
TEST_F(BatteryManagerTest, SlaveCheckFlashesTheLedOfTheLevelClass) {
  const struct {
    std::uint8_t status, level;
    int led;  // 0 MEAS, 1 REMOTE, -1 none of them flashes
  } cases[] = {{0x06, 50, 0}, {0x06, 10, 1}, {0x86, 96, 1}, {0x06, 70, -1}, {0x06, 96, -1}};
  for (const auto& c : cases) {
    charger.SetStatus(c.status);
    charger.SetLevel(c.level, 100);
    ReadBatteryCapacity();
    LedPortImage = 0;
    // Events pile up over the cases, so counting starts at the size before the call.
    const std::size_t before = host.ledEvents().size();
    SlaveBatteryCheck();
    int flashes[2] = {0, 0};
    for (std::size_t i = before; i < host.ledEvents().size(); ++i)
      if (host.ledEvents()[i].on) ++flashes[host.ledEvents()[i].led];
    // Nine flashes; the REMOTE LED then comes on once more and stays.
    EXPECT_EQ(flashes[0], c.led == 0 ? 9 : 0) << int(c.level);
    EXPECT_EQ(flashes[1], c.led == 1 ? 10 : 1) << int(c.level);
    EXPECT_NE(LedPortImage & 0x08, 0) << "the REMOTE LED stays on";
    EXPECT_EQ(charger.commands().back(), 'L');
  }
}

}  // namespace
}  // namespace firmware::testing
