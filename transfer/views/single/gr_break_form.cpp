/*
 * Draws one category of a slot's break results as bars and paints its own axis texts.
 * ShowBreakGraph picks the block through ActiveBreakGraph and keeps it in block_ and kind_, on
 * which the other methods depend. It then sets axes and captions, fills the bars through BarHeight
 * and places the window. ResultAfterDrawValues adds times, grid and tick labels after the bars are
 * drawn, and ForgetWindow undoes the link between block and window.
 */
#include "transfer/views/single/gr_break_form.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/single_view_parts.h"

namespace transfer {
namespace {

using common::GetLangText;

const common::MultiLangText kGraph{"Graph", "Graph", "График"};

// A count equal to this is drawn at the block's YMax instead of at its own height.
constexpr uint32_t kOverflowedCount = 2147483647;
constexpr int kRelDurationKind = 5;
const float kRelTicks[] = {1.0e-6f, 1.0e-5f, 1.0e-4f, 1.0e-3f, 0.01f, 0.1f, 0};
const float kCountTicks[] = {0, 2, 20, 200, 2000, 15000};

TGrBreakForm* NewBreakGraphForm() { return new TGrBreakForm; }

}  // namespace

// Windows can be made through this pointer, so another function of the same signature can take the
// default's place.
TGrBreakForm* (*CreateBreakGraphForm)() = NewBreakGraphForm;

TGrBreakForm::TGrBreakForm() : SingleGraphFrame(GraphWindowKind::Break) {
  Chart.SetMargins(10, 4, 3, 4);
  // Grid and labels are off on both axes because ResultAfterDrawValues paints its own; switching
  // them on would draw both sets.
  Chart.BottomAxis.SetGrid(false);
  Chart.BottomAxis.SetLabels(false);
  Chart.LeftAxis.SetGrid(false);
  Chart.LeftAxis.SetLabels(false);
  Chart.LeftAxis.SetLogarithmic(true);
  Result.SetColor(gui::clRed);
  Result.OnAfterDrawValues = [this](chart::Series&, gui::Canvas& canvas) { ResultAfterDrawValues(canvas); };

  Panel2.SetBounds(585, 280, 112, 112);
  StaticText4.SetBounds(6, 5, 100, 17);
  LeftRight.SetBounds(31, 25, 50, 22);
  const int tops[] = {55, 70, 90};
  gui::StaticText* readouts[] = {&StaticText5, &StaticText6, &StaticText7};
  for (int i = 0; i < 3; ++i) readouts[i]->SetBounds(6, tops[i], 100, 17);
  for (gui::StaticText* t : {&StaticText4, &StaticText5, &StaticText6, &StaticText7}) {
    t->SetAutoSize(false);
    t->SetAlignment(gui::Alignment::Center);
  }
  Wire(Result, Cursor, LeftRight, {&Panel2});
  SetVisible(true);
}

// The cap keeps indexes within kBreakIntervals even when RowCount is larger, and the total is 0
// until a block is chosen. PointX and BarHeight use block_ unchecked, so they may be called only
// with an index below this total.
int TGrBreakForm::PointTotal() const { return block_ ? std::min<int>(block_->RowCount, kBreakIntervals) : 0; }
double TGrBreakForm::PointX(int i) const { return block_->XValues[i]; }
float TGrBreakForm::RangeMin() const { return block_ ? block_->YMin : 0; }
float TGrBreakForm::RangeMax() const { return block_ ? block_->YMax : 0; }

// Kind 5 reads RelValues, the others CountValues. A count of 1 becomes 1.1, while 0 and counts
// from 2 up keep their value; the result then passes through Clipped.
double TGrBreakForm::BarHeight(int i) const {
  double y;
  if (kind_ == kRelDurationKind) {
    y = block_->RelValues[i];
  } else {
    const uint32_t c = block_->CountValues[i];
    y = c == kOverflowedCount ? block_->YMax : static_cast<double>(c);
    // A single interruption would vanish at the foot of the logarithmic axis.
    if (y > 0 && y < 2) y = 1.1;
  }
  return Clipped(y);
}

void TGrBreakForm::ShowBreakGraph() {
  SingleResultSlot* slot = ActiveSingle();
  // An index out of range, such as the -1 left by ForgetWindow, ends the call before block_ or any
  // control changes.
  if (!slot || ActiveBreakGraph < 0 || ActiveBreakGraph >= kBreakGraphs) return;
  // Both members are set before anything else because PointTotal, BarHeight and the range methods
  // read them.
  kind_ = ActiveBreakGraph;
  block_ = &slot->BreakGraphs[kind_];
  const BreakGraphRequest& g = *block_;
  SetUpButtons();
  SetCaption(std::string(GetLangText(kGraph)) + ": " + RefText(g.Title) +
             LineImpedanceSuffix(slot->TestLine, RefText(slot->Break.BreakImpedanceText)));
  StaticText1.SetCaption(RefText(g.ObjectLabel));
  StaticText2.SetCaption(RefText(g.HeaderTexts[0]));
  StaticText3.SetCaption(RefText(g.HeaderTexts[2]) + "  " + RefText(g.HeaderTexts[3]));
  StaticText4.SetCaption(RefText(g.CursorLabel));
  Panel1.SetTop(Chart.Top() + 40);
  // Keeps the panel's lower edge 30 pixels above the chart's: with the chart at 50 and 340 high, a
  // panel 112 high goes to 248.
  Panel2.SetTop(Chart.Top() + Chart.Height() - Panel2.Height() - 30);

  const int n = PointTotal();
  // Without rows the time axis still needs a range.
  const double first = n > 0 ? g.XValues[0] : 0, last = n > 0 ? g.XValues[n - 1] : 1;
  Chart.BottomAxis.SetMinMax(first, last);
  Chart.BottomAxis.SetIncrement(last - first);
  Chart.BottomAxis.SetTitle(RefText(g.XAxisTitle));
  Chart.LeftAxis.SetMinMax(g.YMin, g.YMax);
  Chart.LeftAxis.SetTitle(RefText(g.YAxisTitle));

  Result.Clear();
  Result.SetActive(false);
  Result.SetColor(common::GraphColors[common::kSingleResultColor]);
  Result.SetBarWidthPercent(1);
  Result.SetOutlineColor(Result.Color());
  StartCursor(Cursor);
  Chart.Legend.SetColorWidth(5);
  Result.SetTitle(RefText(g.SeriesTitle));
  ArrangeGraphControls(Width(), Height());

  Result.SetActive(true);
  for (int i = 0; i < n; ++i) Result.Add(g.XValues[i], BarHeight(i), Result.Color());
  ShowCursorPoint();
  Chart.SetFocus();
  PlaceGraphWindow();
}

void TGrBreakForm::ShowReadout(int i) {
  const BreakGraphRequest& g = *block_;
  const std::string x = CellText(g.XTexts, g.XTextWidth, i);
  StaticText5.SetCaption(x.substr(0, 10));
  // Character 10, between the two parts, is dropped: a text of 16 characters shows 0 to 9 above
  // and 11 to 15 here. The length test matters because substr throws when its start lies beyond
  // the end.
  StaticText6.SetCaption(x.size() > 11 ? x.substr(11) : "");
  StaticText7.SetFontColor(Result.Color());
  StaticText7.SetCaption(CellText(g.YTexts, g.YTextWidth, i));
}

void TGrBreakForm::ForgetWindow() {
  // The block's pointer is cleared only if it still names this window, so another window entered
  // there stays registered.
  if (block_ && block_->Window == this) block_->Window = nullptr;
  ActiveBreakGraph = -1;
}

void TGrBreakForm::ResultAfterDrawValues(gui::Canvas& canvas) {
  // The constructor connects this handler and shows the window before a block is chosen, so a
  // drawing without one has to be left alone.
  if (!block_) return;
  const BreakGraphRequest& g = *block_;
  const int n = PointTotal();
  const int left = Chart.BottomAxis.FirstPixel(), right = Chart.BottomAxis.LastPixel();
  // The first time starts at the axis's left end and the last ends at its right end. With a single
  // row the same text stands at both ends.
  if (n > 0) {
    const int y = Chart.LeftAxis.LastPixel() + canvas.Font.Size / 2;
    canvas.TextOut(left, y, CellText(g.XTexts, g.XTextWidth, 0));
    const std::string lastText = CellText(g.XTexts, g.XTextWidth, n - 1);
    canvas.TextOut(right - canvas.TextWidth(lastText), y, lastText);
  }

  const bool rel = kind_ == kRelDurationKind;
  const float* ticks = rel ? kRelTicks : kCountTicks;
  TickCount = rel ? 7 : 6;
  // Values and pixel rows are worked out anew at each drawing, so they follow a changed chart
  // size.
  for (int t = 0; t < TickCount; ++t) {
    TickValues[t] = ticks[t];
    TickRows[t] = Result.YToPixel(ticks[t]);
  }
  canvas.Pen.Width = 1;
  canvas.Pen.Style = gui::PenStyle::Dot;
  canvas.Pen.Color = gui::clBlack;
  for (int t = 1; t < TickCount; ++t) {
    canvas.MoveTo(left, TickRows[t]);
    canvas.LineTo(right, TickRows[t]);
  }
  canvas.Pen.Style = gui::PenStyle::Solid;
  // A font given in points has a negative height: half of it lifts the
  // label by half its height onto the grid line.
  const int halfHeight = -(canvas.Font.Size * canvas.PixelsPerInch() / 72) / 2;
  // Labels run from index 1 to 5 in both cases: 0.00001 to 0.1 for kind 5, whose closing 0 gets no
  // label, and 2 to 15000 for counts.
  const int lastLabel = rel ? TickCount - 2 : TickCount - 1;
  for (int t = 1; t <= lastLabel; ++t) {
    char label[24];
    std::snprintf(label, sizeof label, rel ? "%.2E" : "%.0f", static_cast<double>(TickValues[t]));
    // Labels end 25 pixels left of the axis: with the axis at 80, one 20 wide starts at 35. Font
    // size 9 at 96 pixels per inch gives a halfHeight of -6.
    canvas.TextOut(left - canvas.TextWidth(label) - 25, TickRows[t] + halfHeight, label);
  }
}

}  // namespace transfer
