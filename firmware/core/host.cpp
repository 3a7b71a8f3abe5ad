#include "firmware/core/host.h"

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "firmware/core/shell_state.h"

namespace firmware {

bool QuitRequested = false;

namespace {
Host* installedHost = nullptr;
// Idle waits in progress; their pumps must not wait on their own.
int idleWaits = 0;
}

void SetHost(Host* host) { installedHost = host; }
Host* CurrentHost() { return installedHost; }

void RequestQuit() { QuitRequested = true; }

void PumpMessages() {
  Host* host = installedHost;
  if (!host) return;
  // While powering off the screens unwind through fifteen Esc keys; none of
  // that is shown.
  if (LcdDirty && FirmwareState != kFirmwarePoweringOff) host->RepaintDisplay();
  LcdDirty = false;
  host->DispatchPending(idleWaits == 0);
  if (QuitRequested) host->ExitProgram();
}

void WaitUntil(const std::function<bool()>& ready) {
  ++idleWaits;
  while (!ready())
    if (Host* host = installedHost) host->WaitForEvent();
  --idleWaits;
}

void SleepMs(std::uint32_t ms) {
  if (Host* host = installedHost) host->SleepMs(ms);
}

void ShellSecondTimer() { ++RtcCounter; }

void ShellTickTimer() {
  TimerTick();
  MovieTick();
}

}  // namespace firmware
