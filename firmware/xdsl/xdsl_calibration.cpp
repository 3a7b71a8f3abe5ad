#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

void SendXdslBoardSetup() {}

void InitXdslCalibration() {}

}  // namespace firmware
