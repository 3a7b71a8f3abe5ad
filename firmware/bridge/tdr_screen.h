// The reflectometer's screen and its measurement: the plot with its traces,
// cursor and marker, the readouts and settings line, the measuring loop
// with its keys, saving a trace, and the velocity page.
#pragma once

#include <cstdint>

namespace firmware {

// Plot geometry: the frame, the 250 trace columns and the rows.
inline constexpr std::int32_t kTdrPlotLeft = 35;
inline constexpr int kTdrPlotColumns = 250;
inline constexpr std::int32_t kTdrPlotTop = 24;
inline constexpr std::int32_t kTdrPlotBottom = 150;

// Whether a SAVE was offered since the last stop of a running measurement.
extern bool TdrSaveOffered;

// The whole screen: plot frame, mode name, soft keys, readouts, axis labels
// and settings line (not the traces).
void DrawTdrScreen();
// The traces of the mode on plane 1 and cursor and marker on plane 2.
void DrawTdrTraces();
void DrawTdrReadouts();
void DrawTdrAxisLabels();
void DrawTdrSettingsLine();
// The plot frame, the live trace and the cursor (and the marker), as the
// velocity page's calculation by known distance shows them.
void DrawTdrPlot();
// Blanks the traces, cursor and marker.
void ClearTdrPlot();
// Moves the cursor by step samples within 0-1000 and scrolls the window so
// that it stays visible.
void MoveTdrCursor(int step);

void SetUpTdrMeasurement();
void AcquireTdrTrace();
// Reads the trace the processor reports into the traces of the mode.
void ReadTdrTrace();
// Minimum 2000 and maximum -2000 in every sample of the LT envelopes.
void ResetTdrEnvelopes();
std::int16_t TdrEnvelope(int sample, bool maximum);

void TdrMeasurementLoop();
// Stores the trace of an L1, L2, XTALK or LT measurement as a TDR result.
void SaveTdrResult();
// The velocity page: PVF, V or V/2, the library and the calculation by a
// known distance; Enter stores the factor.
void EditVelocityFactor();

}  // namespace firmware
