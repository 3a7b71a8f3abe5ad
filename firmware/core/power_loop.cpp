/*
 * Runs the firmware in an endless chain of power cycles, each a display reset, usually a wait for
 * the power key, and one call of the firmware.
 */
#include "firmware/core/power_loop.h"

#include "firmware/core/lcd_model.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/shell_state.h"

namespace firmware {

void ResetDisplayForPowerCycle() {
  LcdBacklight(0);
  for (int bitmap = 0; bitmap < 3; ++bitmap) {
    LcdFillRect(0, 0, kLcdWidth, kLcdHeight, false, bitmap);
    LcdEnableLayer(bitmap, true);
  }
  LcdSelectLayerSet(0);
  SetLed(0, false);
  SetLed(1, false);
}

void ShellPowerCycle(FirmwareMainFunction firmwareMain, bool firstPass) {
  FirmwareState = kFirmwareStopped;
  ResetDisplayForPowerCycle();
  // In display mode the key-sequence file drives the first start.
  if (!(firstPass && DisplayMode)) {
    // PushKey queues fifteen Esc keys ahead of the power key; this loop discards them.
    while (WaitKey() != kPanelPower) {
    }
  }
  FirmwareState = kFirmwareRunning;
  firmwareMain();
}

void ShellPowerLoop(FirmwareMainFunction firmwareMain) {
  for (bool first = true;; first = false) ShellPowerCycle(firmwareMain, first);
}

}  // namespace firmware
