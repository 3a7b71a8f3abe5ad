// The SETTINGS menu (time, date, operator's name, language, power-off time,
// key sound, display mode) with its value drawer and editors; the settings
// the rest of the firmware reads; what the clock editors and the power-on
// ask of the page.
#pragma once

#include <cstdint>

#include "firmware/core/entry_widgets.h"
#include "firmware/core/menu_interpreter.h"

namespace firmware {

// Minutes; 32700 means off.
inline constexpr std::uint16_t kPowerOffNever = 32700;
extern std::uint16_t PowerOffTimeSetting;
// 0 off, 1 on.
extern std::uint8_t KeySoundSetting;
// The default operator of a new entry: 20 characters and a NUL.
inline constexpr int kOperatorNameSize = 21;
extern char OperatorName[kOperatorNameSize];
// The TickCounter after which DrawSettingsValues draws every value again;
// each editor sets it to 0 so the new value shows at once.
extern std::uint32_t SettingsRedrawTick;

// The four choice lists. KEY SOUND and DISPLAY MODE list 2 for off / dBm
// and 1 for on / dB.
extern const ChoiceItem LanguageChoices[];
extern const ChoiceItem PowerOffTimeChoices[];
extern const ChoiceItem KeySoundChoices[];
extern const ChoiceItem DisplayModeChoices[];

extern const MenuItem kSettingsMenu[];

// Power-off time 10 min, key sound off, no operator name.
void InitSettingsPage();

// MAIN MENU action: runs the SETTINGS menu.
std::uint8_t SettingsMenu();
// Drawing hook of every SETTINGS item.
void DrawSettingsValues();
// The items' actions; each returns 0 (the menu stays).
std::uint8_t EditTimeSetting();
std::uint8_t EditDateSetting();
std::uint8_t EditOperatorName();
std::uint8_t EditLanguage();
std::uint8_t EditPowerOffTime();
std::uint8_t EditKeySound();
std::uint8_t EditDisplayMode();

// Puts the page's date and time value positions into ClockDatePosition and
// ClockTimePosition.
void LocateClockFields();
// Power-on: a stored power-off time not in its list becomes 10 min, then the
// time is applied.
void CheckPowerOffTime();

}  // namespace firmware
