/*
 * Hands the yearly calibration menu table to the shared menu interpreter.
 */
#include "firmware/bridge/yearly_calibration.h"

#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_tables.h"

namespace firmware {

void RunYearlyCalibrationMenu() { RunMenu(kYearlyCalibrationMenu); }

}  // namespace firmware
