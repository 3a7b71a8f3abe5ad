// Settings of the single tests that the firmware core reads.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kNoiseDurationCount = 11;
// The measuring times of the noise tests in seconds.
extern const std::int16_t NoiseDurations[kNoiseDurationCount];
extern std::int32_t NoiseDurationIndex;

void InitSingleTestSettings();
// Power-on check of the stored single-test settings.
void CheckSingleTestSettings();

}  // namespace firmware
