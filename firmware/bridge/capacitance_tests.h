// The mutual capacitance and capacitive unbalance tests of the BRIDGE TESTS
// menu: the partial capacitances with their loss factors, the mutual
// capacitance and its 2-pole equivalents, the conversions between line
// length and capacitance per kilometre, and the unbalance of the two wires.
#pragma once

#include <cstdint>

namespace firmware {

// Cm = Ca0 Cb0 / (Ca0 + Cb0) + Cab of the current readings.
double MutualCapacitance();
// 0 the live mutual-capacitance screen; 1 and 2 the 2-pole pictures.
void ShowTwoPolePicture(int mode);
// A 2-pole picture until Esc, then the screen drawn again.
void ShowTwoPolePictureUntilEsc(int mode);

void DrawMutualCapacitanceFrame();
void DrawMutualCapacitanceValues();
void MutualCapacitanceLengthPage();
void CapacitancePerKmPage();
void ShowBridgeMutualCapacitanceResult(std::uint8_t stored);

void ComputeCapacitiveUnbalance();
void DrawCapacitiveUnbalanceFrame();
void DrawCapacitiveUnbalanceValues();
void ShowBridgeCapacitiveUnbalanceResult(std::uint8_t stored);

}  // namespace firmware
