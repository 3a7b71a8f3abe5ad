// Line operations of the table writers: padding a line to 80 columns, the
// pass/fail marks of one table row and the conversion of a list row into
// report cells carrying those marks.
#pragma once

#include <cstdint>

#include "transfer/record/auto_result_slot.h"
#include "transfer/report/report_engine.h"

namespace transfer {

inline constexpr size_t kReportLineWidth = 80;

// Appends ch to LineBuffer up to 80 characters; a longer line stays.
void PadLine(ReportEngine& engine, char ch);

// The verdict columns of the automatic types' tables.
enum class VerdictColumn : uint8_t {
  Loss,
  LossPerKm,
  ReturnLossMaster,
  ReturnLossSlave,
  ImpedanceMaster,
  ImpedanceSlave,
  BalanceMaster,
  BalanceSlave,
  FextRxMaster,
  FextRxSlave,
  NextMaster,
  NextSlave,
  ReturnLossRemote,
  ReturnLossCentral,
  ImpedanceRemote,
  ImpedanceCentral,
  BalanceRemote,
  BalanceCentral,
};

// What BuildRowMarks reads of an automatic type's slot area: the page its
// result window shows (1-based) and the verdict a column keeps for a table
// row of a line or direction (0-based), as stored: a verdict byte (0 pass,
// 1 fail, -1 none) or, for the UK impedance columns, a float. Each type's
// decoder registers its reader; a type without one gets no marks.
struct AutoVerdictReader {
  uint32_t (*ResultPage)(const AutoResultSlot& slot);
  double (*RowVerdict)(const AutoResultSlot& slot, int line, VerdictColumn column, int row);
};
void SetAutoVerdictReader(AutoTestType type, const AutoVerdictReader& reader);
void ResetAutoVerdictReaders();

// A stored verdict as a mark: exactly 0 or 1 gives that mark, anything
// else (-1, other values, NaN) none.
int8_t VerdictMark(double verdict);

// RowMarks for table row `row` of the page the active automatic result's
// window shows; other results leave RowMarks as they are.
void BuildRowMarks(ReportEngine& engine, int row);

// LineBuffer, filled as a list row's caption, TAB and its sub-item texts
// each ended by CR LF, becomes TAB-separated cells; for automatic tests
// each sub-item's mark (" " pass, "X" fail) stands before its value.
void ListRowToLine(ReportEngine& engine);

// Reads a text field of size bytes that need not be terminated.
std::string FieldText(const char* field, size_t size);

}  // namespace transfer
