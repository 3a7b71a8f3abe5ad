/*
 * Shows one group curve of the current single result as a line with a cursor readout.
 * ShowGroupGraph picks the block through ActiveGroupGraph and stores it in block_, from which the
 * point and range methods answer. It sets captions and axes, adds the clipped points, then shows
 * the cursor point and places the window. ForgetWindow breaks the link from the block back to the
 * window.
 */
#include "transfer/views/single/gr_group_form.h"

#include <algorithm>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/single_view_parts.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

const common::MultiLangText kGraph{"Graph", "Graph", "График"};

// The delay curve begins 40 elements after the loss curve.
constexpr int kGroupPoints = 39;

TGrGroupForm* NewGroupGraphForm() { return new TGrGroupForm; }

}  // namespace

TGrGroupForm* (*CreateGroupGraphForm)() = NewGroupGraphForm;

TGrGroupForm::TGrGroupForm() : SingleGraphFrame(GraphWindowKind::Group) {
  Chart.BottomAxis.SetMinorGrid(true);
  Chart.SetBackColor(gui::clWhite);
  Result.SetColor(gui::clRed);
  // Modes other than 0 and 1 leave the series' line style as it was.
  if (common::GraphLineMode == 1) Result.SetStairs(true);
  if (common::GraphLineMode == 0) Result.SetStairs(false);

  Panel2.SetBounds(585, 280, 112, 95);
  StaticText4.SetBounds(6, 5, 100, 17);
  LeftRight.SetBounds(31, 25, 50, 22);
  StaticText5.SetBounds(6, 55, 100, 17);
  StaticText6.SetBounds(6, 75, 100, 17);
  for (gui::StaticText* t : {&StaticText4, &StaticText5, &StaticText6}) {
    t->SetAutoSize(false);
    t->SetAlignment(gui::Alignment::Center);
  }
  Wire(Result, Cursor, LeftRight, {&Panel2});
  SetVisible(true);
}

// A PointCount of 45 still gives 39 points, indexes 0 to 38, so reading stops short of the next
// curve. Without a block the total is 0, and PointX must then not be called.
int TGrGroupForm::PointTotal() const { return block_ ? std::min<int>(block_->PointCount, kGroupPoints) : 0; }
double TGrGroupForm::PointX(int i) const { return block_->XValues[i]; }
float TGrGroupForm::RangeMin() const { return block_ ? block_->YMin : 0; }
float TGrGroupForm::RangeMax() const { return block_ ? block_->YMax : 0; }

void TGrGroupForm::ShowGroupGraph() {
  SingleResultSlot* slot = ActiveSingle();
  // Without a slot or with an index out of range the window keeps what it shows, since block_ is
  // not yet touched.
  if (!slot || ActiveGroupGraph < 0 || ActiveGroupGraph >= kGroupGraphs) return;
  block_ = &slot->GroupGraphs[ActiveGroupGraph];
  const GroupGraphRequest& g = *block_;
  SetUpButtons();
  SetCaption(std::string(common::GetLangText(kGraph)) + ": " + RefText(g.Title) +
             LineImpedanceSuffix(slot->TestLine, SlotText(slot->RefImpedanceText)));
  StaticText1.SetCaption(RefText(g.ObjectLabel));
  StaticText2.SetCaption(RefText(g.HeaderTexts[0]));
  StaticText3.SetCaption(RefText(g.HeaderTexts[2]) + "  " + RefText(g.HeaderTexts[3]));
  StaticText4.SetCaption(RefText(g.CursorLabel));
  Panel1.SetTop(Chart.Top() + 40);
  Panel2.SetTop(Chart.Top() + Chart.Height() - Panel2.Height() - 30);

  const int n = PointTotal();
  // An empty block gets the range 0 to 1, which also avoids reading XValues[-1].
  Chart.BottomAxis.SetMinMax(n > 0 ? g.XValues[0] : 0, n > 0 ? g.XValues[n - 1] : 1);
  Chart.BottomAxis.SetTitle(RefText(g.XAxisTitle));
  Chart.LeftAxis.SetMinMax(g.YMin, g.YMax);
  Chart.LeftAxis.SetTitle(RefText(g.YAxisTitle));
  Result.Clear();
  Result.SetActive(false);
  Result.SetPenWidth(2);
  Result.SetColor(common::GraphColors[common::kSingleResultColor]);
  StartCursor(Cursor);
  Result.SetTitle(RefText(g.Subtitle));
  ArrangeGraphControls(Width(), Height());

  Result.SetActive(true);
  // Only the plotted height is clipped; the readout takes its text from YTexts.
  for (int i = 0; i < n; ++i) Result.Add(g.XValues[i], Clipped(g.YValues[i]), Result.Color());
  ShowCursorPoint();
  Chart.SetFocus();
  PlaceGraphWindow();
}

void TGrGroupForm::ShowReadout(int i) {
  const GroupGraphRequest& g = *block_;
  // The axis titles are reused as the text after each value, so a changed title also changes the
  // readout.
  StaticText5.SetCaption(CellText(g.XTexts, g.XTextWidth, i) + " " + RefText(g.XAxisTitle));
  StaticText6.SetFontColor(Result.Color());
  StaticText6.SetCaption(CellText(g.YTexts, g.YTextWidth, i) + " " + RefText(g.YAxisTitle));
}

void TGrGroupForm::ForgetWindow() {
  // Another window already entered in the block keeps its entry. The index becomes -1 in either
  // case, and ShowGroupGraph then returns early until a new one is set.
  if (block_ && block_->Window == this) block_->Window = nullptr;
  ActiveGroupGraph = -1;
}

}  // namespace transfer
