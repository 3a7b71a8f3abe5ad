// The YEARLY CALIBRATION menu behind its access code. It comes with the
// yearly calibration; until then it returns at once.
#pragma once

namespace firmware {

void RunYearlyCalibrationMenu();

}  // namespace firmware
