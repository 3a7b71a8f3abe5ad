// The value lists of the sweep, micro-interruption and group-delay windows,
// and the interval table of a micro-interruption result. The fillers write
// their rows into a list the window provides; they change nothing but the
// interval table of the slot.
#pragma once

#include "transfer/record/single_result_slot.h"

namespace transfer {

inline constexpr int kSingleListCells = 8;  // four point columns

// One row of a result list: the caption and its sub-items.
struct SingleListRow {
  const char* Cells[kSingleListCells];
  int Count;
};

// The report-style list of a result window.
class SingleResultList {
 public:
  virtual ~SingleResultList() = default;
  virtual void AddRow(const SingleListRow& row) = 0;
};

// Frequency and value of each point: one pair a row for code 11, three
// pairs a row for the other sweeps, four for the spectra, filled column by
// column.
void FillSweepResultList(const SingleResultSlot& slot, SingleResultList& list);
// The interval table, then one row per interval: its start, the five
// counts and the relative interrupted time.
void FillBreakResultList(SingleResultSlot& slot, SingleResultList& list);
// Frequency, loss and delay of each point, two points a row: the first half
// of the points on the left, the rest on the right.
void FillGroupResultList(const SingleResultSlot& slot, SingleResultList& list);

// The interval table in its three steps: the intervals and their start
// texts, the counts of each interval, and the relative interrupted times.
void BuildBreakIntervals(SingleResultSlot& slot);
void DecodeBreakCounts(SingleResultSlot& slot);
void ComputeBreakRates(SingleResultSlot& slot);
// The interval length in seconds: a 240th of the duration; 0 under 4 minutes.
uint32_t BreakIntervalLength(const BreakBlock& block);

}  // namespace transfer
