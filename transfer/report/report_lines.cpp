/*
 * Builds table rows that carry pass/fail marks. A type's registered reader tells the page shown
 * and the verdict per column, and kRowMarkLayouts says which sub-item of that page takes which
 * column. BuildRowMarks fills the engine's RowMarks for one row; ListRowToLine then places them
 * while it converts the row in LineBuffer, so for automatic results the marks must be built first,
 * row by row.
 */
#include "transfer/report/report_lines.h"

#include <cmath>
#include <cstring>
#include <string>

#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// subItem indexes RowMarks and must stay below kRowMarkCount, since BuildRowMarks writes there
// without a check.
struct MarkedCell {
  uint8_t subItem;
  VerdictColumn column;
};

struct RowMarkLayout {
  AutoTestType type;
  uint8_t page;
  uint8_t line;
  const MarkedCell* cells;
  uint8_t count;
};

using enum VerdictColumn;

// Sub-items 1 and 2 are absent here and so keep the mark -1.
constexpr MarkedCell kLineTable[] = {{0, Loss},           {3, ReturnLossMaster}, {4, ReturnLossSlave},
                                     {5, ImpedanceMaster}, {6, ImpedanceSlave},   {7, BalanceMaster},
                                     {8, BalanceSlave}};
constexpr MarkedCell kCrosstalkTable[] = {{0, FextRxMaster}, {1, FextRxSlave}, {2, NextMaster}, {3, NextSlave}};
constexpr MarkedCell kToneLossTable[] = {{1, Loss}};
constexpr MarkedCell kToneEndsTable[] = {{1, ReturnLossRemote}, {2, ReturnLossCentral}, {3, ImpedanceRemote},
                                         {4, ImpedanceCentral}, {5, BalanceRemote},     {6, BalanceCentral}};
constexpr MarkedCell kUkTable[] = {{0, LossPerKm},       {1, Loss},          {2, ImpedanceMaster}, {3, ImpedanceSlave},
                                   {4, ReturnLossMaster}, {5, ReturnLossSlave}, {6, BalanceMaster}, {7, BalanceSlave}};

template <size_t N>
constexpr RowMarkLayout Layout(AutoTestType type, uint8_t page, uint8_t line, const MarkedCell (&cells)[N]) {
  return {type, page, line, cells, static_cast<uint8_t>(N)};
}

using T = AutoTestType;
constexpr RowMarkLayout kRowMarkLayouts[] = {
    Layout(T::Dsl1, 1, 0, kLineTable),     Layout(T::Dsl1, 3, 1, kLineTable),
    Layout(T::Voice, 1, 0, kLineTable),    Layout(T::Voice, 3, 1, kLineTable),
    Layout(T::Dsl2, 1, 0, kLineTable),     Layout(T::Dsl2, 3, 1, kLineTable),
    Layout(T::Dsl2, 5, 2, kCrosstalkTable), Layout(T::Adsl, 1, 0, kToneLossTable),
    Layout(T::Adsl, 4, 1, kToneLossTable), Layout(T::Adsl, 2, 0, kToneEndsTable),
    Layout(T::Adsl, 5, 1, kToneEndsTable), Layout(T::Adsl2, 1, 0, kToneLossTable),
    Layout(T::Adsl2, 2, 0, kToneEndsTable), Layout(T::Uk, 1, 0, kUkTable),
    Layout(T::Uk, 2, 1, kUkTable),
};

AutoVerdictReader verdictReaders[kAutoTestTypeCount];

bool IsAutomatic(ResultFamily family) { return family == ResultFamily::Auto || family == ResultFamily::OldAuto; }

// A mark of -1 adds nothing, not even a blank cell, so such a sub-item takes one cell where a
// marked one takes two.
void AppendMark(ReportEngine& engine, size_t cell) {
  if (cell >= kRowMarkCount) return;
  if (engine.RowMarks[cell] == 0) engine.AppendLine(" \t");
  if (engine.RowMarks[cell] == 1) engine.AppendLine("X\t");
}

}  // namespace

// ch must not be NUL: AppendLine stops at it, and the length would never reach 80.
void PadLine(ReportEngine& engine, char ch) {
  while (engine.LineLength() < kReportLineWidth) engine.AppendChar(ch);
}

void SetAutoVerdictReader(AutoTestType type, const AutoVerdictReader& reader) {
  if (static_cast<size_t>(type) < kAutoTestTypeCount) verdictReaders[static_cast<size_t>(type)] = reader;
}

void ResetAutoVerdictReaders() {
  for (auto& reader : verdictReaders) reader = {};
}

int8_t VerdictMark(double verdict) {
  if (verdict == 0.0) return 0;
  if (verdict == 1.0) return 1;
  return -1;
}

void BuildRowMarks(ReportEngine& engine, int row) {
  if (!IsAutomatic(FamilyOf(CurrentRecord))) return;
  // Cleared before the returns below, so a missing slot or reader leaves no marks of the row
  // before.
  for (int8_t& mark : engine.RowMarks) mark = -1;
  const AutoTestType type = AutoTypeOf(CurrentRecord);
  const AutoResultSlot* slot = ActiveAuto();
  if (!slot || static_cast<size_t>(type) >= kAutoTestTypeCount) return;
  const AutoVerdictReader& reader = verdictReaders[static_cast<size_t>(type)];
  if (!reader.ResultPage || !reader.RowVerdict) return;
  const uint32_t page = reader.ResultPage(*slot);
  for (const RowMarkLayout& layout : kRowMarkLayouts) {
    if (layout.type != type || layout.page != page) continue;
    for (uint8_t i = 0; i < layout.count; ++i) {
      const MarkedCell& cell = layout.cells[i];
      engine.RowMarks[cell.subItem] = VerdictMark(reader.RowVerdict(*slot, layout.line, cell.column, row));
    }
  }
}

// With marks 0 and 1, a caption "cap", TAB, "5" CR LF, "7" CR LF becomes the five cells cap,
// blank, 5, X, 7. The source is copied first because SetLine and the appends rewrite LineBuffer
// while it is read. A line without a TAB stays as it is.
void ListRowToLine(ReportEngine& engine) {
  const std::string source = engine.LineBuffer;
  const size_t tab = source.find('\t');
  if (tab == std::string::npos) return;
  const bool marks = IsAutomatic(FamilyOf(CurrentRecord));
  engine.SetLine(std::string_view(source).substr(0, tab + 1));
  size_t cell = 0;
  if (marks) AppendMark(engine, cell);
  ++cell;
  for (size_t i = tab + 1; i < source.size(); ++i) {
    if (source[i] == '\r') {
      engine.AppendChar('\t');
      if (i + 1 < source.size() && source[i + 1] == '\n') ++i;
      if (marks) AppendMark(engine, cell);
      ++cell;
    } else {
      engine.AppendChar(source[i]);
    }
  }
  const size_t n = engine.LineLength();
  // Drops the one TAB left by the CR after the last sub-item, so an empty last sub-item still
  // keeps its cell.
  if (n > 0 && engine.LineBuffer[n - 1] == '\t') engine.LineBuffer[n - 1] = '\0';
}

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

}  // namespace transfer
