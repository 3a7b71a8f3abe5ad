/*
 * Answers the relay and test calls at once with 0 or false; the hold sets a pattern, idles until
 * its time or Esc ends it, then releases the relays and calls the hook.
 */
#include "firmware/core/switch_adapter.h"

#include "firmware/core/hardware.h"
#include "firmware/core/host.h"

namespace firmware {

int SetSwitchAdapterRelays(int, int) { return 0; }
bool SwitchAdapterAvailable() { return false; }
int SwitchAdapterTest() { return 0; }
int SwitchAdapterRelayTest() { return 0; }

int HoldSwitchAdapterRelays(int pattern, int holdTime) {
  SetSwitchAdapterRelays(pattern, 0);
  const std::uint32_t start = GetTicks();
  const std::uint32_t hold = static_cast<std::uint32_t>(holdTime) * 5;
  int result = 0;
  WaitUntil([&] {
    // Keys other than Esc are taken and dropped.
    if (KeyPending() && GetKey() == kKeyEsc) result = 1;
    IdleTask();
    return result == 1 || GetTicks() - start >= hold;
  });
  SetSwitchAdapterRelays(0, 0);
  SwitchAdapterReleaseHook();
  return result;
}

}  // namespace firmware
