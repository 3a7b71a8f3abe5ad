/*
 * Each call advances a 32-bit state, wrapping on overflow, and returns bits 16-30.
 */
#include "firmware/core/firmware_rand.h"

namespace firmware {

namespace {
std::uint32_t randState = 1;
}

int Rand() {
  randState = randState * 1103515245u + 12345u;
  return static_cast<int>((randState / 65536u) % 32768u);
}

void SeedRand(std::uint32_t seed) { randState = seed; }

}  // namespace firmware
