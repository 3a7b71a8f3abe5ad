// The sections of DSL two-pair results (type 3): the system and cable
// pages from their hidden dialogs; the summary with a block for line 1,
// line 2 and the crosstalk and, in a long report, each one's table (a
// line's also its DMM values), read from the result window turned to each
// part's page and back; the graphs of both lines and of the crosstalk.
#pragma once

namespace transfer {

class TPrintForm;

// The header texts of the window for the report frame and the marks of
// its list rows.
void RegisterDsl2ReportWindows();

void ReportDsl2SysPage(TPrintForm& form);
void ReportDsl2CablePage(TPrintForm& form);
void ReportDsl2ResultSummary(TPrintForm& form);
// part: 0 line 1, 1 line 2, 2 the crosstalk.
void ReportDsl2ResultBlock(TPrintForm& form, int part);
void ReportDsl2ResultTable(TPrintForm& form, int part);
void ReportDsl2Graphs(TPrintForm& form);

}  // namespace transfer
