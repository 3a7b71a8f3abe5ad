// The sections of an ADSL result (automatic type 2): the system page and
// the cable-limit table, read from the two parameter dialogs after their
// fillers ran; the summary with one block per measured line and, in the
// long report, each line's tables, read from the result window turned to
// the page that shows them; and the graphs, opened through the window's
// own header clicks. The window shows its former page afterwards.
#pragma once

#include <array>

#include "gui/gui.h"
#include "transfer/report/report_engine.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class TPrintForm;
class TSysParamForm;
class TCabParamForm;

// What the summary block and the DMM page are read from in a tone system's
// result window (the ADSL and ADSL2+ windows name these components alike).
struct ToneWindowTexts {
  const TAutoResultForm* Window;
  std::array<const gui::StaticText*, 10> Summary;  // StaticText10 to StaticText19
  std::array<const gui::Edit*, 4> SummaryEdits;    // Edit9 to Edit12
  std::array<const gui::StaticText*, 11> Dmm;      // StaticText101 to StaticText111
  std::array<const gui::Edit*, 8> DmmEdits;        // Edit100 to Edit107
};
template <typename W>
ToneWindowTexts ToneWindowTextsOf(const W& w) {
  return {&w,
          {&w.StaticText10, &w.StaticText11, &w.StaticText12, &w.StaticText13, &w.StaticText14, &w.StaticText15,
           &w.StaticText16, &w.StaticText17, &w.StaticText18, &w.StaticText19},
          {&w.Edit9, &w.Edit10, &w.Edit11, &w.Edit12},
          {&w.StaticText101, &w.StaticText102, &w.StaticText103, &w.StaticText104, &w.StaticText105,
           &w.StaticText106, &w.StaticText107, &w.StaticText108, &w.StaticText109, &w.StaticText110,
           &w.StaticText111},
          {&w.Edit100, &w.Edit101, &w.Edit102, &w.Edit103, &w.Edit104, &w.Edit105, &w.Edit106, &w.Edit107}};
}

// The lines a tone system's result window gives, from the page it shows:
// the summary line ("Result", the qualification, the verdict); a line's
// block (title, capacities with their colour verdicts, wideband noise, the
// line's verdict, an empty line); the tone table, whose rows take their
// marks by list row; the grid table from grid point firstPoint on; the DMM
// values. Each table ends with an empty line.
void WriteToneSummaryLine(ReportEngine& engine, const TAutoResultForm& window, bool passed);
void WriteToneResultBlock(ReportEngine& engine, const ToneWindowTexts& window, bool linePassed);
void WriteTonePageTable(ReportEngine& engine, const TAutoResultForm& window);
void WriteGridPageTable(ReportEngine& engine, const TAutoResultForm& window, int firstPoint);
void WriteDmmPageTable(ReportEngine& engine, const ToneWindowTexts& window);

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
