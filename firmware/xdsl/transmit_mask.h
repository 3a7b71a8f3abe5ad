// The downstream transmit mask with power back-off that the TOVA value of
// an ADSL2+ system implies. Levels are handled 36.35 dB above their value in
// dBm/Hz, which is the level per tone in dBm.
#pragma once

#include <cstdint>

namespace firmware {

// The minimum usable signal, dBm/Hz.
extern std::int16_t TovaMus;
// The mask in 0.01 dBm/Hz, element t - 1 for tone t; NoValue below the
// lowest downstream tone.
inline constexpr int kTransmitMaskWords = 520;
extern std::int16_t TransmitMaskCurve[kTransmitMaskWords];

void InitTransmitMask();
// Takes the TOVA value (+43 of the system block) and the lowest downstream
// tone and finds where the back-off ends. Mode 3 also takes the minimum
// usable signal from the cable limits; any mode but 0 fills the curve.
void PrepareTransmitMask(std::int32_t mode);
// The mask at tone t after PrepareTransmitMask, dBm per tone.
double TransmitMaskAt(std::int32_t tone);
// The "DOWNSTREAM TX PSD" page of a system with a TOVA value; nothing for
// one without.
void ShowTransmitMaskPage();

}  // namespace firmware
