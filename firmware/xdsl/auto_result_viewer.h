// The automatic-test result viewer. It comes with the automatic tests;
// until then it returns at once.
#pragma once

#include <cstdint>

namespace firmware {

// The record in the automatic record image: isNew 1 for a result just
// measured, 0 for one loaded from the directory.
void ShowAutoTestResult(std::uint8_t isNew);

}  // namespace firmware
