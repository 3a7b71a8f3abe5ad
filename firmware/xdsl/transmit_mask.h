// The transmit mask of the loss-estimate systems (line standard 141). It
// comes with the functions with the far end; until then the mask is the
// system's plain downstream level.
#pragma once

#include <cstdint>

namespace firmware {

// 0 before a prediction, 1 for a new result, 3 for a stored one.
void SetupTransmitMask(std::int32_t mode);
// The mask in dB of tone number tone.
double TransmitMaskDb(std::int32_t tone);

}  // namespace firmware
