// The firmware's own pseudo-random numbers: the classic 15-bit linear
// congruential generator of the C library, so the simulated readings do not
// depend on the host's rand() and a test can replay them after a reseed.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kRandMax = 32767;

// Next value, 0 .. 32767.
int Rand();
// Restarts the sequence; the firmware starts from seed 1 like the C library.
void SeedRand(std::uint32_t seed);

}  // namespace firmware
