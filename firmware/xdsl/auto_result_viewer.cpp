#include "firmware/xdsl/auto_result_viewer.h"

namespace firmware {

void ShowAutoTestResult(std::uint8_t) {}

}  // namespace firmware
