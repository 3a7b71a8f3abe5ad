// The reflectometer trace that the simulated signal processor returns from
// its memory: a pulse, its recovery, one negative and one positive reflection
// and a small tail, as a real cable of the demo's length would give.
#pragma once

#include <array>
#include <cstdint>

namespace firmware {

inline constexpr int kTraceLength = 1003;

using ReflectometerTraceData = std::array<std::int32_t, kTraceLength>;

// The trace, computed once by its generator.
const ReflectometerTraceData& ReflectometerTrace();

}  // namespace firmware
