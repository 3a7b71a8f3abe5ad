// The far-end switching accessory (switch adapter KLU 5MR). The demo has none:
// the relay calls answer at once and the adapter reports itself absent.
#pragma once

#include <cstdint>

namespace firmware {

int SetSwitchAdapterRelays(int pattern, int mode);
bool SwitchAdapterAvailable();
int SwitchAdapterTest();
int SwitchAdapterRelayTest();
// Slave side of a relay request from the master: holds pattern for
// holdTime x 5 ticks of 50 ms, then releases the relays. Returns 1 when Esc
// ended the hold early, else 0.
int HoldSwitchAdapterRelays(int pattern, int holdTime);

}  // namespace firmware
