// The automatic-test result viewer and the summary of one DISCRETE step.
// They come with the automatic test results; until then each returns at once.
// Each leaves CurrentKey at the key that closed it: Start repeats the run.
#pragma once

#include <cstdint>

namespace firmware {

// The record in the automatic record image: isNew 1 for a result just
// measured, 0 for one loaded from the directory.
void ShowAutoTestResult(std::uint8_t isNew);
// One DISCRETE step's values on line (0 L1, 1 L2): a holds the first part
// (remote end on ADSL), b the second; NoValue where not measured.
void ShowAutoTestSummary(std::uint8_t step, std::uint8_t line, const std::int16_t* a, const std::int16_t* b);

}  // namespace firmware
