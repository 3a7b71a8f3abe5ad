// The numbers of the automatic test's curve pages: the readout that follows
// the cursor (with the cursor lines on plane 2) and the value table of one
// curve, with the value and point-label rules they share.
#pragma once

#include <cstdint>

namespace firmware {

// The step or page code of the curve page shown, and its curves.
extern std::uint8_t ShownStepCode;
extern const std::int16_t* StepCurveA;
extern const std::int16_t* StepCurveB;
// Points drawn, x origins of the curves (xB 0: no curve B), the graph's and
// the bit panel's top and bottom rows, kHz per point; the cursor index, its
// lowest value and the column of the cursor lines drawn last (-1 none).
struct CurveGraphFrame {
  std::int32_t points = 0;
  std::int32_t xA = 0, xB = 0;
  std::int32_t top = 0, bottom = 0;
  std::int32_t barTop = 0, barBottom = 0;
  float frequencyPerPoint = 1.0f;
  std::int32_t cursor = 0;
  std::int32_t lowest = 0;
  std::int32_t previousCursor = -1;
};
extern CurveGraphFrame CurveGraphLayout;

void InitCurveReadout();

// Prints v at TextX/TextY by the rules of the shown step; returns the value
// judged against the limits (whole ohms for impedance). NoValue prints
// nothing and gives 0.
std::int32_t FormatCurveValue(std::int16_t value, std::uint8_t withUnit);
// Prints the label of point index (counted from 1); returns its frequency
// in the unit of the limits' breakpoints.
std::int32_t FormatPointFrequency(std::int32_t index);
// True for the tone pages whose curves hold 256 points or more: the cursor
// then stands on every second tone.
bool HalvedToneCurve();
void ShowCurveReadout(std::uint8_t step);
// which 0 curve A, 1 curve B; 'C' and Esc stay in CurrentKey, 'B' is taken.
void ShowCurveValueTable(std::uint8_t which);

}  // namespace firmware
