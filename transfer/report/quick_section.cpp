/*
 * Prints a quick-test result by copying label, value and unit from the controls of its window, so
 * the report shows the same texts as the screen. The result area only decides which crosstalk
 * blocks appear.
 */
#include "transfer/report/quick_section.h"

#include "common/lang_text.h"
#include "transfer/decode/quick_result.h"
#include "transfer/report/print_form.h"
#include "transfer/report/section_cells.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/res_quick_form.h"

namespace transfer {
namespace {

constexpr TabStopTable kQuickStops = MakeTabStopTable({20, 29});

void PrintValueLine(ReportEngine& engine, const gui::StaticText& label, const gui::Edit& value,
                    const gui::StaticText& unit) {
  PrintCells(engine, {AnyCell(label), AnyCell(value), AnyCell(unit)});
}

}  // namespace

// Prints nothing when there is no active slot, or when its window or data belongs to another test
// type: the casts then give null.
void ReportQuickResult(TPrintForm& form) {
  AutoResultSlot* slot = ActiveAuto();
  auto* w = slot ? dynamic_cast<TResQuickForm*>(slot->Window) : nullptr;
  const auto* area = slot ? dynamic_cast<const QuickResultArea*>(slot->TypeArea.get()) : nullptr;
  if (!w || !area) return;
  w->ShowResultPage();
  ReportEngine& engine = form.Engine;
  engine.SelectTabStops(kQuickStops);
  PrintValueLine(engine, w->StaticText11, w->Edit11, w->StaticText12);
  PrintValueLine(engine, w->StaticText13, w->Edit12, w->StaticText14);
  engine.EmptyLines(1);
  engine.SetLine(common::GetLangText(kResultHeading));
  engine.PrintLine(0);
  // The near-end block, and likewise the far-end block below, is left out with its heading when
  // its flag is 0, so no empty values are printed.
  if (area->NextPresent != 0) {
    PrintCells(engine, {AnyCell(w->StaticText100)});
    PrintValueLine(engine, w->StaticText20, w->Edit20, w->StaticText30);
    PrintValueLine(engine, w->StaticText21, w->Edit21, w->StaticText31);
  }
  if (area->FextPresent != 0) {
    PrintCells(engine, {AnyCell(w->StaticText101)});
    PrintValueLine(engine, w->StaticText22, w->Edit22, w->StaticText32);
    PrintValueLine(engine, w->StaticText23, w->Edit23, w->StaticText33);
  }
}

}  // namespace transfer
