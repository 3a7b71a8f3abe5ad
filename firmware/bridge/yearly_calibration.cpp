#include "firmware/bridge/yearly_calibration.h"

namespace firmware {

void RunYearlyCalibrationMenu() {}

}  // namespace firmware
