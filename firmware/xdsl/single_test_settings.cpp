#include "firmware/xdsl/single_test_settings.h"

namespace firmware {

const std::int16_t NoiseDurations[kNoiseDurationCount] = {1, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
std::int32_t NoiseDurationIndex = 0;

void InitSingleTestSettings() { NoiseDurationIndex = 0; }

// The single-test settings arrive with the single tests; until then there is
// nothing stored to check.
void CheckSingleTestSettings() {}

}  // namespace firmware
