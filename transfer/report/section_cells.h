// The cells of the result sections' lines: a cell's text with whether the
// window shows it (a hidden component or a missing text is a missing
// cell), and the line they make.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "transfer/report/report_engine.h"

namespace transfer {

extern const common::MultiLangText kResultHeading;  // "Result"
extern const common::MultiLangText kSummarySuffix;  // " (Summary)", after the qualification

// "PASS" for a pass, "FAIL" for anything else, in the current language.
const char* VerdictText(bool pass);

// The stops of the system-parameter and set-up lines every family writes.
inline constexpr TabStopTable kSystemLineStops = MakeTabStopTable({24, 40, 50});

struct ReportCell {
  bool Present = false;
  std::string_view Text;
};

// A component's text when it is shown; a text when there is one.
inline ReportCell ShownCell(const gui::Label& label) { return {label.Visible(), label.Caption()}; }
inline ReportCell ShownCell(const gui::Edit& edit) { return {edit.Visible(), edit.Text()}; }
inline ReportCell TextCell(const char* text) { return {text != nullptr, text ? text : ""}; }
// A component's text whether it is shown or not.
inline ReportCell AnyCell(const gui::Label& label) { return {true, label.Caption()}; }
inline ReportCell AnyCell(const gui::Edit& edit) { return {true, edit.Text()}; }

// The caption of a dialog's label and the text of its edit by number;
// empty for one the dialog does not have.
inline std::string CaptionOf(const gui::StaticText* label) { return label ? label->Caption() : std::string(); }
inline std::string TextOf(const gui::Edit* edit) { return edit ? edit->Text() : std::string(); }

// The text of a missing cell: one blank, nothing in CSV.
std::string_view BlankCell();

// The text of a header control's section; empty when it has no such section.
std::string SectionText(const gui::HeaderControl& header, int index);

// The first n section texts of header joined by TAB, after lead, at indent 4.
void PrintHeaderLine(ReportEngine& engine, const gui::HeaderControl& header, int n, std::string_view lead);

// One line at indent 4 per row of list, in list order, each with the marks
// of table row firstRow plus its index: lead, then the caption and the
// sub-items as cells.
void PrintListRows(ReportEngine& engine, const gui::ListView& list, int firstRow, std::string_view lead = {});
// The same for a list whose rows carry no verdicts: every mark cleared.
void PrintUnmarkedListRows(ReportEngine& engine, const gui::ListView& list);

// The cells joined by TAB, at indent 4, when at least one is present; a
// missing cell is a blank, a missing last cell adds nothing after its TAB.
void PrintCells(ReportEngine& engine, const std::vector<ReportCell>& cells);

}  // namespace transfer
