// The reflectometer's power-on side. It comes with the reflectometer; until
// then no TDR board answers and the TDR directory is taken as sound.
#pragma once

namespace firmware {

// Asks for the TDR board at power-on.
void InitTdrHardware();
// Removes TDR entries of a wrong kind or sum.
void ValidateTdrResults();

}  // namespace firmware
