// The cable temperature test of the BRIDGE TESTS menu: the probe reading
// turned into degrees Celsius, checked against the probe's presence and the
// usable range, and offered as the temperature every cable resistance is
// corrected to.
#pragma once

#include <cstdint>

namespace firmware {

// The linear two-point characteristic of the probe between its resistances
// at 0 and 100 degrees C.
double ProbeTemperature(float resistance);
// F3 of the result screen: the measured temperature becomes the cable
// temperature.
void TakeOverProbeTemperature();

void DrawTemperatureFrame();
void DrawTemperatureValue(double temperature);
void ShowBridgeTemperatureResult(std::uint8_t stored);

}  // namespace firmware
