// The battery manager: the charger controller's status and level, the shown
// level, the BATTERY MANAGER page with fast charging and regeneration, the
// power-on checks, the test-mode BATTERY TEST and BATTERY INFO pages and the
// discharge before the battery is disconnected.
#pragma once

#include <cstdint>

namespace firmware {

// Bits of BatteryStatus.
inline constexpr std::uint8_t kBatteryLevelUnknown = 0x01;
inline constexpr std::uint8_t kBatteryPresent = 0x02;
inline constexpr std::uint8_t kBatteryMainsPresent = 0x04;
inline constexpr std::uint8_t kBatteryBadDischargeOffset = 0x08;
inline constexpr std::uint8_t kBatteryBadChargeCurrent = 0x10;
inline constexpr std::uint8_t kBatteryStandardCharging = 0x20;
inline constexpr std::uint8_t kBatteryFastCharging = 0x40;
inline constexpr std::uint8_t kBatteryRegenerationRecommended = 0x80;

// Charger command letters.
inline constexpr std::uint8_t kChargerDischarge = 'J';
inline constexpr std::uint8_t kChargerFastCharge = 'F';
inline constexpr std::uint8_t kChargerNormal = 'L';
inline constexpr std::uint8_t kChargerSwitchOff = 'C';
inline constexpr std::uint8_t kChargerDischargeBeforeDisconnect = 'K';

// The help page of the BATTERY MANAGER.
inline constexpr std::int32_t kBatteryHelpPage = 2074;

// Set by the charger event handler when a discharge has ended.
extern std::uint8_t DischargeDone;
// The discharge timer: three second counters that outvote a damaged one.
extern std::uint32_t DischargeCounters[3];
// A charge or discharge cycle was started and not ended.
extern std::uint8_t ChargeCycleRunning;
// The capacity value kept by the last reset.
extern std::uint8_t BatteryCapacityValue;
// Tick counts at which the backlight and the automatic power-off time out;
// a discharge holds both off.
inline constexpr std::uint32_t kTimeoutHeld = 0xFFFFFF;
extern std::uint32_t BacklightTimeoutTick;
extern std::uint32_t PowerOffTimeoutTick;

void InitBatteryManager();

// The percentage rounded as shown: below 95 % to tens, 95 % and above 100.
std::uint8_t ShownBatteryLevel();
// " ???" for an unknown or faulty battery, else " >95%", " <10%" or "%4d%%"
// at the text position.
void ShowBatteryLevel();
// Makes the three counters agree (two equal ones win, three different ones
// become 0) and shows a time that is not 0; last 0 for the last discharge.
void DischargeTimeLine(int last);

// MAIN MENU action; 1 after an error page, 0 otherwise.
std::uint8_t BatteryManager();
// Synchronises with the charger controller; nothing to do in the demo.
void BatterySync();
// Power-on check of a normal unit; false when it showed a dialogue and the
// caller must rebuild its screen.
bool BatteryStartupCheck();
// Power-on check of a slave unit, signalled with the LEDs.
void SlaveBatteryCheck();
// Fast charge at power-on while the mains adapter is present, until Esc.
void PowerOnFastCharge();
// Resets the manager's state unless a charge cycle runs, keeping capacity.
void ResetBatteryState(std::uint8_t capacity);

// Test-mode pages and the service discharge.
void BatteryTest();
void BatteryInfo();
void DischargeBeforeDisconnect();

}  // namespace firmware
