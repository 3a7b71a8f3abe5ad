/*
 * Fills the value lists of the result windows from texts already in the slot, and works out the
 * interval table of a micro-interruption result from its packed words. Sweep and group-delay rows
 * only arrange existing texts in columns. For a micro-interruption, BuildBreakIntervals first sets
 * IntervalRows, DecodeBreakCounts then fills the counts of those rows, and ComputeBreakRates
 * weighs these counts, so the three must run in this order. The cells handed to the list are
 * pointers into the slot's own texts.
 */
#include "transfer/decode/single_lists.h"

#include <algorithm>
#include <cstring>

#include "common/bounded_text.h"
#include "transfer/record/instrument_text.h"

namespace transfer {
namespace {

constexpr uint32_t kInvalidCount = 2147483647;
constexpr int kGroupDelayOffset = 40;

// Cell 0 holds no point, so the last usable point is one less than the number of cells.
int Points(const SingleResultSlot& slot) { return std::min<int>(slot.PointCount, kSingleTextCells - 1); }

// Point columns of the sweep list, each column filled top to bottom.
void FillColumns(const SingleResultSlot& slot, SingleResultList& list, int columns) {
  const int n = Points(slot);
  // Ten points in three columns give 10 / 3 + 1 = 4 rows: points 1 to 4, 5 to 8, then 9 and 10.
  const int rows = n / columns + 1;
  // The test against n matters for an empty curve, where rows is still 1.
  for (int r = 1; r <= rows && r <= n; ++r) {
    SingleListRow row{};
    for (int c = 0; c < columns; ++c) {
      const int point = r + c * rows;
      if (point > n) break;
      row.Cells[row.Count++] = slot.XTexts[point];
      row.Cells[row.Count++] = slot.YTexts[point];
    }
    list.AddRow(row);
  }
}

// Either of the top two bits marks the whole interval as invalid; the five category fields share
// the 30 bits below.
bool IsInvalidInterval(uint32_t word) { return (word >> 30) != 0; }

// Count = mantissa x 10^exponent of one category field.
uint32_t CategoryCount(uint32_t word, int mantissaBit, int exponentBit) {
  static const uint32_t kPowers[4] = {1, 10, 100, 1000};
  // The mantissa is 0 to 15 and the exponent 0 to 3, so a count is at most 15000. With places 0
  // and 4, the low bits 0x35 give 5 x 1000 = 5000.
  return ((word >> mantissaBit) & 0xF) * kPowers[(word >> exponentBit) & 0x3];
}

}  // namespace

void FillSweepResultList(const SingleResultSlot& slot, SingleResultList& list) {
  switch (slot.SingleTestCode) {
    case 11:
      for (int i = 1; i <= Points(slot); ++i) list.AddRow({{slot.XTexts[i], slot.YTexts[i]}, 2});
      return;
    case 13: case 15: case 17: case 19: case 23: case 25:
      FillColumns(slot, list, 3);
      return;
    case 24: case 26:
      // Four pairs take all eight cells of a row; another column would need a larger
      // kSingleListCells.
      FillColumns(slot, list, 4);
      return;
    default:
      return;
  }
}

// Whole seconds, rounded down: 60 minutes give 3600 / 240 = 15, and 3 minutes give 180 / 240 = 0.
uint32_t BreakIntervalLength(const BreakBlock& block) { return block.MeasTimeMinutes * 60u / kBreakIntervals; }

void BuildBreakIntervals(SingleResultSlot& slot) {
  BreakBlock& b = slot.Break;
  const uint32_t length = BreakIntervalLength(b);
  // ElapsedTime counts tenths of a millisecond. Only intervals that ended within it get a row: at
  // 15 seconds each, 100 elapsed seconds give 6 rows.
  const uint32_t elapsed = b.ElapsedTime / 10000;
  uint32_t t = b.StartTime;
  int k = 0;
  // A test under 4 minutes has intervals of no length: the table stays empty.
  while (length > 0 && k < kBreakIntervals && (k + 1) * length <= elapsed) {
    b.EventTimes[k] = t;
    char date[kDateTextSize], time[kTimeTextSize];
    FormatInstrumentDateTime(t, date, time);
    common::FormatText(b.EventTimeTexts[k], sizeof b.EventTimeTexts[k], "%s %s", date, time);
    t += length;
    ++k;
    if (t - b.StartTime > elapsed) break;
  }
  slot.IntervalRows = static_cast<uint16_t>(k);
}

void DecodeBreakCounts(SingleResultSlot& slot) {
  // Bit places of the mantissa and the exponent of the five categories.
  static const int kFields[kBreakCategories][2] = {{0, 4}, {8, 6}, {12, 16}, {20, 18}, {24, 28}};
  BreakBlock& b = slot.Break;
  for (int k = 0; k < std::min<int>(slot.IntervalRows, kBreakIntervals); ++k) {
    const uint32_t word = b.IntervalWords[k];
    for (int c = 0; c < kBreakCategories; ++c) {
      if (IsInvalidInterval(word)) {
        b.CategoryCounts[c][k] = kInvalidCount;
        common::CopyText(b.CategoryCountTexts[c][k], "-");
      } else {
        b.CategoryCounts[c][k] = CategoryCount(word, kFields[c][0], kFields[c][1]);
        common::FormatText(b.CategoryCountTexts[c][k], sizeof b.CategoryCountTexts[c][k], "%lu",
                           static_cast<unsigned long>(b.CategoryCounts[c][k]));
      }
    }
  }
}

void ComputeBreakRates(SingleResultSlot& slot) {
  BreakBlock& b = slot.Break;
  const uint32_t length = BreakIntervalLength(b);
  for (int k = 0; k < std::min<int>(slot.IntervalRows, kBreakIntervals); ++k) {
    // An invalid interval counts as fully interrupted in the number but shows a dash. The length
    // test keeps the division below from dividing by zero.
    if (IsInvalidInterval(b.IntervalWords[k]) || length == 0) {
      b.RelDurations[k] = 1.0f;
      common::CopyText(b.RelDurationTexts[k], "-");
      continue;
    }
    // Categories 1 and 5 do not enter the rate.
    const double rate =
        (b.CategoryCounts[1][k] * 0.01 + b.CategoryCounts[2][k] * 0.1 + b.CategoryCounts[3][k] * 4.3) / length;
    // Counts of 10, 5 and 1 in a 15 second interval give (0.1 + 0.5 + 4.3) / 15, shown as
    // 3.27E-01. The weighted sum can exceed the interval, hence the cap at 1.
    b.RelDurations[k] = static_cast<float>(std::min(rate, 1.0));
    common::FormatText(b.RelDurationTexts[k], sizeof b.RelDurationTexts[k], "%.2E", b.RelDurations[k]);
  }
}

void FillBreakResultList(SingleResultSlot& slot, SingleResultList& list) {
  BuildBreakIntervals(slot);
  DecodeBreakCounts(slot);
  ComputeBreakRates(slot);
  const BreakBlock& b = slot.Break;
  for (int k = 0; k < slot.IntervalRows; ++k) {
    SingleListRow row{{b.EventTimeTexts[k]}, 1};
    for (int c = 0; c < kBreakCategories; ++c) row.Cells[row.Count++] = b.CategoryCountTexts[c][k];
    row.Cells[row.Count++] = b.RelDurationTexts[k];
    list.AddRow(row);
  }
}

void FillGroupResultList(const SingleResultSlot& slot, SingleResultList& list) {
  // Delays start at cell 41, so the cap of 39 keeps the loss cells clear of them.
  const int n = std::min(Points(slot), kGroupDelayOffset - 1);
  // Every point is listed: the left half holds the larger share of an odd count.
  const int rows = (n + 1) / 2;
  for (int r = 1; r <= rows; ++r) {
    SingleListRow row{{slot.XTexts[r], slot.YTexts[r], slot.YTexts[r + kGroupDelayOffset]}, 3};
    // Five points make three rows: 1 to 3 on the left, 4 and 5 on the right, and the last row
    // keeps only its left three cells.
    const int right = r + rows;
    if (right <= n) {
      row.Cells[row.Count++] = slot.XTexts[right];
      row.Cells[row.Count++] = slot.YTexts[right];
      row.Cells[row.Count++] = slot.YTexts[right + kGroupDelayOffset];
    }
    list.AddRow(row);
  }
}

}  // namespace transfer
