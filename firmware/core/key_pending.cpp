/*
 * Does a slice of background work on every key poll, then reports whether a key waits.
 */
#include "firmware/core/key_pending.h"

#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/panel_keys.h"

namespace firmware {

std::uint8_t ExternalKeyLatch = 0;

void InstallKeyPending() {
  ExternalKeyLatch = 0;
  SetKeyPendingFunction(PollKeyPending);
}

bool PollKeyPending() {
  if (ChargerEventPending()) HandleChargerEvent();
  BusySpinner(1);
  RefreshBatteryGauge();
  IdleHook();
  // Zero leaves the latch as it was; a newer key overwrites an unread one.
  if (const std::uint8_t key = PollExternalKey()) ExternalKeyLatch = key;
  return ExternalKeyLatch != 0 || KeyAvailable();
}

}  // namespace firmware
