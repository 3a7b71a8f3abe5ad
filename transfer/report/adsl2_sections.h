// The sections of an ADSL2+ result (automatic type 11), one line on three
// pages: the system page, with the TOVA, MUS and ADLU lines and the
// downstream transmit PSD table for results of line standard 141; the
// cable-limit table; the summary with the line's block and, in the long
// report, the tables of the pages that exist; and the graphs, the PSD graph
// first. They are the ADSL sections' lines, read from the ADSL2+ dialogs
// and window; the window shows its former page afterwards.
#pragma once

namespace transfer {

class TPrintForm;

void ReportAdsl2SysPage(TPrintForm& form);
void ReportAdsl2CablePage(TPrintForm& form);
void ReportAdsl2ResultSummary(TPrintForm& form);
// Line 0 only; nothing for any other line.
void ReportAdsl2ResultBlock(TPrintForm& form, int line);
void ReportAdsl2ResultTable(TPrintForm& form, int line);
void ReportPsdTable(TPrintForm& form);
void ReportAdsl2Graphs(TPrintForm& form);
void ReportPsdGraph(TPrintForm& form);

// The report's reader of the ADSL2+ window's header and of its rows' verdicts.
void RegisterAdsl2Report();

}  // namespace transfer
