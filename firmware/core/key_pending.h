// KeyPending: the one key poll of every wait loop, and with it the
// firmware's background tick (charger events, busy spinner, battery gauge).
#pragma once

#include <cstdint>

namespace firmware {

// A key of the external key source, held until it is read (none in the demo).
extern std::uint8_t ExternalKeyLatch;

// Clears the latch and makes this the hardware layer's KeyPending.
void InstallKeyPending();

// The poll itself: true when a key waits, latched or in the key ring.
bool PollKeyPending();

}  // namespace firmware
