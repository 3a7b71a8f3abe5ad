// Fillers of the link block for the exchanges with the far end at single
// frequencies and over tone sweeps. Each prepares the block, clears the
// result area for the exchange and answers with the first result word, or
// kNoLinkResult when the exchange brought nothing.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr std::int32_t kNoLinkResult = -32768;

// kind 1-7 (table in the .cpp), line 0/1, side 0 this unit measures, 1 the
// far end measures. A loss kind answers with the transmit level minus the
// received level.
std::int32_t SetupLinkLevelMeasurement(int kind, std::int32_t frequency, std::int32_t line, std::int32_t side,
                                       std::int32_t impedance);
// count steps from start; direction 0 this unit receives. The results
// become losses.
std::int32_t SetupLinkLossSweep(std::int32_t bandFlag, std::int32_t start, std::int32_t step, std::int32_t count,
                                std::int32_t line, std::int32_t direction, std::int32_t impedance);
// count memory words of a noise spectrum; side as above.
std::int32_t SetupLinkNoiseMeasurement(std::int32_t bandFlag, std::int32_t frequency, std::int32_t resolution,
                                       std::int32_t count, std::int32_t line, std::int32_t side, std::int32_t impedance);

}  // namespace firmware
