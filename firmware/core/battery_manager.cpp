/*
 * Watches and steers the battery through the charger controller, for the power-on checks, the
 * manager page, the test pages and a service discharge. The code reads BatteryStatus, picks a page
 * from its bits, sends a charger command and then loops over short waits, keys and, while
 * discharging, charger events. A discharge loop ends when the event handler sets DischargeDone or
 * a key aborts it. Helpers leave the key that ended them in CurrentKey, where callers can test it
 * for power. After a discharge RestartTimers has to run, because DischargeMode restores only the
 * backlight and relays.
 */
#include "firmware/core/battery_manager.h"

#include <cmath>
#include <initializer_list>

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t DischargeDone = 0;
std::uint32_t DischargeCounters[3] = {};
std::uint8_t ChargeCycleRunning = 0;
std::uint8_t BatteryCapacityValue = 0;
std::uint32_t BacklightTimeoutTick = 0;
std::uint32_t PowerOffTimeoutTick = 0;

void InitBatteryManager() {
  DischargeDone = 0;
  for (std::uint32_t& counter : DischargeCounters) counter = 0;
  ChargeCycleRunning = 0;
  BatteryCapacityValue = 0;
  BacklightTimeoutTick = 0;
  PowerOffTimeoutTick = 0;
}

namespace {

constexpr std::uint8_t kUnknownOrFaulty =
    kBatteryLevelUnknown | kBatteryBadDischargeOffset | kBatteryBadChargeCurrent | kBatteryRegenerationRecommended;
constexpr std::uint8_t kFaulty = kBatteryBadDischargeOffset | kBatteryBadChargeCurrent;
constexpr std::uint8_t kMessageRow = 130;
constexpr std::uint8_t kFirstLineRow = 70;
constexpr std::uint8_t kLineStep = 14;
constexpr std::uint32_t kBacklightRestartTicks = 7500;
constexpr std::uint32_t kPowerOffRestartTicks = 15000;
constexpr std::int32_t kChoiceArrowX = 92;
constexpr std::uint8_t kChoiceRows[2] = {160, 172};
constexpr std::uint8_t kRemoteLed = 0x08;
constexpr std::uint8_t kMeasLed = 0x04;
constexpr std::uint8_t kPortBit6 = 0x40;

// Message lines centred one under the other from row first.
void Lines(std::initializer_list<TextId> ids, std::uint8_t first = kFirstLineRow) {
  std::uint8_t y = first;
  for (const TextId id : ids) {
    CentredAt(id, 160, y);
    y = static_cast<std::uint8_t>(y + kLineStep);
  }
}

void LevelLine(std::int32_t x, std::uint8_t y) {
  SetTextPosition(x, y);
  DrawTextId(kTextBatteryLevel);
  ShowBatteryLevel();
}

bool IsEnd(std::uint8_t key) { return key == kKeyF3 || key == kKeyEsc || key == kKeyPower; }

// Waits up to ms for a key; gives the key read, or 0 when none came.
std::uint8_t KeyWithin(std::uint32_t ms) {
  // Without a key CurrentKey keeps its old value, so callers that need to know about this wait use
  // the result.
  DelayMs(ms);
  if (!KeyPending()) return 0;
  CurrentKey = GetKey();
  return CurrentKey;
}

void RestartTimers() {
  // Both deadlines count from the present tick, the backlight's after half the time of the
  // power-off. This also replaces the kTimeoutHeld that a discharge put into both.
  BacklightTimeoutTick = TickCounter + kBacklightRestartTicks;
  PowerOffTimeoutTick = TickCounter + kPowerOffRestartTicks;
}

// A discharge keeps the backlight on and holds both time-outs off.
struct DischargeMode {
  // The old backlight state is saved before the body overwrites it, and the destructor puts it
  // back on every way out of the block. The relays go to 0 there even when suppliesOn was false.
  // The held time-outs aren't released; RestartTimers does that.
  explicit DischargeMode(bool suppliesOn) : backlight(BacklightState) {
    BacklightState = 2;
    ApplyBacklight();
    BacklightTimeoutTick = PowerOffTimeoutTick = kTimeoutHeld;
    if (suppliesOn) SetPowerRelays(3);
  }
  ~DischargeMode() {
    BacklightState = backlight;
    ApplyBacklight();
    SetPowerRelays(0);
  }
  DischargeMode(const DischargeMode&) = delete;
  DischargeMode& operator=(const DischargeMode&) = delete;
  std::uint8_t backlight;
};

// The real instrument switches itself off here to charge; in the demo a key
// continues.
void SwitchOffForCharging() {
  ChargerCommand(kChargerSwitchOff);
  // The key isn't read here; both callers loop back to KeyWithin, which reads it.
  WaitUntil(KeyPending);
}

// Switches off for charging every period while no key is waiting, until
// F3 or Esc.
void ChargeUntilAbort(std::uint32_t periodMs) {
  for (;;) {
    const std::uint8_t key = KeyWithin(periodMs);
    if (key == 0) {
      SwitchOffForCharging();
      continue;
    }
    // Another key just starts the next period.
    if (IsEnd(key)) return;
  }
}

// True once the mains adapter is there; false when the user gave up.
bool WaitForMains() {
  // The screen is cleared only when the adapter is missing, so callers draw their page after this
  // returns. On false the key that gave up is in CurrentKey.
  ReadBatteryStatus();
  if (BatteryStatus & kBatteryMainsPresent) return true;
  ClearLayer(kPlane0);
  Lines({kTextChargingVoltageMissing, kTextCheckMainsAdapter});
  DrawSoftKeyLabel(3, kTextAbortKey);
  for (;;) {
    if (IsEnd(KeyWithin(500))) return false;
    ReadBatteryStatus();
    if (BatteryStatus & kBatteryMainsPresent) return true;
  }
}

void FastCharge() {
  if (!WaitForMains()) return;
  ClearLayer(kPlane0);
  ReadBatteryStatus();
  // The power-on check also comes here with an unknown level when the charger already reports fast
  // charging. Then only the text differs and no new command is sent.
  if (!(BatteryStatus & kBatteryLevelUnknown)) {
    CentredAt(kTextFastChargingInProgress, 160, kFirstLineRow);
    LevelLine(100, kFirstLineRow + kLineStep);
    ChargerCommand(kChargerFastCharge);
  } else {
    CentredAt(kTextInitializationInProgress, 160, kFirstLineRow);
  }
  Lines({kTextWillBeSwitchedOff, kTextToCheckBatteryLevel, kTextTurnOnUnit}, kFirstLineRow + 3 * kLineStep);
  DrawSoftKeyLabel(3, kTextAbortKey);
  // While this is set, ResetBatteryState returns without changing anything.
  ChargeCycleRunning = 1;
  ChargeUntilAbort(8000);
  ChargerCommand(kChargerNormal);
  ChargeCycleRunning = 0;
}

// Discharge, then fast charge; F3 or Esc aborts either.
void Regeneration() {
  ReadBatteryStatus();
  if (BatteryStatus & kBatteryLevelUnknown) return;
  if (!WaitForMains()) return;
  ClearLayer(kPlane0);
  Lines({kTextRegenerationInProgress, kTextWillBeDischarged, kTextPleaseWaitPlain, kTextDoNotDisconnect});
  DrawSoftKeyLabel(3, kTextAbortKey);
  ChargerCommand(kChargerDischarge);
  ChargeCycleRunning = 1;
  // A 1 left from an earlier discharge would end the loop below at once.
  DischargeDone = 0;
  bool aborted = false;
  {
    const DischargeMode discharging(false);
    while (!DischargeDone) {
      if (KeyPending() && IsEnd(CurrentKey = GetKey())) {
        aborted = true;
        break;
      }
      // The handler is what sets DischargeDone, so without this call the loop could end only by a
      // key.
      if (ChargerEventPending()) HandleChargerEvent();
      DelayMs(50);
    }
  }
  if (aborted) {
    ChargerCommand(kChargerNormal);
    DelayMs(500);
    // An event that arrived within the half second is handled here, not left pending for a later
    // page.
    if (ChargerEventPending()) HandleChargerEvent();
  } else if (WaitForMains()) {
    ClearLayer(kPlane0);
    Lines({kTextRegenerationInProgress, kTextWillBeFastCharged, kTextAndSwitchedOff, kTextToCheckBatteryLevel,
           kTextTurnOnUnit});
    DrawSoftKeyLabel(3, kTextAbortKey);
    ChargeUntilAbort(10000);
    ChargerCommand(kChargerNormal);
  } else {
    ChargerCommand(kChargerNormal);
  }
  ChargeCycleRunning = 0;
  RestartTimers();
}

// F1 (or Start) takes the offer, F3 (or Esc) skips it.
bool AcceptOffer(TextId startKey) {
  DrawSoftKeyLabel(1, startKey);
  DrawSoftKeyLabel(3, kTextSkipKey);
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyF1 || CurrentKey == kKeyStartStop) return true;
    if (IsEnd(CurrentKey)) return false;
  }
}

void InitializationDialogue() {
  // Set once a started charge was aborted, so that the offer comes back with the interruption
  // message. Giving up on the mains adapter brings the offer back without setting it.
  bool interrupted = false;
  for (;;) {
    ClearLayer(kPlane0);
    Lines({kTextLevelUnknown, kTextAnInitialization, kTextProcessRecommended});
    if (interrupted) CentredAt(kTextInitializationInterrupted, 160, kFirstLineRow + 5 * kLineStep);
    if (!AcceptOffer(kTextInitialKey)) return;
    if (!WaitForMains()) continue;
    ClearLayer(kPlane0);
    Lines({kTextInitializationInProgress, kTextWillBeFastCharged, kTextAndSwitchedOff, kTextChargingTimeMax});
    DrawSoftKeyLabel(3, kTextAbortKey);
    ChargerCommand(kChargerFastCharge);
    ChargeCycleRunning = 1;
    ChargeUntilAbort(8000);
    ChargerCommand(kChargerNormal);
    ChargeCycleRunning = 0;
    if (CurrentKey == kKeyPower) return;
    interrupted = true;
  }
}

void RegenerationDialogue() {
  ClearLayer(kPlane0);
  Lines({kTextLevelUnknown, kTextARegenerationProcess, kTextIncludingDischarging, kTextIsRecommended});
  if (AcceptOffer(kTextRegenKey)) Regeneration();
}

void DrawChoiceArrow(int choice) {
  EraseMenuArrow(kChoiceArrowX, kChoiceRows[1 - choice]);
  DrawMenuArrow(kChoiceArrowX, kChoiceRows[choice]);
}

void DrawManagerPage(int choice) {
  ClearLayer(kPlane0);
  CentredAt(kTextBatteryManager, 160, 20);
  LevelLine(100, 80);
  SetTextPosition(100, 140);
  DrawTextId(kTextChargingMode);
  SetTextPosition(104, kChoiceRows[0]);
  DrawTextId(kTextFastCharging);
  SetTextPosition(104, kChoiceRows[1]);
  DrawTextId(kTextRegenerating);
  SetTextPosition(40, 200);
  DrawTextId(kTextSelectBy);
  LcdPrintf(" %c%c ", 24, 25);
  DrawTextId(kTextAndPressEnter);
  DrawChoiceArrow(choice);
}

void RedrawLevel(std::int32_t x, std::uint8_t y) {
  FillBox(x, y, 310 - x, CurrentFont.height, 0);
  LevelLine(x, y);
}

// Rows 130 on of the power-on screen belong to the battery check.
void HideGauge() { GaugePercent = kGaugeNotShown; }

void SetLeds(std::uint8_t bits, bool on) {
  LedPortImage = on ? (LedPortImage | bits) : (LedPortImage & ~bits);
  WritePort(kLedPort, LedPortImage);
}

std::uint32_t AgreedDischargeSeconds() {
  // With 125, 90, 125 the first and third agree, so all three become 125. Writing the result back
  // lets the counters run on together; with 1, 2, 3 they restart from 0.
  std::uint32_t* c = DischargeCounters;
  std::uint32_t agreed = 0;
  if (c[0] == c[1] || c[0] == c[2])
    agreed = c[0];
  else if (c[1] == c[2])
    agreed = c[1];
  c[0] = c[1] = c[2] = agreed;
  return agreed;
}

double ThermistorCelsius(std::uint8_t raw) {
  // Raw 0 would divide by zero and 255 would give 0 kilohm, whose logarithm is infinite. Readings
  // outside 3 to 239 return -100.
  if (raw < 3 || raw > 239) return -100.0;
  // 5610 is 255 * 22, so this solves a divider with a 22 kilohm resistor for the thermistor. The
  // next lines are the beta formula with 4300 and 10 kilohm at 25 degrees. Raw 175 gives 10.06
  // kilohm, f 0.0004 and about 24.9 degrees.
  const double kiloOhm = 5610.0 / raw - 22.0;
  const double f = std::log(kiloOhm / 10.0) / 4300.0 * 298.0;
  return (25.0 - 273.0 * f) / (1.0 + f);
}

// A full value of 0 gives 0 percent instead of a division by zero. The quotient is cut off, so 199
// of 200 is 99.
std::uint32_t BatteryPercent() { return BatteryFull ? static_cast<unsigned>(BatteryLevel) * 100u / BatteryFull : 0; }

void DrawInfoPage() {
  ReadBatteryStatus();
  ReadBatteryCapacity();
  ReadBatteryLevel();
  ReadBatteryAnalog();
  SetHardwareVersion();
  ClearLayer(kPlane0);
  CentredAt(kTextBatteryInfo, 160, 4);
  SelectLcdFont(kFontSmall);
  std::uint8_t y = 20;
  // Each call places the text and moves y on for the next one. With all six flags and a battery
  // present the seventeen lines end at row 180, so y stays within its byte.
  auto line = [&y](std::int32_t x) {
    SetTextPosition(x, y);
    y = static_cast<std::uint8_t>(y + 10);
  };
  const std::uint8_t s = BatteryStatus;
  const std::uint8_t* v = HardwareVersionBytes;
  line(10);
  LcdPrintf("Ver: %c  ", HardwareVariant);
  LcdPrintf("%02d%02d%02d%02d%02d", v[0], v[1], v[2], v[3], HardwareVersionWord);
  line(10);
  LcdPrintf("STATUS: %.2X", s);
  line(10);
  LcdPrintf("%s", (s & kBatteryMainsPresent) ? "MAINS OK." : "MAINS ERROR");
  struct Flag {
    std::uint8_t bit;
    const char* text;
  };
  for (const Flag flag : {Flag{kBatteryLevelUnknown, "BATTERY UNDEF"}, Flag{kBatteryStandardCharging, "STANDARD CHARGE"},
                          Flag{kBatteryFastCharging, "FAST CHARGE"}, Flag{kBatteryRegenerationRecommended, "PLEASE REGENERATE"},
                          Flag{kBatteryBadDischargeOffset, "BAD DISCHARGE OFFSET"},
                          Flag{kBatteryBadChargeCurrent, "BAD CHARGE CURRENT"}}) {
    if (!(s & flag.bit)) continue;
    line(10);
    LcdPrintf("%s", flag.text);
  }
  line(10);
  if (!(s & kBatteryPresent)) {
    LcdPrintf("NO BATTERY");
  } else {
    LcdPrintf("BATTERY CONNECTED");
    line(10);
    LcdPrintf("LEVEL: ");
    LcdPrintf("%3ld%%  %.6lX", static_cast<long>(BatteryPercent()), static_cast<unsigned long>(BatteryLevel));
    line(10);
    LcdPrintf("       100%%  %.6lX", static_cast<unsigned long>(BatteryFull));
  }
  const std::uint8_t* raw = BatteryAnalog;
  // Same 4.0 / 255 step as Uoffs, in thousandths: raw 128 and 100 differ by 28 and give 439.2 mA.
  // A raw[3] below 2 counts as no current, and a raw[3] above raw[2] gives a negative one.
  const double current = raw[3] < 2 ? 0.0 : (raw[2] - raw[3]) * 15.6862;
  line(10);
  LcdPrintf("Umains: %6.2f V  %.2X", raw[0] * 0.06904, raw[0]);
  line(10);
  LcdPrintf("Ubatt:  %6.2f V  %.2X", raw[1] * 0.048, raw[1]);
  line(10);
  LcdPrintf("Uoffs:  %6.2f V  %.2X", raw[2] / 255.0 * 4.0, raw[2]);
  line(10);
  LcdPrintf("Ibatt:  %6.1f mA  %.2X %.2X", current, raw[2], raw[3]);
  line(10);
  LcdPrintf("Tbatt:  %4.1f%cC  %.2X", ThermistorCelsius(raw[4]), 134, raw[4]);
  SelectLcdFont(kFontNormal);
}

}  // namespace

std::uint8_t ShownBatteryLevel() {
  const std::uint32_t percent = BatteryPercent();
  if (percent >= 95) return 100;
  // Integer division drops the last digit after 2 is added, so only 8 and 9 round up: 47 gives 40,
  // 48 gives 50, and 7 gives 0.
  return static_cast<std::uint8_t>((percent + 2) / 10 * 10);
}

void ShowBatteryLevel() {
  ReadBatteryStatus();
  if (BatteryStatus & kUnknownOrFaulty) {
    LcdPrintf(" ???");
    return;
  }
  ReadBatteryLevel();
  const std::uint8_t shown = ShownBatteryLevel();
  if (shown == 100)
    LcdPrintf(" >95%%");
  else if (shown < 10)
    LcdPrintf(" <10%%");
  else
    LcdPrintf("%4d%%", shown);
}

void DischargeTimeLine(int last) {
  const std::uint32_t seconds = AgreedDischargeSeconds();
  // A time of 0 draws nothing, so the start page shows a last time only when there is one.
  if (seconds == 0) return;
  CentredAt(last == 0 ? kTextLastDischargingTime : kTextDischargingTime, 160, kMessageRow);
  SetTextPosition(135, 145);
  // 3725 seconds print as 01:02:05.
  LcdPrintf("%02ld:%02ld:%02ld", static_cast<long>(seconds / 3600), static_cast<long>(seconds / 60 % 60),
            static_cast<long>(seconds % 60));
}

void BatterySync() {}

void ResetBatteryState(std::uint8_t capacity) {
  if (ChargeCycleRunning) return;
  DischargeDone = 0;
  BatteryCapacityValue = capacity;
}

std::uint8_t BatteryManager() {
  BatterySync();
  ReadBatteryStatus();
  ClearLayer(kPlane0);
  // The order matters: a fault is reported before a missing battery, and an unknown level leads to
  // the initialization offer instead of the page.
  if (BatteryStatus & kFaulty) {
    CentredAt(kTextBatteryOrChargerError, 160, kMessageRow);
    DelayMs(3000);
    ResetBatteryState(BatteryCapacityValue);
    return 1;
  }
  if (!(BatteryStatus & kBatteryPresent)) {
    Lines({kTextThereIsNoBattery, kTextInThisUnit, kTextPressAnyKey});
    CurrentKey = GetKey();
    ResetBatteryState(BatteryCapacityValue);
    return 1;
  }
  if (BatteryStatus & kBatteryLevelUnknown) {
    InitializationDialogue();
    ResetBatteryState(BatteryCapacityValue);
    return 1;
  }
  int choice = 0;
  DrawManagerPage(choice);
  for (;;) {
    const std::uint8_t key = KeyWithin(1000);
    if (key == kKeyPower) return 0;
    if (key == kKeyEsc) {
      ResetBatteryState(BatteryCapacityValue);
      return 0;
    }
    if (key == 0) {
      RedrawLevel(100, 80);
    } else if (key == kKeyUp || key == kKeyDown || key == kKeyUpLong || key == kKeyDownLong) {
      choice = 1 - choice;
      DrawChoiceArrow(choice);
    } else if (key == kKeyHelp || key == kKeyEnter) {
      if (key == kKeyHelp)
        ShowHelp(kBatteryHelpPage);
      else if (choice == 0)
        FastCharge();
      else
        Regeneration();
      // Power pressed inside the action leaves the manager too; otherwise the page is rebuilt,
      // because the action may have cleared it.
      if (CurrentKey == kKeyPower) return 0;
      DrawManagerPage(choice);
    }
  }
}

bool BatteryStartupCheck() {
  ReadBatteryStatus();
  if (BatteryStatus & kFaulty) {
    // Errors go onto the present screen without clearing it, so the caller needs no rebuild and
    // gets true.
    CentredAt(kTextBatteryOrChargerError, 160, kMessageRow);
    HideGauge();
    return true;
  }
  if (!(BatteryStatus & kBatteryPresent)) {
    CentredAt(kTextBatteryNotPresent, 160, kMessageRow);
    HideGauge();
    return true;
  }
  if (BatteryStatus & kBatteryLevelUnknown) {
    BusySpinner(0);
    HideGauge();
    if (BatteryStatus & kBatteryFastCharging)
      FastCharge();
    else
      InitializationDialogue();
    return false;
  }
  ReadBatteryStatus();
  if (BatteryStatus & kBatteryFastCharging) {
    FastCharge();
    return false;
  }
  if (BatteryStatus & kBatteryRegenerationRecommended) {
    RegenerationDialogue();
    return false;
  }
  LevelLine(140, kMessageRow);
  return true;
}

void SlaveBatteryCheck() {
  BusySpinner(0);
  ReadBatteryStatus();
  // A copy, because LevelLine reads the status again further down; messages and LEDs then follow
  // one reading.
  const std::uint8_t status = BatteryStatus;
  if (status & kFaulty) CentredAt(kTextBatteryOrChargerError, 160, kMessageRow);
  if (!(status & kBatteryPresent)) CentredAt(kTextBatteryNotPresent, 160, kMessageRow);
  ChargerCommand(kChargerNormal);
  // At most one of these texts appears, and four lines from row 82 end at 124, above the error row
  // 130.
  if (status & kBatteryLevelUnknown)
    Lines({kTextLevelUnknown, kTextAnInitialization, kTextProcessRecommended}, 82);
  else if (status & kBatteryFastCharging)
    Lines({kTextFastChargingInProgress, kTextWillBeSwitchedOff, kTextToCheckBatteryLevel, kTextTurnOnUnit}, 82);
  else if (status & kBatteryRegenerationRecommended)
    Lines({kTextLevelUnknown, kTextARegenerationProcess, kTextIncludingDischarging, kTextIsRecommended}, 82);
  LevelLine(140, 144);

  // ShowBatteryLevel skips reading the level for an unknown or faulty battery, so it is read here
  // in any case.
  ReadBatteryLevel();
  const std::uint8_t shown = ShownBatteryLevel();
  const bool recommended = (status & (kBatteryLevelUnknown | kBatteryRegenerationRecommended)) != 0;
  // A level shown as 90 or 100 with nothing recommended doesn't flash. Otherwise 20 to 50 flashes
  // kMeasLed, 60 to 80 kPortBit6, and 10 or less or a recommendation kRemoteLed, nine times at 600
  // ms each.
  if (shown < 90 || recommended) {
    std::uint8_t led = kMeasLed;
    if (recommended || shown <= 10)
      led = kRemoteLed;
    else if (shown >= 60)
      led = kPortBit6;
    for (int flash = 0; flash < 9; ++flash) {
      SetLeds(led, true);
      DelayMs(300);
      SetLeds(led, false);
      DelayMs(300);
    }
  }
  SetLeds(kRemoteLed, true);
}

void PowerOnFastCharge() {
  ReadBatteryStatus();
  if (!(BatteryStatus & kBatteryPresent) || !(BatteryStatus & kBatteryMainsPresent)) return;
  ChargerCommand(kChargerFastCharge);
  for (;;) {
    const std::uint8_t key = KeyWithin(2000);
    if (key == 0) {
      SwitchOffForCharging();
      continue;
    }
    if (key == kKeyEsc || key == kKeyPower) break;
  }
  ChargerCommand(kChargerNormal);
}

void BatteryTest() {
  ClearLayer(kPlane0);
  CentredAt(kTextBatteryManager, 160, 20);
  LevelLine(140, 90);
  CentredAt(kTextPressStartStop, 160, 200);
  DischargeTimeLine(0);
  if (WaitForKeys({kKeyStartStop}) != kKeyStartStop) return;
  ReadBatteryStatus();
  if (!(BatteryStatus & kBatteryPresent)) return;
  ClearLayer(kPlane0);
  CentredAt(kTextWillBeDischarged, 160, 20);
  LevelLine(140, 90);
  ChargerCommand(kChargerDischarge);
  for (std::uint32_t& counter : DischargeCounters) counter = 0;
  DischargeDone = 0;
  {
    const DischargeMode discharging(false);
    for (;;) {
      // A pass without a key counts as one second, and the 987 ms wait leaves the rest for the
      // work of the pass. A pass with another key adds nothing to the time.
      const std::uint8_t key = KeyWithin(987);
      if (key == kKeyEsc || key == kKeyPower) break;
      if (key == 0) {
        for (std::uint32_t& counter : DischargeCounters) ++counter;
        // The level is redrawn as each minute starts.
        if (DischargeCounters[0] % 60 == 0) RedrawLevel(140, 90);
        DischargeTimeLine(1);
      }
      if (ChargerEventPending()) HandleChargerEvent();
      // Tested after the event handler, so a finished discharge ends the loop in the same pass.
      if (DischargeDone) break;
    }
    ChargerCommand(kChargerNormal);
    DspStop();
  }
  RestartTimers();
}

void BatteryInfo() {
  for (;;) {
    DrawInfoPage();
    const std::uint8_t key = KeyWithin(1500);
    if (key == kKeyEsc || key == kKeyPower) break;
  }
  ResetBatteryState(BatteryCapacityValue);
}

void DischargeBeforeDisconnect() {
  ReadBatteryStatus();
  ClearLayer(kPlane0);
  if (!(BatteryStatus & kBatteryPresent)) {
    CentredAt(kTextThereIsNoBattery, 160, kMessageRow);
    DelayMs(2000);
    return;
  }
  ChargerCommand(kChargerDischargeBeforeDisconnect);
  DischargeDone = 0;
  {
    const DischargeMode discharging(true);
    CentredAt(kTextDischargeThenDisconnect, 160, kMessageRow);
    DrawSoftKeyLabel(3, kTextAbortKey);
    for (;;) {
      if (KeyPending() && IsEnd(CurrentKey = GetKey())) {
        ChargerCommand(kChargerNormal);
        break;
      }
      if (ChargerEventPending()) HandleChargerEvent();
      // The finished discharge waits for a key of its own, so the prompt after the block is
      // skipped.
      if (DischargeDone) {
        ChargerCommand(kChargerSwitchOff);
        WaitUntil(KeyPending);
        CurrentKey = GetKey();
        break;
      }
      DelayMs(50);
    }
  }
  // Reached after F3 or Esc: one more key is awaited before returning. Power skips this.
  if (CurrentKey != kKeyPower && !DischargeDone) {
    ClearLayer(kPlane0);
    CentredAt(kTextPressAnyKey, 160, kMessageRow);
    CurrentKey = GetKey();
  }
  RestartTimers();
}

}  // namespace firmware
