#include "firmware/xdsl/auto_result_viewer.h"

namespace firmware {

void ShowAutoTestResult(std::uint8_t) {}

void ShowAutoTestSummary(std::uint8_t, std::uint8_t, const std::int16_t*, const std::int16_t*) {}

}  // namespace firmware
