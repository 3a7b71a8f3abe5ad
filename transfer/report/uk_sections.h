// The sections of a UK result (automatic type 12), two lines on pages 1 and
// 2 of the result window: the system page, with the loading-coil lines for
// the system code that has coils; the cable-limit table over both pages of
// the cable view, with the conductor-resistance and noise-level limits; the
// summary with one block per measured line and, in the long report, each
// line's table with its marks and its conductor-resistance and noise
// values; and every graph with data of both lines. The crosstalk page is
// in none of them; the window and the cable view show their former pages
// afterwards.
#pragma once

namespace transfer {

class TPrintForm;

void ReportUkSysPage(TPrintForm& form);
void ReportUkCablePage(TPrintForm& form);
void ReportUkResultSummary(TPrintForm& form);
// line 0 is Line 1; nothing for a line that was not measured.
void ReportUkResultBlock(TPrintForm& form, int line);
void ReportUkResultTable(TPrintForm& form, int line);
void ReportUkGraphs(TPrintForm& form);

// The report's reader of the UK window's header and of its rows' verdicts.
void RegisterUkReport();

}  // namespace transfer
