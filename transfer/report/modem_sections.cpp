/*
 * Writes the parts of a modem report: set-up page, status text, tone table and graphs. The set-up
 * page reads its values from the set-up form, while the other sections start from the modem window
 * of the active auto slot and print nothing when there is none. Text goes through the report
 * engine, where SetLine loads a line and PrintLine puts it out under the tab stops chosen last.
 * The graphs are handed to the common graph section routine.
 */
#include "transfer/report/modem_sections.h"

#include <string>
#include <vector>

#include "common/lang_text.h"
#include "transfer/decode/modem_result.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/modem_status_lines.h"
#include "transfer/report/print_form.h"
#include "transfer/report/section_cells.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/res_modem_form.h"

namespace transfer {
namespace {

using common::GetLangText;

const common::MultiLangText kModemStatus{"MODEM STATUS", " ", "СОСТОЯНИЕ МОДЕМА"};

// Each set of stops belongs to one kind of line, so a section selects the matching set before it
// prints and selects again when the kind of line changes.
constexpr TabStopTable kStatusStops = MakeTabStopTable({24, 40});
constexpr TabStopTable kRowStops = MakeTabStopTable({12, 24, 32, 44, 54});
constexpr TabStopTable kHeader1Stops =
    MakeTabStopTable({5, 24, 34, 44, 54}, {6, 24, 34, 44, 54}, {5, 24, 34, 44, 54});
constexpr TabStopTable kHeader2Stops = MakeTabStopTable({4, 14, 25, 34, 44, 52});

constexpr int kModemGraphs = 4;  // HLOG, QLN, SNR, bit load
constexpr int kFirstTone = 1;    // the list's first row

// The set-up view's mask of a stored password, whatever its length.
constexpr char kPasswordMask[] = "********";

// Null both when no auto slot is active and when the slot's window is of another type, so one test
// in the callers covers both.
TResModemForm* ModemWindow() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<TResModemForm*>(slot->Window) : nullptr;
}

// Holds references to the form's controls, not copies: captions and visibility are read at the
// moment of printing, and the form must outlive the rows.
struct SetupRow {
  const gui::StaticText& Label;
  const gui::StaticText& Value;
  bool Always;  // else only while its label is shown
};

// The value cell of a set-up row: the password as the mask (empty while
// none is stored), the leased time with its unit, else the value's text.
std::string SetupValue(const TSysModemForm& v, const SetupRow& row) {
  // The row is recognised by the address of its control, not by its text, so an equal caption
  // elsewhere is never masked. The stored password itself does not reach the report.
  if (&row.Value == &v.StaticText48) return v.StaticText48.Caption().empty() ? "" : kPasswordMask;
  if (&row.Value == &v.StaticText56) {
    // With a caption of 24 and a unit of h this gives "24 h", and in CSV output "24h".
    return v.StaticText56.Caption() + (OutputMode == kOutputCsv ? "" : " ") + v.LanHourLabel.Caption();
  }
  return row.Value.Caption();
}

void PrintSetupGroup(ReportEngine& engine, const TSysModemForm& v, const gui::GroupBox& box,
                     const std::vector<SetupRow>& rows) {
  engine.SetLine(box.Caption());
  engine.PrintLine(4);
  for (const SetupRow& row : rows) {
    // Rows not marked Always follow the form: a label hidden there leaves its row out of the
    // report too.
    if (!row.Always && !row.Label.Visible()) continue;
    const std::string value = SetupValue(v, row);
    PrintCells(engine, {AnyCell(row.Label), {true, value}});
  }
}

}  // namespace

void ReportModemSysPage(TPrintForm& form) {
  ReportEngine& engine = form.Engine;
  engine.CsvDecimalConvert = 0;
  // Must come before the form pointer is read, so that the captions printed below are the filled
  // ones.
  FillSysModemForm();
  if (const TSysModemForm* v = SysModemForm) {
    engine.SetLine(v->Caption());
    engine.PrintLine(0);
    engine.SelectTabStops(kSystemLineStops);
    PrintSetupGroup(engine, *v, v->AdslGroupBox,
                    {{v->AdslModulationLabel, v->StaticText21, true},
                     {v->AdslTestmodeLabel, v->StaticText22, true},
                     {v->AdslBitswLabel, v->StaticText23, true},
                     {v->AdslSraLabel, v->StaticText24, true},
                     {v->AdslTrellisLabel, v->StaticText25, true}});
    engine.EmptyLines(1);
    PrintSetupGroup(engine, *v, v->AtmGroupBox,
                    {{v->AtmVpiLabel, v->StaticText31, true},
                     {v->AtmVciLabel, v->StaticText32, true},
                     {v->AtmTypeLabel, v->StaticText33, true},
                     {v->AtmEncapLabel, v->StaticText34, true}});
    engine.EmptyLines(1);
    PrintSetupGroup(engine, *v, v->WanGroupBox,
                    {{v->WanConntypeLabel, v->StaticText41, true},
                     {v->WanEncapLabel, v->StaticText42, true},
                     {v->WanDhcpLabel, v->StaticText43, false},
                     {v->WanIpLabel, v->StaticText44, false},
                     {v->WanNetmaskLabel, v->StaticText45, false},
                     {v->WanGatewayLabel, v->StaticText46, false},
                     {v->WanUsernameLabel, v->StaticText47, false},
                     {v->WanPasswordLabel, v->StaticText48, false}});
    engine.EmptyLines(1);
    PrintSetupGroup(engine, *v, v->LanGroupBox,
                    {{v->LanIpLabel, v->StaticText51, true},
                     {v->LanNetmaskLabel, v->StaticText52, true},
                     {v->LanDhcpLabel, v->StaticText53, true},
                     {v->LanStartLabel, v->StaticText54, false},
                     {v->LanEndLabel, v->StaticText55, false},
                     {v->LanLeasedLabel, v->StaticText56, false}});
  }
  // Stands outside the form test, so the conversion is on again even when there was no form. It is
  // set to 1, not to an earlier value; an early return added above would leave it off for the
  // sections that follow.
  engine.CsvDecimalConvert = 1;
}

void ReportModemResultSummary(TPrintForm& form) {
  TResModemForm* w = ModemWindow();
  if (!w) return;
  // The window is turned to its result page before the headers and the list are read from it.
  w->ShowResultPage();
  ReportEngine& engine = form.Engine;
  engine.SelectTabStops(kStatusStops);
  engine.SetLine(GetLangText(kModemStatus));
  engine.PrintLine(0);
  // May print nothing when the window holds no modem result area; the heading above and the table
  // below are printed all the same.
  ReportModemResultBlock(form);
  engine.SelectTabStops(kRowStops);
  engine.SetLine(GetLangText(kResultHeading));
  engine.PrintLine(0);
  ReportModemResultTable(form);
}

void ReportModemResultBlock(TPrintForm& form) {
  const TResModemForm* w = ModemWindow();
  const auto* area = w ? dynamic_cast<const ModemResultArea*>(w->OwnArea()) : nullptr;
  if (!area) return;
  ReportEngine& engine = form.Engine;
  // The size of the report array bounds the scan, so a text that fills the array without a closing
  // NUL is still read within it.
  for (const std::string& line : ModemStatusLines(area->ModemReport, sizeof area->ModemReport)) {
    engine.SetLine(line);
    engine.PrintLine(4);
  }
  engine.EmptyLines(1);
}

void ReportModemResultTable(TPrintForm& form) {
  const TResModemForm* w = ModemWindow();
  if (!w) return;
  ReportEngine& engine = form.Engine;
  // The line begins with its empty first cell's TAB, which puts the first
  // heading over the frequency column in every output.
  engine.SelectTabStops(kHeader1Stops);
  PrintHeaderLine(engine, w->HeaderControl1, 5, "\t");
  // Two header lines with different columns stand above the rows, so the stops change before each
  // of them and again before the list. This makes the table independent of the stops its caller
  // had selected.
  engine.SelectTabStops(kHeader2Stops);
  PrintHeaderLine(engine, w->HeaderControl2, 6, "");
  engine.SelectTabStops(kRowStops);
  PrintListRows(engine, w->ListView, kFirstTone);
  engine.EmptyLines(1);
}

void ReportModemGraphs(TPrintForm& form) {
  TResModemForm* w = ModemWindow();
  if (!w) return;
  AutoGraphSource source(*w, kModemGraphs);
  // Page 0 means no page turn, so {0, 2} opens and prints graph 2 on whatever page is shown. The
  // graph numbers run from 0 to 3 and must stay below kModemGraphs, the count over which open
  // windows are noted.
  constexpr GraphStep kSteps[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
  ReportGraphSection(form.Engine, source, kSteps);
}

}  // namespace transfer
