// The MEASURING banner shown while a bridge measurement runs, and whether
// the far ends are switched by the instrument (then no banner is drawn).
#pragma once

#include <cstdint>

namespace firmware {

// Nonzero when the instrument switches the far ends of the wires itself.
extern std::uint8_t FarEndAuto;

void InitMeasuringBanner();
// show 1 before the measurement, 0 after it.
void ShowMeasuringBanner(std::uint8_t code, std::uint8_t show);

}  // namespace firmware
