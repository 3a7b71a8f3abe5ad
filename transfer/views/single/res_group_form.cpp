/*
 * Lists a group-delay result under two stacked heading rows and opens a loss or delay graph from a
 * click on a heading. ShowGroupResult builds headings, columns and rows from the current slot and
 * then places the controls from top to bottom, each from the one above it. The click handler
 * selects one of two graph blocks in the slot, points it at the slot's arrays, registers the new
 * window in it and has the window draw. Both curves share the frequencies and the point count and
 * differ in where their Y values start.
 */
#include "transfer/views/single/res_group_form.h"

#include <string>

#include "common/lang_text.h"
#include "transfer/decode/single_result.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/single/gr_group_form.h"
#include "transfer/views/single/single_view_parts.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kFreq{"Freq.", "Freq.", "Частота"};
const MultiLangText kLoss{"Loss", "Dämpf.", "Затух."};
const MultiLangText kGrDelay{"Gr. delay", "Gr. Laufz.", "Гр. врем."};
const MultiLangText kKhz{"kHz"};
const MultiLangText kDb{"dB"};
const MultiLangText kMs{"ms", "ms", "мс"};

// The same three headings appear twice because a list row holds two measuring points. Loss is
// therefore at indexes 1 and 4, and delay at 2 and 5.
const HeaderCell kNames[] = {{60, &kFreq, false}, {60, &kLoss, true}, {60, &kGrDelay, true},
                             {60, &kFreq, false}, {60, &kLoss, true}, {60, &kGrDelay, true}};
const HeaderCell kUnits[] = {{60, &kKhz, false}, {60, &kDb, false}, {60, &kMs, false},
                             {60, &kKhz, false}, {60, &kDb, false}, {60, &kMs, false}};
constexpr int kHeadingCount = 6;
// The sum is 57 + 5 * 60 = 357, the number ShowGroupResult uses for the list width before it adds
// 5.
constexpr int kColumnWidths[] = {57, 60, 60, 60, 60, 60};
// The distance, in cells, from a loss value to the delay value of the same point in the slot's Y
// arrays.
constexpr int kDelayOffset = 40;

}  // namespace

TResGroupForm::TResGroupForm() {
  HeaderControl1.SetHeight(17);
  HeaderControl2.SetHeight(17);
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  // Both heading rows share one handler, which tells them apart by the sender.
  for (gui::HeaderControl* h : {&HeaderControl1, &HeaderControl2}) {
    h->OnSectionClick = [this](gui::HeaderControl* sender, gui::HeaderSection* section) {
      HeaderControlSectionClick(sender, section);
    };
  }
}

void TResGroupForm::ShowGroupResult() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  SetUpFrame(*slot, LineImpedanceSuffix(slot->TestLine, SlotText(slot->RefImpedanceText)));
  BuildHeaderSections(HeaderControl1, kNames, kHeadingCount, SectionList1);
  BuildHeaderSections(HeaderControl2, kUnits, kHeadingCount, SectionList2);
  BuildListColumns(ListView, kColumnWidths, kHeadingCount, gui::Alignment::LeftJustify,
                   {&HeaderControl1, &HeaderControl2});
  SingleListView rows(ListView);
  FillGroupResultList(*slot, rows);
  // Set before the placement below, which passes the list's current width on to SetBounds.
  ListView.SetWidth(357 + 5);

  HeaderControl1.SetTop(GroupBox.Top() + GroupBox.Height() + 5);
  HeaderControl1.SetLeft(GroupBox.Left() + (GroupBox.Width() - HeaderControl1.Width()) / 2);
  HeaderControl2.SetBounds(HeaderControl1.Left(), HeaderControl1.Top() + HeaderControl1.Height(),
                           HeaderControl2.Width(), HeaderControl2.Height());
  ListView.SetBounds(HeaderControl2.Left(), HeaderControl2.Top() + HeaderControl2.Height(), ListView.Width(), 260);
  CloseButton.SetTop(ListView.Top() + ListView.Height() + 15);
  CloseButton.SetLeft(GroupBox.Left() + (GroupBox.Width() - CloseButton.Width()) / 2);
  PlaceInMainForm(GroupBox.Width() + 28, 460, 0);
  // Replaces the starting height of 260 by the rule for the real window height. At the requested
  // 460 both agree, as 460 - 200 = 260.
  ApplyListRule(Height());
}

void TResGroupForm::ApplyListRule(int height) {
  ListView.SetHeight(height - 200);
  CloseButton.SetTop(ListView.Top() + ListView.Height() + 15);
}

void TResGroupForm::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  // Every size is accepted, and the list is fitted again.
  resize = true;
  ApplyListRule(Height());
}

void TResGroupForm::HeaderControlSectionClick(gui::HeaderControl* sender, gui::HeaderSection* section) {
  const std::vector<gui::HeaderSection*>& list = sender == &HeaderControl2 ? SectionList2 : SectionList1;
  // Adding 1 makes the position count from 1, so a negative index from the search ends in the
  // error branch. A null sender searches the first list with a count of 0.
  const int position = SectionPosition(list, section, sender ? sender->SectionCount() : 0) + 1;
  if (position < 1) {
    ShellReportError(kErrorProgram);
    return;
  }
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return;
  // Saved so that the clicked result can be made current again after the old graph is closed.
  const int slotIndex = ActiveSingleSlot;
  // Block 0 is the loss and block 1 the delay. The second loss heading has index 4, thus position
  // 5, and opens block 0.
  const int block = position == 2 || position == 5 ? 0 : 1;
  ActiveGroupGraph = block;
  GroupGraphRequest& g = slot->GroupGraphs[block];
  if (g.Window) g.Window->Close();
  // The close may have activated another window and moved the current slot.
  ActiveSingleSlot = slotIndex;
  ActiveGroupGraph = block;
  TGrGroupForm* form = CreateGroupGraphForm();
  if (!form) {
    ShellReportError(kErrorNoMemory);
    return;
  }
  // Registered before the drawing call, so the block already names its window while ShowGroupGraph
  // runs.
  g.Window = form;

  FillGraphBlockHeader(g, *slot);
  const bool loss = block == 0;
  g.Subtitle = GetLangText(loss ? kLoss : kGrDelay);
  g.PointCount = slot->PointCount;
  g.XValues = PointValues(slot->XValues);
  g.XTexts = PointTexts(slot->XTexts);
  g.XTextWidth = sizeof(ValueCell);
  g.XAxisTitle = GetLangText(kKhz);
  // Loss point 3 is entry 3 and its delay is entry 43. The text pointer counts bytes, so there the
  // same offset is multiplied by the cell size.
  g.YValues = PointValues(slot->YValues) + (loss ? 0 : kDelayOffset);
  g.YTexts = PointTexts(slot->YTexts) + (loss ? 0 : kDelayOffset * sizeof(ValueCell));
  g.YTextWidth = sizeof(ValueCell);
  g.YAxisTitle = GetLangText(loss ? kDb : kMs);
  // Fixed ranges: -10 to 82 for the loss and 0 to 10 for the delay, whatever the data holds.
  g.YMin = loss ? -10 : 0;
  g.YMax = loss ? 82 : 10;
  ViewDisableCommands();
  form->ShowGroupGraph();
  ShellUpdateCommands();
}

}  // namespace transfer
