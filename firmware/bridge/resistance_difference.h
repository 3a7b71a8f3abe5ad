// The resistance difference test of the BRIDGE TESTS menu, which shows the
// unbalance of two wires joined at the far end as Ra and Rb (mode 1) or as a
// position and a percentage (mode 2), and the buzzing search for a short or
// a strap.
#pragma once

#include <cstdint>

namespace firmware {

// Ra (value 7), Rb (8), Lx/L (4) and the difference as shown (6) from the
// sum (0) and the difference (1).
void ComputeResistanceDifference();
void DrawResistanceDifferenceFrame();
void DrawResistanceDifferenceValues();
void ShowBridgeResistanceDifferenceResult(std::uint8_t stored);

}  // namespace firmware
