// The settings of the SETTINGS page that the rest of the firmware reads, and
// what the clock editors and the power-on ask of the page.
#pragma once

#include <cstdint>

namespace firmware {

// 0 off, 1 on.
extern std::uint8_t KeySoundSetting;
// The default operator of a new entry: 20 characters and a NUL.
inline constexpr int kOperatorNameSize = 21;
extern char OperatorName[kOperatorNameSize];

void InitSettingsPage();

// Puts the page's date and time value positions into ClockDatePosition and
// ClockTimePosition.
void LocateClockFields();
// Power-on check of the stored power-off time.
void CheckPowerOffTime();

}  // namespace firmware
