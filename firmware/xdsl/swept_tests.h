// The swept twins of the one-frequency tests, load coil detection with its
// hand-over to the reflectometer, the LIST view of the points and the view
// of stored single-end-loss results.
#pragma once

#include <cstdint>

namespace firmware {

// The sweep of CurrentTestCode: 1 when left with F6 (the code set back to
// the one-frequency test), 0 after Esc or the reflectometer. With
// StoredView it shows the stored curve.
int RunSweepTest();
// The first point of the zoom window of a range-9 sweep, while zoomed: the
// window of 191 points lies inside the range's points 20-400.
inline constexpr std::int32_t kSweepZoomFirstStart = 20;
inline constexpr std::int32_t kSweepZoomLastStart = 210;
// The points of the current code and range, and their step in 100 Hz.
std::int32_t FirstSweepPoint();
std::int32_t LastSweepPoint();
std::int32_t SweepStep();
// Puts the step into TxFrequency, RxFrequency, txfreq and rxfreq.
void SetSweepStep();
void FitSweepImpedance();
// Points 1-400 := NoValue.
void ClearSweepValues();
// The graph row of an impedance in whole ohms.
std::int32_t ImpedanceToY(std::int32_t ohms);
void DrawColumnLine(std::int32_t x, std::int32_t y1, std::int32_t y2, int colour);
void DrawSweepCursor();
// The unit of the values of CurrentTestCode at the text position.
void DrawSweepUnit();
// The LIST view of the points; ends with CurrentKey 0.
void ShowValueTable();
// The first of the load-coil demo points where the curve rises by more
// than 10 ohm twice in a row, or 0 when there is none.
std::int32_t FindLoadCoil();
int ShowSingleEndLoss();

}  // namespace firmware
