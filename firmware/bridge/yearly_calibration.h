// The YEARLY CALIBRATION menu behind its access code: the bridge, the DMM
// card and the xDSL front end, each under its visibility rule.
#pragma once

namespace firmware {

void RunYearlyCalibrationMenu();

}  // namespace firmware
