// The sections of a free-test result (automatic type 9, the system-
// independent test sequence): the test-parameter page; the "Result"
// heading, with no verdict, and the tables of every page the window has
// (each line's measurement table and DMM values, the crosstalk table),
// the same in a short and a long report; and every graph with data of the
// line and crosstalk pages. The window shows its former page afterwards.
#pragma once

namespace transfer {

class TPrintForm;

void ReportFreeSysPage(TPrintForm& form);
void ReportFreeResultSummary(TPrintForm& form);
// Block 0 is line 1, 1 line 2, 2 the crosstalk; nothing for another.
void ReportFreeResultTable(TPrintForm& form, int block);
void ReportFreeGraphs(TPrintForm& form);

// The report's reader of the free-test window's header.
void RegisterFreeReport();

}  // namespace transfer
