// Decoding of a single-test result into its slot: the settings, the values
// on their frequency axis, the derived values and a text for every value.
//
// Inside the slot, curves count their points from 1: point i is element i
// of YValues, XValues and the reference curve and cell i of their texts; a
// group-delay result keeps the delay of point i at element i + 40. The
// windows and graphs take their curves from element 0 = point 1 through
// PointValues and PointTexts.
#pragma once

#include "transfer/record/single_result_slot.h"

namespace transfer {

// The decoder registered with the dispatcher: decodes the current single
// slot and opens its window. False, for the dispatcher to report, when the
// record's test code is outside 10..28 and no window can show it.
bool PrepareSingleResult();

// The decoding steps on one slot, without opening a window; the slot holds
// its record copy and CurrentRecord the same record.
void DecodeSingleResult(SingleResultSlot& slot);
// The display texts of every decoded value.
void FormatSingleTexts(SingleResultSlot& slot);
// Load-coil detection over exactly 50 points.
void DetectLoadCoil(SingleResultSlot& slot);
// The frequency and value texts of the curve's greatest point.
void FindSpectrumPeak(SingleResultSlot& slot);

// A curve or its text cells from point 1 on, as element 0.
inline const float* PointValues(const float (&values)[kSingleCurvePoints]) { return values + 1; }
inline const char* PointTexts(const ValueCell (&cells)[kSingleTextCells]) { return cells[1]; }

}  // namespace transfer
