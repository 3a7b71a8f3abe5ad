// The automatic-test result viewer: the result list of a record with its
// verdict and fail marks, and the curve page of one quantity, which also
// shows a single DISCRETE step. Each leaves CurrentKey at the key that
// closed it: Start repeats the run.
#pragma once

#include <cstdint>

namespace firmware {

// The record in the automatic record image: isNew 1 for a result just
// measured, 0 for one loaded from the directory.
void ShowAutoTestResult(std::uint8_t isNew);
// The curve page of a step or page code on line (0 L1, 1 L2): a is curve A
// (remote end or master side), b curve B; NoValue where not measured.
void ShowAutoTestSummary(std::uint8_t step, std::uint8_t line, const std::int16_t* a, const std::int16_t* b);

// Identity, serial number and software version into a record about to be
// stored.
void StampAutoRecord();
// Asks whether an unsaved result may be dropped: true for YES (or the power
// key, left in CurrentKey), false for NO.
bool ConfirmDropResult();

// The record holds DMM values.
std::uint8_t HasDmmResults();
// MARGIN and the margin toggle: always with DebugFlag, else not for code 12.
std::uint8_t MarginToolsAllowed();

// Curve plotting. Mode 0 erases, 1 draws, 10 draws bars.
void PlotCurvePoint(std::int32_t index, std::int32_t column, std::int32_t x, std::uint8_t which, std::uint8_t mode);
void DrawCurveSegment(std::int32_t x, std::int32_t y1, std::int32_t y2, int colour);
void DrawStepCurve(std::int32_t x, std::uint8_t which, std::uint8_t mode);
void DrawBitBars(std::int32_t x, std::uint8_t which);

}  // namespace firmware
