// The power cycle of the simulated instrument.
#pragma once

namespace firmware {

using FirmwareMainFunction = void (*)();

// Display and LEDs as at every power cycle: backlight off, planes of set 0
// cleared and shown, set 0 selected, LEDs off.
void ResetDisplayForPowerCycle();
// One pass: reset the display, wait for the power key (skipped on the first
// pass in display mode), run the firmware until it returns at power-off.
void ShellPowerCycle(FirmwareMainFunction firmwareMain, bool firstPass);
// Power cycles forever; the program ends by a quit inside a pump.
[[noreturn]] void ShellPowerLoop(FirmwareMainFunction firmwareMain);

}  // namespace firmware
