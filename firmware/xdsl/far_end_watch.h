// The far-end watch of the TOVA measurement and the quick crosstalk test:
// while the screen waits for a key it queries the far end, shows its status
// box, and copies the far end's identity into the record image.
#pragma once

#include <cstdint>

namespace firmware {

enum class FarEndRule : std::uint8_t {
  kAnyAnswer,    // every ready answer counts as ready
  kTermination,  // ready only with a termination of 500 or more and option bit 23
};

// A fresh watch: the next step opens a query.
void ResetFarEndWatch();
// One step of the watch, run while no key is pending.
void WatchFarEndStep(FarEndRule rule);
// Runs the watch until a key is pending, one step each time the host wakes
// (a key, a tick, a repaint): the watch counts in ticks, so it needs no
// pass in between. The key stays pending.
void WatchFarEndUntilKey(FarEndRule rule);
// What the watch does with an answer (0-3) to its query, the reply being in
// the link's result area; true when the far end counts as ready.
bool TakeFarEndAnswer(std::uint8_t answer, FarEndRule rule);

}  // namespace firmware
