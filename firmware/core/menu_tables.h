// The firmware's menu tree: the MAIN MENU and every menu below it that the
// core owns, run by the menu interpreter.
#pragma once

#include <cstdint>

#include "firmware/core/menu_interpreter.h"

namespace firmware {

extern const MenuItem kMainMenu[];
extern const MenuItem kSingleTestsMenu[];
extern const MenuItem kTdrTestsMenu[];
extern const MenuItem kBridgeTestsMenu[];
extern const MenuItem kDmmTestsMenu[];
extern const MenuItem kMasterModeMenu[];
extern const MenuItem kCalibrationMenu[];
// Behind the YEARLY CALIBRATION access code.
extern const MenuItem kYearlyCalibrationMenu[];
extern const MenuItem kTestModeMenu[];
extern const MenuItem kSecondTestMenu[];
extern const MenuItem kTextMenu[];

// The tables the menu-text browser of the test mode shows, in order.
inline constexpr int kMenuListCount = 26;
extern const MenuItem* const MenuList[kMenuListCount];

std::uint8_t RunMainMenu();

}  // namespace firmware
