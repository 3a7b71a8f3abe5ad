// Two bridge items of the CALIBRATION menu: the self calibration of the
// bridge's ranges (with the raw readings of each step while HiRes is on) and
// the calibration of the three test leads. The yearly calibration is in
// bridge_calibration.h.
#pragma once

#include <cstdint>

namespace firmware {

// Ohms of the test leads a, b and ground, joined at their far ends.
inline constexpr int kTestLeadCount = 3;
extern double TestLeadResistances[kTestLeadCount];

void InitBridgeSelfCalibration();
// The per-start reset: no lead resistances known.
void ClearTestLeadResistances();

// The first key read that is Enter or Start (or the power key).
std::uint8_t WaitEnterOrStart();
void DrawSelfCalPrompt();
void DrawLeadCalFrame();

}  // namespace firmware
