#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

void SendXdslBoardSetup() {}

void InitXdslCalibration() {}
std::uint32_t GetXdslAdjustmentDate() { return 0; }
const char* GetXdslCalibrationStatusText() { return ""; }
void ShowXdslCalibrationRecord() {}

}  // namespace firmware
