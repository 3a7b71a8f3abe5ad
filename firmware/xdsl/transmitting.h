// TRANSMITTING: the instrument as a sine generator on one line, at one
// frequency with a chosen level or at the ten frequencies of a range.
#pragma once

namespace firmware {

// The output level of ten-frequency transmitting by the impedance, drawn on
// its screen.
void SetDefaultSweepLevel();

}  // namespace firmware
