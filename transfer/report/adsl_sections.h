// The sections of an ADSL result (automatic type 2): the system page and
// the cable-limit table, read from the two parameter dialogs after their
// fillers ran; the summary with one block per measured line and, in the
// long report, each line's tables, read from the result window turned to
// the page that shows them; and the graphs, opened through the window's
// own header clicks. The window shows its former page afterwards.
#pragma once

#include "gui/gui.h"
#include "transfer/report/report_engine.h"
#include "transfer/views/auto/tone_result_form.h"

namespace transfer {

class TPrintForm;
class TSysParamForm;
class TCabParamForm;

// The lines a tone system's result window gives, from the page it shows
// (its summary line and DMM values are written as the DSL windows' are): a
// line's block (title, capacities with their colour verdicts, wideband
// noise, the line's verdict, an empty line); the tone table, whose rows
// take their marks by list row; the grid table from grid point firstPoint
// on. Each table ends with an empty line.
void WriteToneResultBlock(ReportEngine& engine, const TToneResultForm& window, bool linePassed);
void WriteTonePageTable(ReportEngine& engine, const TAutoResultForm& window);
void WriteGridPageTable(ReportEngine& engine, const TAutoResultForm& window, int firstPoint);

// The stops of a tone system's parameter lines.

// The eleven lines of a tone system's parameters under the dialog's
// caption, and the cable-limit table of a tone system's cable dialog (ADSL
// and ADSL2+ dialogs have the same components).
void WriteToneSysLines(ReportEngine& engine, const TSysParamForm& form);
void WriteToneCableLines(ReportEngine& engine, const TCabParamForm& form);

void ReportAdslSysPage(TPrintForm& form);
void ReportAdslCablePage(TPrintForm& form);
void ReportAdslResultSummary(TPrintForm& form);
// line 0 is line 1; nothing for a line that was not measured.
void ReportAdslResultBlock(TPrintForm& form, int line);
void ReportAdslResultTable(TPrintForm& form, int line);
void ReportAdslGraphs(TPrintForm& form);

// The report's reader of the ADSL window's header and of its rows' verdicts.
void RegisterAdslReport();

}  // namespace transfer
