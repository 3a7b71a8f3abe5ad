// The section dispatch of a report: which section writer each of the five
// dispatchers calls for the current result, and whether one empty line
// follows. One row per result type: automatic tests by their test type,
// single tests by their test code, the other families by family. A row
// with no writer yet writes its empty lines only.
//
// This is where each result type's report plugs in: its writers take the
// cells of its row in AutoSectionRows, SingleSectionRows or
// OtherSectionRows (report_dispatch.cpp), and its graph writer follows
// the graph-section pattern of graph_sections.h.
#pragma once

#include <cstdint>
#include <vector>

namespace transfer {

class TPrintForm;

using SectionWriter = void (*)(TPrintForm& form);

enum class ReportDispatcher : uint8_t { SystemParams, CableTable, SingleParams, Results, Graphs };
inline constexpr int kReportDispatcherCount = 5;

// A writer (none: nothing) and then, with EmptyLine, one empty line.
struct SectionCell {
  SectionWriter Writer;
  bool EmptyLine;
};

struct SectionRow {
  std::vector<uint8_t> Keys;  // the types, codes or families of the row; none: every other
  SectionCell Cells[kReportDispatcherCount];
};

extern std::vector<SectionRow> AutoSectionRows;    // families 0 and 16, by AutoTestType
extern std::vector<SectionRow> SingleSectionRows;  // families 1 and 17, by SingleTestCode
extern std::vector<SectionRow> OtherSectionRows;   // every other family, by ResultFamily

// The three tables as the program has them.
void InitReportSections();

// The row of the current result (CurrentRecord).
const SectionRow& CurrentSectionRow();

// One dispatcher for the current result. ReportSingleParams first makes the
// stops 24 and 30 current, for every result.
void RunDispatcher(TPrintForm& form, ReportDispatcher dispatcher);

}  // namespace transfer
