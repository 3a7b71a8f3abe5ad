// The STATUS & OPTIONS page with its far-end unit page, and the code prompt
// in front of the YEARLY CALIBRATION menu.
#pragma once

namespace firmware {

// Adjustment date, versions, option card and serial number; F1 shows the
// far-end unit, Esc returns.
void StatusOptionsPage();
// Six masked digits; the yearly-calibration code (asked of the code file by
// its name) opens the YEARLY CALIBRATION menu, any other gives
// "INVALID CODE" for 1 s.
void YearlyCalibrationPrompt();

}  // namespace firmware
