/*
 * Fills a summary and a list from the same result and shows one of them at a time. ShowBreakResult
 * writes both from the current slot, then ApplyViewLayout shows and places the controls that
 * ViewMode selects, so the two buttons can switch views without reading the slot again. In the
 * list view, a click on a column heading fills that column's graph block in the slot, registers a
 * new graph window there and has it draw. The active slot and active graph index are shared state
 * that must be right before the graph is shown.
 */
#include "transfer/views/single/res_break_form.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/single/gr_break_form.h"
#include "transfer/views/single/single_view_parts.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kList{"List", "Liste", "Перечень"};
const MultiLangText kSummary{"Summary", "Alle Teilmessungen", "Суммарно"};
const MultiLangText kTestSignal{"Test signal", "Messsignal", "Тест. сигнал"};
const MultiLangText kMeasTime{"Meas. time", "Messzeit", "Время изм."};
const MultiLangText kTimeLeft{"Time left", "Restzeit", "Ост. времены"};
const MultiLangText kRefLevel{"Ref. level", "Ref. Pegel", "Уровень реф."};
const MultiLangText kThreshold{"Threshold", "Schwellenwert", "Порог. уровень"};
const MultiLangText kCategory{"Category", "Kategorie", "Категория"};
const MultiLangText kCount{"Count", "Zähler", "Колич."};
const MultiLangText kRelDuration{"Rel. duration", "Rel. Ausfallzeit", "Отн. время"};
const MultiLangText kErroredSec{"Errored sec.", "Gestörte sekunden", "Ошибочные сек."};
const MultiLangText kTime{"Time", "Zeit", "Время"};
const MultiLangText kRelDur{"Rel. dur.", "Rel. Ausf.", "Отн. в."};
const MultiLangText kKhz{"kHz"};
const MultiLangText kDbm{"dBm"};
const MultiLangText kDb{"dB"};

// The padding lines up the numbers in the fixed-width font that the constructor gives Panel2. The
// order is the category index used for CategoryTotals, and kHeadings repeats the same ranges
// unpadded in the same order.
const MultiLangText kCategoryLabels[kBreakCategories] = {
    MultiLangText{"0.3 ms -   3 ms", "0.3 ms -   3 ms", "0.3 мс -   3 мс"},
    MultiLangText{"  3 ms -  30 ms", "  3 ms -  30 ms", "  3 мс -  30 мс"},
    MultiLangText{" 30 ms - 300 ms", " 30 ms - 300 ms", " 30 мс - 300 мс"},
    MultiLangText{"300 ms -  1 min", "300 ms -  1 min", "300 мс -  1 мин"},
    MultiLangText{"       >  1 min", "       >  1 min", "       >  1 мин"},
};
const MultiLangText kHeadings[kBreakCategories] = {
    MultiLangText{"0.3 ms - 3 ms", "0.3 ms - 3 ms", "0.3 мс - 3 мс"},
    MultiLangText{"3 ms - 30 ms", "3 ms - 30 ms", "3 мс - 30 мс"},
    MultiLangText{"30 ms - 300 ms", "30 ms - 300 ms", "30 мс - 300 мс"},
    MultiLangText{"300 ms - 1 min", "300 ms - 1 min", "300 мс - 1 мин"},
    MultiLangText{"> 1 min", "> 1 min", "> 1 мин"},
};
// Position 0 is the time column, 1 to 5 are the categories and 6 is the relative duration.
// HeaderControlSectionClick derives the graph kind from this order and takes the series title from
// the same table, so entries can't be moved on their own.
const HeaderCell kHeaderCells[] = {
    {150, &kTime, false},        {90, &kHeadings[0], true}, {90, &kHeadings[1], true}, {90, &kHeadings[2], true},
    {90, &kHeadings[3], true},   {90, &kHeadings[4], true}, {90, &kRelDur, true},
};
constexpr int kHeadingCount = 7;
// The columns add up to 147 + 6 * 90 = 687, the number ShowBreakResult uses for the list width.
// The first is 3 pixels narrower than its heading of 150.
constexpr int kColumnWidths[] = {147, 90, 90, 90, 90, 90, 90};

}  // namespace

TResBreakForm::TResBreakForm() {
  Panel1.SetBounds(0, 0, 180, 115);
  // Each row is label, value and unit. The third row has no unit control, hence the null that the
  // placement loop skips.
  gui::StaticText* rows1[][3] = {
      {&StaticText30, &StaticText31, &StaticText32}, {&StaticText33, &StaticText34, &StaticText35},
      {&StaticText36, &StaticText37, nullptr},       {&StaticText38, &StaticText39, &StaticText40},
      {&StaticText41, &StaticText42, &StaticText43},
  };
  for (int r = 0; r < 5; ++r) {
    const int lefts[] = {10, 120, 150};
    const int widths[] = {105, 30, 28};
    for (int c = 0; c < 3; ++c) {
      if (!rows1[r][c]) continue;
      rows1[r][c]->SetAutoSize(false);
      rows1[r][c]->SetBounds(lefts[c], 10 + 20 * r, widths[c], 17);
    }
  }
  // The time left runs into the unit column.
  StaticText37.SetWidth(58);

  Panel2.SetBounds(0, 0, 240, 185);
  // The font is read, given a new name and set again, so its other properties stay as they were.
  gui::Font mono = Panel2.GetFont();
  mono.Name = "Courier New";
  Panel2.SetFont(mono);
  ListView.SetFont(mono);
  gui::StaticText* rows2[][2] = {
      {&StaticText50, &StaticText51}, {&StaticText52, &StaticText53}, {&StaticText54, &StaticText55},
      {&StaticText56, &StaticText57}, {&StaticText58, &StaticText59}, {&StaticText60, &StaticText61},
      {&StaticText62, &StaticText63}, {&StaticText64, &StaticText65},
  };
  // The step is 20 pixels except from 110 to 140, which sets the last two rows apart from the
  // category totals.
  const int tops[] = {10, 30, 50, 70, 90, 110, 140, 160};
  for (int r = 0; r < 8; ++r) {
    rows2[r][0]->SetAutoSize(false);
    rows2[r][0]->SetBounds(10, tops[r], 130, 17);
    rows2[r][1]->SetAutoSize(false);
    rows2[r][1]->SetAlignment(gui::Alignment::Center);
    // The value starts right of its label and keeps the designed right edge.
    rows2[r][1]->SetBounds(142, tops[r], 58, 17);
  }

  ListButton.SetBounds(0, 0, 75, 25);
  SummaryButton.SetBounds(0, 0, 75, 25);
  HeaderControl.SetHeight(17);
  // The handlers capture this, so they rely on the form outliving the controls and events that
  // call them.
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  ListButton.OnClick = [this](gui::Component*) { ListButtonClick(); };
  SummaryButton.OnClick = [this](gui::Component*) { SummaryButtonClick(); };
  HeaderControl.OnSectionClick = [this](gui::HeaderControl* sender, gui::HeaderSection* section) {
    HeaderControlSectionClick(sender, section);
  };
}

// Without a current slot the window is left as it was. The frame is set up before the layout,
// because ApplyViewLayout places the other controls from the position and size of GroupBox.
void TResBreakForm::ShowBreakResult() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  const BreakBlock& b = slot->Break;
  SetUpFrame(*slot, LineImpedanceSuffix(slot->TestLine, SlotText(b.BreakImpedanceText)));
  ListButton.SetCaption(GetLangText(kList));
  SummaryButton.SetCaption(GetLangText(kSummary));
  // A longer caption in this language ("Alle Teilmessungen") widens its button.
  for (gui::Button* b : {&ListButton, &SummaryButton}) b->SetWidth(std::max(75, b->CaptionWidth()));

  BuildHeaderSections(HeaderControl, kHeaderCells, kHeadingCount, SectionList);
  BuildListColumns(ListView, kColumnWidths, kHeadingCount, gui::Alignment::Center, {&HeaderControl});
  SingleListView rows(ListView);
  FillBreakResultList(*slot, rows);
  // Leaves 21 pixels beside the columns. The width must be set before ApplyViewLayout, which
  // derives the window width of the list view from it: 708 + 28 = 736.
  ListView.SetWidth(687 + 21);
  ApplyViewLayout();

  const struct {
    gui::StaticText* label;
    const MultiLangText& text;
    gui::StaticText* value;
    std::string valueText;
    gui::StaticText* unit;
    std::string unitText;
  } params[] = {
      {&StaticText30, kTestSignal, &StaticText31, SlotText(b.TestSignalText), &StaticText32, GetLangText(kKhz)},
      {&StaticText33, kMeasTime, &StaticText34, SlotText(b.MeasTimeText), &StaticText35, RefText(b.MeasTimeUnit)},
      {&StaticText36, kTimeLeft, &StaticText37, SlotText(b.BreakTimeLeftText), nullptr, ""},
      {&StaticText38, kRefLevel, &StaticText39, SlotText(b.RefLevelText), &StaticText40, GetLangText(kDbm)},
      {&StaticText41, kThreshold, &StaticText42, SlotText(b.BreakThresholdText), &StaticText43, GetLangText(kDb)},
  };
  // The rows differ only in their texts, and a null unit marks the one without a unit control.
  for (const auto& p : params) {
    p.label->SetCaption(GetLangText(p.text));
    p.value->SetCaption(p.valueText);
    if (p.unit) p.unit->SetCaption(p.unitText);
  }
  StaticText50.SetCaption(GetLangText(kCategory));
  StaticText51.SetCaption(GetLangText(kCount));
  gui::StaticText* totals[][2] = {{&StaticText52, &StaticText53}, {&StaticText54, &StaticText55},
                                  {&StaticText56, &StaticText57}, {&StaticText58, &StaticText59},
                                  {&StaticText60, &StaticText61}};
  // The totals table needs one pair of controls for each of the kBreakCategories entries, in
  // category order.
  for (int c = 0; c < kBreakCategories; ++c) {
    totals[c][0]->SetCaption(GetLangText(kCategoryLabels[c]));
    totals[c][1]->SetCaption(SlotText(b.CategoryTotals[c].Text));
  }
  StaticText62.SetCaption(GetLangText(kRelDuration));
  StaticText63.SetCaption(SlotText(b.RelDurationText));
  StaticText64.SetCaption(GetLangText(kErroredSec));
  StaticText65.SetCaption(SlotText(b.ErroredSecText));
  // Fits the list to the height the window really has; in the summary view this call does nothing.
  ApplyListRule(Height());
}

void TResBreakForm::ApplyViewLayout() {
  // A mode above 1 leaves visibility and positions unchanged.
  if (ViewMode > 1) return;
  const bool summary = ViewMode == 0;
  for (gui::Control* c : {static_cast<gui::Control*>(&Panel1), static_cast<gui::Control*>(&Panel2),
                          static_cast<gui::Control*>(&ListButton)}) {
    c->SetVisible(summary);
  }
  for (gui::Control* c : {static_cast<gui::Control*>(&HeaderControl), static_cast<gui::Control*>(&ListView),
                          static_cast<gui::Control*>(&SummaryButton)}) {
    c->SetVisible(!summary);
  }
  if (summary) {
    // The list view centres GroupBox over the headings, so the summary first moves it back to the
    // left edge and then aligns both panels to it.
    GroupBox.SetLeft(0);
    Panel1.SetLeft(GroupBox.Left() + 20);
    Panel1.SetTop(GroupBox.Top() + GroupBox.Height() + 20);
    Panel2.SetLeft(GroupBox.Left() + GroupBox.Width() - Panel2.Width() - 20);
    Panel2.SetTop(Panel1.Top());
    ListButton.SetTop(Panel1.Top() + Panel1.Height() + 20);
    ListButton.SetLeft(Panel1.Left());
    CloseButton.SetTop(ListButton.Top());
    CloseButton.SetLeft(Panel1.Left() + Panel1.Width() - CloseButton.Width());
    // The window ends 50 pixels below Panel2, the taller panel, and 8 pixels beyond the width of
    // GroupBox.
    PlaceInMainForm(GroupBox.Width() + 8, Panel2.Top() + Panel2.Height() + 50, 20);
    return;
  }
  HeaderControl.SetLeft(0);
  HeaderControl.SetTop(GroupBox.Top() + GroupBox.Height() + 5);
  // The window width follows the list, so a list of 708 gives 736 and puts the close button at 736
  // - 250 = 486.
  const int width = ListView.Width() + 28, height = 480;
  GroupBox.SetLeft((HeaderControl.Width() - GroupBox.Width()) / 2);
  ListView.SetLeft(HeaderControl.Left());
  ListView.SetTop(HeaderControl.Top() + HeaderControl.Height());
  // This top is provisional: ApplyListRule changes the list height at the end and moves both
  // buttons to 10 pixels below it.
  SummaryButton.SetTop(ListView.Top() + ListView.Height() + 15);
  SummaryButton.SetLeft(150);
  CloseButton.SetTop(SummaryButton.Top());
  CloseButton.SetLeft(width - 250);
  PlaceInMainForm(width, height, 0);
  ApplyListRule(height);
}

void TResBreakForm::ApplyListRule(int height) {
  if (ViewMode != 1) return;
  // The 175 pixels are kept for what stands above and below the list. A window height of 480
  // leaves a list of 305.
  ListView.SetHeight(height - 175);
  SummaryButton.SetTop(ListView.Top() + ListView.Height() + 10);
  CloseButton.SetTop(SummaryButton.Top());
}

// Accepts every proposed size; the call is used as the occasion to refit the list and its buttons.
void TResBreakForm::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  resize = true;
  ApplyListRule(Height());
}

void TResBreakForm::ListButtonClick() {
  ViewMode = 1;
  ApplyViewLayout();
}

void TResBreakForm::SummaryButtonClick() {
  ViewMode = 0;
  ApplyViewLayout();
}

void TResBreakForm::HeaderControlSectionClick(gui::HeaderControl* /*sender*/, gui::HeaderSection* section) {
  if (ViewMode == 0) return;
  const int position = SectionPosition(SectionList, section, kHeadingCount);
  // Position 0 is the time heading, which has no graph. It is reported as a program error, as is a
  // negative position.
  if (position < 1) {
    ShellReportError(kErrorProgram);
    return;
  }
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  // The slot index is kept because closing the old graph can change it. The slot pointer and the
  // block reference taken from it still refer to the result that was clicked.
  const int slotIndex = ActiveSingleSlot;
  // Kinds 0 to 4 are the categories and 5 is the relative duration. The heading "30 ms - 300 ms"
  // is at position 3 and so opens kind 2.
  const int kind = position - 1;
  ActiveBreakGraph = kind;
  BreakGraphRequest& g = slot->BreakGraphs[kind];
  if (g.Window) g.Window->Close();
  // The close may have activated another window and moved the current slot.
  ActiveSingleSlot = slotIndex;
  ActiveBreakGraph = kind;
  TGrBreakForm* form = CreateBreakGraphForm();
  // A failed creation ends here, before the new window is registered or the block's data is
  // filled.
  if (!form) {
    ShellReportError(kErrorNoMemory);
    return;
  }
  g.Window = form;

  BreakBlock& b = slot->Break;
  // The block refers to the slot's own arrays instead of holding copies, so the graph depends on
  // the slot's data staying in place. The text widths give the distance from one cell to the next.
  FillGraphBlockHeader(g, *slot);
  g.RowCount = slot->IntervalRows;
  g.XValues = b.EventTimes;
  g.XTexts = b.EventTimeTexts[0];
  g.XTextWidth = sizeof(RowCell);
  g.XAxisTitle = GetLangText(kTime);
  g.YTextWidth = sizeof(RowCell);
  // Each kind has its own block, and only the value pointer that fits it is set: CountValues for a
  // category, RelValues for the relative duration. The vertical ranges are fixed and do not follow
  // the data.
  if (kind < kBreakCategories) {
    g.CountValues = b.CategoryCounts[kind];
    g.YTexts = b.CategoryCountTexts[kind][0];
    g.YAxisTitle = GetLangText(kCount);
    g.YMin = 0;
    g.YMax = 15000;
  } else {
    g.RelValues = b.RelDurations;
    g.YTexts = b.RelDurationTexts[0];
    g.YAxisTitle = GetLangText(kRelDuration);
    g.YMin = 1.0e-6f;
    g.YMax = 1.0f;
  }
  // Indexed by position, not by kind, since the heading table starts with the time column.
  g.SeriesTitle = GetLangText(*kHeaderCells[position].Text);
  // The block must be complete by now, because ShowBreakGraph takes no arguments and works from
  // the active slot and graph index.
  ViewDisableCommands();
  form->ShowBreakGraph();
  ShellUpdateCommands();
}

}  // namespace transfer
