/*
 * Turns the active bridge slot's result window into report lines by reading its controls, not its
 * record. The controls stand in parallel arrays indexed by row, so one index ties a label to its
 * value and third column. The left rows come first, then the right rows, then the note. Without an
 * active slot, or with a window of another class, nothing is printed.
 */
#include "transfer/report/bridge_section.h"

#include "transfer/report/print_form.h"
#include "transfer/report/section_cells.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/res_bridge_form.h"

namespace transfer {
namespace {

constexpr TabStopTable kBridgeStops = MakeTabStopTable({30, 45});

// Each array below needs as many entries as its count: a shorter list would be padded with null
// pointers, and only the heads are tested for null.
constexpr int kLeftRows = 9;
constexpr int kRightRows = 8;
constexpr int kThirdColumnRows = 3;

// The bridge and DMM insulation-resistance tests: their third column also
// stands beside the right values.
bool ThirdColumnOnRight(uint8_t code) { return code == 41 || code == 61; }

}  // namespace

void ReportBridgeResult(TPrintForm& form) {
  const BridgeResultSlot* slot = ActiveBridge();
  const auto* w = slot ? dynamic_cast<const TResBridgeForm*>(slot->ResultWindow) : nullptr;
  if (!w) return;
  ReportEngine& engine = form.Engine;
  const gui::StaticText* heads[kLeftRows] = {&w->StaticText30, nullptr, nullptr, &w->StaticText31, &w->StaticText32,
                                             nullptr, &w->StaticText33, &w->StaticText34, nullptr};
  const gui::StaticText* labels[kLeftRows] = {&w->StaticText11, &w->StaticText12, &w->StaticText13,
                                              &w->StaticText14, &w->StaticText15, &w->StaticText16,
                                              &w->StaticText17, &w->StaticText18, &w->StaticText19};
  const gui::Edit* values[kLeftRows] = {&w->Edit11, &w->Edit12, &w->Edit13, &w->Edit14, &w->Edit15,
                                        &w->Edit16, &w->Edit17, &w->Edit18, &w->Edit19};
  const gui::Edit* thirds[kThirdColumnRows] = {&w->Edit31, &w->Edit32, &w->Edit33};
  const gui::StaticText* rightLabels[kRightRows] = {&w->StaticText21, &w->StaticText22, &w->StaticText23,
                                                    &w->StaticText24, &w->StaticText25, &w->StaticText26,
                                                    &w->StaticText27, &w->StaticText28};
  const gui::Edit* rightValues[kRightRows] = {&w->Edit21, &w->Edit22, &w->Edit23, &w->Edit24,
                                              &w->Edit25, &w->Edit26, &w->Edit27, &w->Edit28};

  // One visible head gives every left row a leading cell, so that labels stay in one column. With
  // only StaticText31 shown, row 1 has no head and starts with an empty cell.
  bool headColumn = false;
  for (const gui::StaticText* head : heads) headColumn = headColumn || (head && head->Visible());

  engine.SetLine(common::GetLangText(kResultHeading));
  engine.PrintLine(0);
  engine.SelectTabStops(kBridgeStops);
  for (int row = 0; row < kLeftRows; ++row) {
    // The value alone decides: when it is hidden, its head, label and third cell are dropped too.
    if (!values[row]->Visible()) continue;
    std::vector<ReportCell> cells;
    if (headColumn) cells.push_back(heads[row] ? ShownCell(*heads[row]) : ReportCell{});
    cells.push_back(ShownCell(*labels[row]));
    cells.push_back(ShownCell(*values[row]));
    if (row < kThirdColumnRows) cells.push_back(ShownCell(*thirds[row]));
    PrintCells(engine, cells);
  }
  for (int row = 0; row < kRightRows; ++row) {
    if (!rightValues[row]->Visible()) continue;
    std::vector<ReportCell> cells{ShownCell(*rightLabels[row]), ShownCell(*rightValues[row])};
    // The right rows reuse the left rows' third controls. For code 41, row 1 prints StaticText22,
    // Edit22 and, if visible, Edit32; for code 40 it ends after Edit22.
    if (row < kThirdColumnRows && ThirdColumnOnRight(slot->BridgeTestCode) && thirds[row]->Visible()) {
      cells.push_back(ShownCell(*thirds[row]));
    }
    PrintCells(engine, cells);
  }
  PrintCells(engine, {ShownCell(w->StaticText50)});
  engine.EmptyLines(1);
}

}  // namespace transfer
