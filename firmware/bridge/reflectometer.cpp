#include "firmware/bridge/reflectometer.h"

namespace firmware {

void InitTdrHardware() {}

void ValidateTdrResults() {}

}  // namespace firmware
