/*
 * Decides which writer prints each part of a report. Three tables, for automatic, single and other
 * results, map a code from the current record to a row of five cells, one for each dispatcher.
 * RunDispatcher finds the row anew at each call, runs the writer in its cell and adds the blank
 * line the cell asks for. The record must therefore stay the same from the first dispatcher of a
 * report to the last.
 */
#include "transfer/report/report_dispatch.h"

#include <algorithm>

#include "transfer/record/result_record.h"
#include "transfer/report/adsl2_sections.h"
#include "transfer/report/adsl_sections.h"
#include "transfer/report/bridge_section.h"
#include "transfer/report/cal_tdr_sections.h"
#include "transfer/report/free_sections.h"
#include "transfer/report/dsl1_sections.h"
#include "transfer/report/dsl2_sections.h"
#include "transfer/report/modem_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/quick_section.h"
#include "transfer/report/single_sections.h"
#include "transfer/report/tova_sections.h"
#include "transfer/report/uk_sections.h"
#include "transfer/shell/shell_state.h"

namespace transfer {
namespace {

// Neither writer nor blank line: the part leaves no trace in the report.
constexpr SectionCell kNothing{nullptr, false};
// No writer, but the blank line is still printed, so the spacing stays as if the part had been
// there.
constexpr SectionCell kEmpty{nullptr, true};
// Then adds a blank line after the section; Only, used for the graphs, does not.
constexpr SectionCell Then(SectionWriter writer) { return {writer, true}; }
constexpr SectionCell Only(SectionWriter writer) { return {writer, false}; }

constexpr TabStopTable kSingleParamStops = MakeTabStopTable({24, 30});

// Cells in dispatcher order: system parameters, cable table, single-test
// parameters, results, graphs. A commented cell awaits the writer it names.
std::vector<SectionRow> DefaultAutoRows() {
  // Keys are the record's kind byte. Kinds 13 and 14 share one row, and the last row, without
  // keys, takes any kind not listed, such as 7.
  return {
      {{1}, {Then(ReportDsl1SysPage), Then(ReportDsl1CablePage), kNothing, Then(ReportDsl1ResultSummary),
             Only(ReportDsl1Graphs)}},
      {{2}, {Then(ReportAdslSysPage), Then(ReportAdslCablePage), kNothing, Then(ReportAdslResultSummary),
             Only(ReportAdslGraphs)}},
      {{3}, {Then(ReportDsl2SysPage), Then(ReportDsl2CablePage), kNothing, Then(ReportDsl2ResultSummary),
             Only(ReportDsl2Graphs)}},
      {{8}, {Then(ReportVoiceSysPage), Then(ReportVoiceCablePage), kNothing, Then(ReportVoiceResultSummary),
             Only(ReportVoiceGraphs)}},
      {{9}, {Then(ReportFreeSysPage), kNothing, kNothing, Then(ReportFreeResultSummary), Only(ReportFreeGraphs)}},
      {{10}, {kNothing, kNothing, kNothing, Then(ReportCalResultTable), kNothing}},
      {{11}, {Then(ReportAdsl2SysPage), Then(ReportAdsl2CablePage), kNothing, Then(ReportAdsl2ResultSummary),
              Only(ReportAdsl2Graphs)}},
      {{12}, {Then(ReportUkSysPage), Then(ReportUkCablePage), kNothing, Then(ReportUkResultSummary),
              Only(ReportUkGraphs)}},
      {{13, 14}, {Then(ReportTovaSysPage), kNothing, kNothing, Then(ReportTovaResultSummary),
                  Only(ReportTovaGraphs)}},
      {{15}, {kNothing, kNothing, kNothing, Then(ReportQuickResult), kNothing}},
      {{17}, {Then(ReportModemSysPage), kNothing, kNothing, Then(ReportModemResultSummary),
              Only(ReportModemGraphs)}},
      {{}, {kEmpty, kEmpty, kNothing, kEmpty, kNothing}},
  };
}

// Keys are the result kind. The first row has no graph writer, in line with OneFrequencyCode of
// the options dialog. Kinds 19, 25 and 27 have results and a graph but only a blank line in place
// of parameters.
std::vector<SectionRow> DefaultSingleRows() {
  return {
      {{10, 12, 14, 16, 18, 20, 21, 22},
       {kNothing, kNothing, Then(ReportOneParams), Then(ReportOneResult), kNothing}},
      {{11, 13, 15, 17, 23, 24, 26},
       {kNothing, kNothing, Then(ReportSweepParams), Then(ReportSweepResult), Only(ReportSweepGraph)}},
      {{19, 25}, {kNothing, kNothing, kEmpty, Then(ReportSweepResult), Only(ReportSweepGraph)}},
      {{27}, {kNothing, kNothing, kEmpty, Then(ReportGroupResult), Only(ReportGroupGraph)}},
      {{28},
       {kNothing, kNothing, Then(ReportBreakParams), Then(ReportBreakResult), Only(ReportBreakGraph)}},
      {{}, {kNothing, kNothing, kEmpty, kEmpty, kNothing}},
  };
}

// Keys are the family byte itself, as these results are not told apart any further. Family 3
// prints only a graph.
std::vector<SectionRow> DefaultOtherRows() {
  return {
      {{2, 4, 20}, {kNothing, kNothing, kNothing, Then(ReportBridgeResult), kNothing}},
      {{3}, {kNothing, kNothing, kNothing, kNothing, Only(ReportTdrGraph)}},
      {{}, {kEmpty, kEmpty, kEmpty, kEmpty, kNothing}},
  };
}

// The first matching row wins, and a row without keys matches everything, so it must stand last or
// it would hide the rows after it. The final return serves a table without such a row; the table
// must not be empty.
const SectionRow& RowOf(const std::vector<SectionRow>& rows, uint8_t key) {
  for (const SectionRow& row : rows) {
    if (row.Keys.empty() || std::find(row.Keys.begin(), row.Keys.end(), key) != row.Keys.end()) return row;
  }
  return rows.back();
}

}  // namespace

std::vector<SectionRow> AutoSectionRows = DefaultAutoRows();
std::vector<SectionRow> SingleSectionRows = DefaultSingleRows();
std::vector<SectionRow> OtherSectionRows = DefaultOtherRows();

// Puts the default rows back, dropping any change made to the tables. References from
// CurrentSectionRow are invalid afterwards.
void InitReportSections() {
  AutoSectionRows = DefaultAutoRows();
  SingleSectionRows = DefaultSingleRows();
  OtherSectionRows = DefaultOtherRows();
}

// The family selects both the table and the byte used as key, because the same number means
// different things in each: 10 is a calibration in the automatic table and a one-frequency test in
// the single one.
const SectionRow& CurrentSectionRow() {
  switch (FamilyOf(CurrentRecord)) {
    case ResultFamily::Auto:
    case ResultFamily::OldAuto:
      return RowOf(AutoSectionRows, CurrentRecord[rec::kKind]);
    case ResultFamily::Single:
    case ResultFamily::OldSingle:
      return RowOf(SingleSectionRows, CurrentRecord[rec::kResultKind]);
    default:
      return RowOf(OtherSectionRows, CurrentRecord[rec::kFamily]);
  }
}

void RunDispatcher(TPrintForm& form, ReportDispatcher dispatcher) {
  // Done before the lookup, so these tab stops are in force even for a row whose parameter cell
  // has no writer.
  if (dispatcher == ReportDispatcher::SingleParams) form.Engine.SelectTabStops(kSingleParamStops);
  // The dispatcher's value is the cell index, so the order of the enumeration and of the cells in
  // every row must change together.
  const SectionCell& cell = CurrentSectionRow().Cells[static_cast<int>(dispatcher)];
  // The writer may be null, and the blank line does not depend on it: for single kind 19 the
  // parameters give just the blank line.
  if (cell.Writer) cell.Writer(form);
  if (cell.EmptyLine) form.Engine.EmptyLines(1);
}

}  // namespace transfer
