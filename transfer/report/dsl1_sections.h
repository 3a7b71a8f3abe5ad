// The sections of DSL one-pair (type 1) and voice-band (type 8) results,
// the same steps on views of the same components: the system and cable
// pages from their hidden dialogs, the summary with the block and (long
// report) the table and DMM values of each present line, read from the
// result window turned to each line's pages and back, and the graphs of
// both lines.
#pragma once

namespace transfer {

class TPrintForm;

// The header texts of both windows for the report frame and the marks of
// their list rows.
void RegisterDsl1ReportWindows();

void ReportDsl1SysPage(TPrintForm& form);
void ReportDsl1CablePage(TPrintForm& form);
void ReportDsl1ResultSummary(TPrintForm& form);
// line: 0 line 1, 1 line 2.
void ReportDsl1ResultBlock(TPrintForm& form, int line);
void ReportDsl1ResultTable(TPrintForm& form, int line);
void ReportDsl1Graphs(TPrintForm& form);

void ReportVoiceSysPage(TPrintForm& form);
void ReportVoiceCablePage(TPrintForm& form);
void ReportVoiceResultSummary(TPrintForm& form);
void ReportVoiceResultBlock(TPrintForm& form, int line);
void ReportVoiceResultTable(TPrintForm& form, int line);
// As the one-pair graphs, but the page of line 2 is turned without the
// curtain when line 1 had its graphs.
void ReportVoiceGraphs(TPrintForm& form);

}  // namespace transfer
