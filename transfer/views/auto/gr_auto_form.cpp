/*
 * Shows one graph request of an automatic result in a window with a chart, a cursor readout and
 * buttons. ShowAutoGraph finds the request by the window pointer stored in it, lays out the form
 * and hands over to BuildAutoGraph, which sets axes and colours, fills the series and places the
 * cursor. The curves are copied into the series, but later clicks, key presses and drawings look
 * the request up again, so the window keeps no pointer to it. The hatching is painted straight on
 * the canvas after Result1 is drawn. Closing clears the window pointer in the request.
 */
#include "transfer/views/auto/gr_auto_form.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/result_operations.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/auto/graph_conduct.h"
#include "transfer/views/result_header.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::GraphColors;
using common::MultiLangText;

const MultiLangText kGraph{"Graph", " ", "График"};
const MultiLangText kPrint{"Print", "Drucken", "Печать"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};

constexpr int kWindowHeight = 460;
constexpr int kTovaCursorTone = 232;
constexpr int kUkMarkHalfWidth = 5;
constexpr int kUkMarkSpacing = 10;

std::string Text(const char* text) { return text ? text : ""; }

// The text of point i in a cell array of the given width.
std::string Cell(const char* cells, uint32_t width, int i) {
  if (!cells || width == 0) return "";
  // Cells lie end to end at a fixed width: with width 8, text 3 starts at byte 24. A text may fill
  // its cell without a terminating zero, so its length is bounded by the width.
  const char* cell = cells + static_cast<size_t>(i) * width;
  return std::string(cell, strnlen(cell, width));
}

int Right(const gui::Control& c) { return c.Left() + c.Width(); }

}  // namespace

TGrAutoForm* (*CreateAutoGraphForm)() = CreateResultForm<TGrAutoForm>;

// Adding 99 before the division rounds up: 100 points give step 1, 101 give 2 (51 lines), and 512
// give 6 (86 lines).
int HatchStep(int n) { return n < 1 ? 0 : (n + 99) / 100; }

TGrAutoForm::TGrAutoForm() : gui::Form(gui::FormStyle::MDIChild) {
  SetKeyPreview(true);
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 720, 480);

  Chart.SetBounds(5, 25, 590, 400);
  Chart.SetMargins(0, 10, 0, 0);
  Chart.BottomAxis.SetMinorGrid(true);
  Chart.Legend.SetColorWidth(15);
  Chart.Legend.SetTopPos(0);
  // Limits, cursor and marker stay out of the legend, which leaves it to the result curves.
  for (chart::Series* s : {static_cast<chart::Series*>(&LowerToler), static_cast<chart::Series*>(&UpperToler),
                           static_cast<chart::Series*>(&LowerUkToler), static_cast<chart::Series*>(&UpperUkToler),
                           static_cast<chart::Series*>(&Cursor), static_cast<chart::Series*>(&Marker)}) {
    s->SetShowInLegend(false);
  }
  LowerToler.SetStairs(true);
  UpperToler.SetStairs(true);
  Result1.SetPenWidth(2);
  Result2.SetPenWidth(2);
  for (chart::CurveSeries* s : {static_cast<chart::CurveSeries*>(&Result1), static_cast<chart::CurveSeries*>(&Result2),
                                static_cast<chart::CurveSeries*>(&SraffResult)}) {
    // Any mode other than 0 or 1 leaves the series at their own default.
    if (common::GraphLineMode == 0) s->SetStairs(false);
    if (common::GraphLineMode == 1) s->SetStairs(true);
  }
  // Hooked to Result1 so that the hatching is repainted with every drawing of that series; it is
  // not part of the chart's data.
  Result1.OnAfterDrawValues = [this](chart::Series&, gui::Canvas& canvas) { Result1AfterDrawValues(canvas); };

  StaticText1.SetBounds(10, 5, 50, 13);
  StaticText2.SetBounds(60, 5, 180, 13);
  StaticText3.SetBounds(250, 5, 150, 13);

  Panel1.SetBounds(600, 65, 85, 70);
  PrintButton.SetBounds(5, 5, 75, 25);
  CloseButton.SetBounds(5, 40, 75, 25);
  CloseButton.SetCancel(true);

  Panel2.SetBounds(600, 250, 85, 155);
  StaticText4.SetBounds(5, 5, 75, 13);
  LeftRight.SetOrientation(gui::UpDownOrientation::Horizontal);
  LeftRight.SetBounds(20, 25, 45, 20);
  for (gui::StaticText* t : {&StaticText4, &StaticText5, &StaticText6, &StaticText7, &StaticText8, &StaticText9}) {
    t->SetAutoSize(false);
    t->SetAlignment(gui::Alignment::Center);
    t->SetLeft(5);
    t->SetWidth(75);
  }

  OnActivate = [this](gui::Component*) { FormActivate(); };
  OnClose = [this](gui::Component*, gui::CloseAction& action) { FormClose(action); };
  OnCanResize = [this](gui::Component*, int& w, int& h, bool& resize) { FormCanResize(w, h, resize); };
  OnKeyDown = [this](gui::Component*, uint16_t& key, gui::ShiftState) { FormKeyDown(key); };
  Chart.OnMouseDown = [this](gui::Component*, gui::MouseButton button, gui::ShiftState, int x, int y) {
    ChartMouseDown(button, x, y);
  };
  Chart.OnMouseWheel = [this](gui::Component*, gui::ShiftState, int, gui::Point, bool& handled) {
    ChartMouseWheel(handled);
  };
  LeftRight.OnClick = [this](gui::UpDown*, gui::UpDownButton) { LeftRightClick(); };
  PrintButton.OnClick = [this](gui::Component* sender) { PrintButtonClick(sender); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
  SetVisible(true);
}

// Searches all requests of all slots for the one that names this window. The slot pointer is
// written only on a hit, so callers start it at null. Both results point into the slot store and
// are fetched anew for each event instead of being kept.
const GraphRequest* TGrAutoForm::OwnRequest(const AutoResultSlot** slot) const {
  for (int i = 0; i < AutoSlots.Count(); ++i) {
    for (const GraphRequest& r : AutoSlots.At(i)->GraphRequests) {
      if (r.Window != this) continue;
      if (slot) *slot = AutoSlots.At(i);
      return &r;
    }
  }
  return nullptr;
}

// The cap keeps every point index inside the pixel arrays, which have kAutoGraphPoints entries.
int TGrAutoForm::Points(const GraphRequest& r) const { return std::min<int>(r.PointCount, kAutoGraphPoints); }

// For these test types a point's X is its tone number; the others are plotted over frequency. The
// axis title and the extra tone line of the readout follow the same choice.
bool TGrAutoForm::ToneIndexed(const GraphRequest& r) const {
  switch (r.AutoTestType) {
    case 2: case 11: case 13: case 14: case 17: return true;
    default: return false;
  }
}

bool TGrAutoForm::BothCurves(const GraphRequest& r) const { return r.Result1Present == 1 && r.Result2Present == 1; }

// Type 8 values, and type 9 values with a range of at most 20, are scaled by 0.001, so 1500 is
// plotted at 1.5; other frequencies pass unchanged. A slot without a type area counts as range 0.
// FillTolerSeries repeats this scaling for its limit points, so the two must change together.
double TGrAutoForm::XValue(const GraphRequest& r, int i) const {
  if (ToneIndexed(r)) return r.ToneIndexes[i];
  const AutoResultSlot* slot = nullptr;
  OwnRequest(&slot);
  const uint16_t range = slot && slot->TypeArea ? slot->TypeArea->GraphExtras().FreeFreqRange : 0;
  const bool hertz = r.AutoTestType == 8 || (r.AutoTestType == 9 && range <= 20);
  return r.XValues[i] * (hertz ? 0.001 : 1.0);
}

void TGrAutoForm::ShowAutoGraph() {
  const AutoResultSlot* slot = nullptr;
  const GraphRequest* request = OwnRequest(&slot);
  // The request must already name this window, or nothing is set up. At least one point is needed
  // because the axis setup reads points 0 and n - 1.
  if (!request || Points(*request) < 1) return;
  const GraphRequest& r = *request;
  SetCharset(gui::LanguageCharset());

  PrintButton.SetCaption(GetLangText(kPrint));
  PrintButton.SetEnabled(PrinterPresent != 0);
  CloseButton.SetCaption(GetLangText(kClose));

  // With header "A", subtitle "S" and title "T" the English caption is "Graph: A ---- S - T";
  // without a subtitle it is "Graph: A ---- T".
  std::string caption = std::string(GetLangText(kGraph)) + ": " + Text(r.HeaderTexts[0]) + " ---- ";
  if (Text(r.Subtitle).empty()) {
    caption += Text(r.Title);
  } else {
    caption += Text(r.Subtitle) + " - " + Text(r.Title);
  }
  SetCaption(caption);
  StaticText1.SetCaption(Text(r.ObjectLabel));
  StaticText2.SetCaption(Text(r.HeaderTexts[2]));
  StaticText3.SetCaption(Text(r.HeaderTexts[4]) + "  " + Text(r.HeaderTexts[5]));
  StaticText4.SetCaption(Text(r.CursorLabel));

  // The readout lines are stacked 20 pixels apart from 55. On a tone graph StaticText5 takes 55
  // and the next two 75 and 95; on a frequency graph they move up to 55 and 75.
  int top = 55;
  StaticText5.SetVisible(ToneIndexed(r));
  if (ToneIndexed(r)) {
    StaticText5.SetTop(top);
    top += 20;
  }
  StaticText6.SetTop(top);
  StaticText7.SetTop(top + 20);
  StaticText8.SetVisible(BothCurves(r));
  StaticText9.SetVisible(BothCurves(r) && r.AutoTestType == 14);
  StaticText8.SetTop(StaticText7.Top() + 20);
  StaticText9.SetTop(StaticText8.Top() + 20);
  // The panel ends 20 pixels below the top of the lowest visible line: a frequency graph with one
  // curve gives 75 + 20 = 95.
  const gui::StaticText& last = StaticText9.Visible() ? StaticText9 : StaticText8.Visible() ? StaticText8 : StaticText7;
  Panel2.SetHeight(last.Top() + 20);
  Panel2.SetVisible(r.ReadoutVisible == 1);

  // With Panel1 where the constructor put it, the width is 600 + 85 + 15 = 700.
  int width = Right(Panel1) + 15, height = kWindowHeight;
  RoundUpTo4(width, height);
  int left = Left(), formTop = Top();
  const gui::Application* app = gui::Application::Instance();
  // The window is centred over the main form's client area and moved down by 20; without a main
  // form it keeps its present position.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    left = (main->ClientWidth() - width) / 2 + main->Left();
    formTop = (main->ClientHeight() - height) / 2 + main->Top() + 20;
  }
  SetBoundsCascaded(left, formTop, width, height);
  BuildAutoGraph(r, *slot);
}

// The order matters: SetupGraphSeries clears and colours the series before the fillers read those
// colours, and sets the cursor range before the readout uses its position. The panel height that
// ArrangeGraphControls needs was set by ShowAutoGraph.
void TGrAutoForm::BuildAutoGraph(const GraphRequest& r, const AutoResultSlot& slot) {
  SetupGraphSeries(r, slot);
  SetLegendTitles(r);
  ArrangeGraphControls(Width(), Height());
  FillResultSeries(r);
  FillTolerSeries(r);
  UpdateCursorReadout();
  Chart.SetFocus();
}

void TGrAutoForm::SetupGraphSeries(const GraphRequest& r, const AutoResultSlot& slot) {
  const int n = Points(r);
  // The ends are the first and last point, not a searched minimum and maximum, so the X values are
  // taken to be in rising order.
  Chart.BottomAxis.SetMinMax(XValue(r, 0), XValue(r, n - 1));
  Chart.BottomAxis.SetTitle(Text(ToneIndexed(r) ? r.ToneAxisTitle : r.FreqAxisTitle));
  Chart.LeftAxis.SetMinMax(r.YMin, r.YMax);
  Chart.LeftAxis.SetTitle(Text(r.YAxisTitle));
  const struct {
    chart::Series& series;
    size_t color;
  } colors[] = {
      {LowerToler, common::kAutoUpperToleranceColor}, {UpperToler, common::kAutoLowerToleranceColor},
      {LowerUkToler, common::kAutoUpperToleranceColor}, {UpperUkToler, common::kAutoLowerToleranceColor},
      {Result1, common::kAutoFirstTraceColor},         {Result2, common::kAutoSecondTraceColor},
      {SraffResult, r.Result1Present == 1 ? common::kAutoFirstTraceColor : common::kAutoSecondTraceColor},
      {Cursor, common::kAutoCursorColor},              {Marker, common::kTovaMarkerColor},
  };
  // Every series is emptied and switched off first; the fillers switch on just those the request
  // needs, so nothing of an earlier setup stays in the chart.
  for (const auto& c : colors) {
    c.series.Clear();
    c.series.SetActive(false);
    c.series.SetColor(GraphColors[c.color]);
  }
  // A narrow bar with an outline in its own colour looks like a vertical line.
  for (chart::BarSeries* bar : {&Cursor, &Marker}) {
    bar->SetBarWidthPercent(1);
    bar->SetOutlineColor(bar->Color());
  }
  // Cursor positions count from 1 and point indexes from 0, so position p stands for point p - 1.
  LeftRight.SetRange(1, n);
  LeftRight.SetIncrement(1);
  int position = 1;
  if (r.AutoTestType == 14 && BothCurves(r)) {
    // The Tova loss graph opens at tone 232, held inside the graph.
    const int first = slot.TypeArea ? slot.TypeArea->GraphExtras().TovaFirstTone : 0;
    // With TovaFirstTone 32 and enough points the position is 200; with 300 the difference is -68
    // and the clamp gives 1.
    position = std::clamp(kTovaCursorTone - first, 1, n);
  }
  LeftRight.SetPosition(position);
}

void TGrAutoForm::SetLegendTitles(const GraphRequest& r) {
  if (r.PlotMode == 1) {
    SraffResult.SetTitle(Text(r.Result1Present == 1 ? r.Result1Legend : r.Result2Legend));
  } else {
    Result1.SetTitle(Text(r.Result1Legend));
    Result2.SetTitle(Text(r.Result2Legend));
  }
}

// The chart is sized first, as both panels are placed from its edges. For a window of 700 by 460
// the chart becomes 570 by 380, Panel1 moves to left 580, and a 95 pixel high Panel2 gets top 25 +
// 380 - 95 - 30 = 280.
void TGrAutoForm::ArrangeGraphControls(int width, int height) {
  Chart.SetMargins(0, 10, 0, 0);
  Chart.SetWidth(width - 130);
  Chart.SetHeight(height - 80);
  Panel1.SetLeft(Right(Chart) + 5);
  Panel2.SetLeft(Panel1.Left());
  Panel1.SetTop(Chart.Top() + 40);
  Panel2.SetTop(Chart.Top() + Chart.Height() - Panel2.Height() - 30);
}

void TGrAutoForm::FillResultSeries(const GraphRequest& r) {
  const int n = Points(r);
  auto fill = [&](chart::Series& series, const float* values) {
    series.SetActive(true);
    const gui::Color color = series.Color();
    // Values outside the Y range are drawn on its border: with a range of 0 to 60, a value of 75
    // is plotted at 60. The readout takes its texts from the request, so it is not affected by
    // this.
    for (int i = 0; i < n; ++i) series.Add(XValue(r, i), std::clamp(values[i], r.YMin, r.YMax), color);
  };
  if (r.PlotMode == 1) {
    Chart.Legend.SetColorWidth(5);
    // The area plot has a single series; the first curve takes precedence when both are present,
    // and SetLegendTitles and the series colour follow the same rule.
    fill(SraffResult, r.Result1Present == 1 ? r.Result1Values : r.Result2Values);
    return;
  }
  Chart.Legend.SetColorWidth(15);
  if (r.Result1Present == 1) fill(Result1, r.Result1Values);
  if (r.Result2Present == 1) fill(Result2, r.Result2Values);
}

void TGrAutoForm::FillTolerSeries(const GraphRequest& r) {
  // The area plot shows no limits.
  if (r.PlotMode == 1) return;
  const int n = Points(r);
  const AutoResultSlot* slot = nullptr;
  OwnRequest(&slot);
  auto fill = [&](bool lower, const float* values, const uint32_t* flags) {
    chart::Series& series = r.PlotMode == 2 ? (lower ? static_cast<chart::Series&>(LowerUkToler) : UpperUkToler)
                                            : (lower ? static_cast<chart::Series&>(LowerToler) : UpperToler);
    series.SetActive(true);
    const gui::Color color = series.Color();
    int flagged = 0;
    for (int i = 0; i < n; ++i) {
      // Each limit is held only on its own side: with YMin 0 a lower limit of -5 is plotted at 0,
      // while one above YMax keeps its value.
      const double y = lower ? std::max(values[i], r.YMin) : std::min(values[i], r.YMax);
      if (r.PlotMode != 2) {
        series.Add(XValue(r, i), y, color);
      } else if (flags && flags[i] == 1 && flagged < kUkLimitPoints) {
        // Limit points stand at their frequency even on a tone graph.
        ++flagged;
        const uint16_t range = slot && slot->TypeArea ? slot->TypeArea->GraphExtras().FreeFreqRange : 0;
        const bool hertz = r.AutoTestType == 8 || (r.AutoTestType == 9 && range <= 20);
        series.Add(r.XValues[i] * (hertz ? 0.001 : 1.0), y, color);
      }
    }
  };
  if (r.LowerTolerPresent == 1) fill(true, r.LowerTolerValues, r.LowerTolerFlags);
  if (r.UpperTolerPresent == 1) fill(false, r.UpperTolerValues, r.UpperTolerFlags);
}

// Called after every cursor move and once at setup. When the readout is switched off it returns at
// once, so the cursor and marker bars are not drawn either.
void TGrAutoForm::UpdateCursorReadout() {
  const AutoResultSlot* slot = nullptr;
  const GraphRequest* request = OwnRequest(&slot);
  if (!request || request->ReadoutVisible != 1 || Points(*request) < 1) return;
  const GraphRequest& r = *request;
  const int i = std::clamp(LeftRight.Position(), 1, Points(r)) - 1;
  if (ToneIndexed(r)) StaticText5.SetCaption(Text(r.TonePrefix) + Cell(r.ToneTexts, r.ToneTextWidth, i));
  StaticText6.SetCaption(Cell(r.XTexts, r.XTextWidth, i) + " " + Text(r.FreqAxisTitle));
  // Appended rather than " " + Text(...): gcc 12 at -O3 warns falsely of
  // an overlapping copy (-Wrestrict) in the string's insert at the front.
  std::string unit = " ";
  unit += Text(r.YAxisTitle);
  // StaticText7 shows the first curve, or the second when that is the only one; the font takes the
  // curve's colour so that value and trace can be matched.
  if (r.Result1Present == 1) {
    StaticText7.SetCaption(Cell(r.Result1Texts, r.Result1TextWidth, i) + unit);
    StaticText7.SetFontColor(GraphColors[common::kAutoFirstTraceColor]);
  } else {
    StaticText7.SetCaption(Cell(r.Result2Texts, r.Result2TextWidth, i) + unit);
    StaticText7.SetFontColor(GraphColors[common::kAutoSecondTraceColor]);
  }
  if (BothCurves(r)) {
    StaticText8.SetCaption(Cell(r.Result2Texts, r.Result2TextWidth, i) + unit);
    StaticText8.SetFontColor(GraphColors[common::kAutoSecondTraceColor]);
    if (r.AutoTestType == 14 && slot->TypeArea) {
      StaticText9.SetCaption(Text(r.TonePrefix) + Text(slot->TypeArea->GraphExtras().TovaMarkerToneText));
      StaticText9.SetFontColor(GraphColors[common::kTovaMarkerColor]);
    }
  }
  // The bars are rebuilt here so that the line in the chart moves together with the texts.
  DrawCursorBars(r, *slot);
}

void TGrAutoForm::DrawCursorBars(const GraphRequest& r, const AutoResultSlot& slot) {
  const int n = Points(r);
  const int p = LeftRight.Position();
  Cursor.Clear();
  // Every point gets a bar, but only the cursor's reaches YMax. With 4 points and position 3 the
  // heights are YMin, YMin, YMax, YMin.
  for (int i = 0; i < n; ++i) Cursor.Add(XValue(r, i), i == p - 1 ? r.YMax : r.YMin, Cursor.Color());
  Cursor.SetActive(true);
  if (BothCurves(r) && r.AutoTestType == 14) {
    Marker.Clear();
    const uint16_t tone = slot.TypeArea ? slot.TypeArea->GraphExtras().TovaMarkerTone : 0;
    // The tone number can serve directly as X because type 14 is plotted over tone numbers.
    Marker.Add(tone, r.YMax, Marker.Color());
    Marker.SetActive(true);
  }
}

// Pixel positions are worked out again on each drawing, since they depend on the current plot size
// and axes. Lower limits are hatched from the bottom edge up to the limit, upper ones from the top
// edge down to it.
void TGrAutoForm::Result1AfterDrawValues(gui::Canvas& canvas) {
  const GraphRequest* request = OwnRequest();
  if (!request || (request->LowerTolerPresent != 1 && request->UpperTolerPresent != 1)) return;
  const GraphRequest& r = *request;
  const int n = Points(r);
  const gui::Rect plot = Chart.PlotRect();
  // Bottom itself lies outside the plot rectangle, so the last usable pixel row is one above it.
  const int top = plot.Top, bottom = plot.Bottom - 1;
  canvas.Pen.Width = 1;
  canvas.Pen.Style = gui::PenStyle::Solid;
  if (r.PlotMode == 2) {
    if (r.LowerTolerPresent == 1) {
      HatchUkPoints(canvas, true, UkLowerPixelX, UkLowerPixelY, UkLowerCount);
    }
    if (r.UpperTolerPresent == 1) {
      HatchUkPoints(canvas, false, UkUpperPixelX, UkUpperPixelY, UkUpperCount);
    }
    return;
  }
  for (int i = 0; i < n; ++i) PointPixelX[i] = Result1.XToPixel(XValue(r, i));
  // The step is 0 only when there are no points, and then the hatch loops below end before they
  // add it.
  const int step = HatchStep(n);
  if (r.LowerTolerPresent == 1) {
    for (int i = 0; i < n; ++i) {
      // Pixel rows count downwards, so the smaller of the two keeps the line's end from falling
      // below the plot.
      LowerTolerPixelY[i] = std::min(Result1.YToPixel(std::max(r.LowerTolerValues[i], r.YMin)), bottom);
    }
    canvas.Pen.Color = LowerToler.Color();
    for (int i = 0; i < n; i += step) {
      canvas.MoveTo(PointPixelX[i], bottom);
      canvas.LineTo(PointPixelX[i], LowerTolerPixelY[i]);
    }
  }
  if (r.UpperTolerPresent == 1) {
    for (int i = 0; i < n; ++i) {
      UpperTolerPixelY[i] = std::max(Result1.YToPixel(std::min(r.UpperTolerValues[i], r.YMax)), top);
    }
    canvas.Pen.Color = UpperToler.Color();
    for (int i = 0; i < n; i += step) {
      canvas.MoveTo(PointPixelX[i], top);
      canvas.LineTo(PointPixelX[i], UpperTolerPixelY[i]);
    }
  }
}

// The count starts again at 0 on each drawing, so marks of an earlier one are not repeated. Points
// are read back from the series, where FillTolerSeries has already picked the flagged ones. Pen
// width and style come from the caller.
void TGrAutoForm::HatchUkPoints(gui::Canvas& canvas, bool lower, int32_t* xs, int32_t* ys, int32_t& count) {
  const gui::Rect plot = Chart.PlotRect();
  const int edge = lower ? plot.Bottom - 1 : plot.Top;
  canvas.Pen.Color = lower ? LowerUkToler.Color() : UpperUkToler.Color();
  count = 0;
  const chart::Series& series = lower ? static_cast<const chart::Series&>(LowerUkToler) : UpperUkToler;
  for (int i = 0; i < series.Count() && count < kUkLimitPoints; ++i) {
    xs[count] = series.XToPixel(series.XValue(i));
    ys[count] = series.YToPixel(series.YValue(i));
    ++count;
  }
  for (int k = 0; k < count; ++k) DrawUkTolerMark(canvas, xs[k], ys[k], edge);
}

// Draws a bracket that is open towards the edge, with cross lines every kUkMarkSpacing pixels.
// Near the side of the plot it gets narrower: 2 pixels from the left border it reaches from the
// border to 7 pixels inside.
void TGrAutoForm::DrawUkTolerMark(gui::Canvas& canvas, int x, int y, int edge) {
  const gui::Rect plot = Chart.PlotRect();
  const int left = plot.Left, right = plot.Right - 1, top = plot.Top, bottom = plot.Bottom - 1;
  x = std::clamp(x, left, right);
  y = std::clamp(y, top, bottom);
  const int x1 = std::clamp(x - kUkMarkHalfWidth, left, right);
  const int x2 = std::clamp(x + kUkMarkHalfWidth, left, right);
  canvas.MoveTo(x1, edge);
  canvas.LineTo(x1, y);
  canvas.LineTo(x2, y);
  canvas.LineTo(x2, edge);
  if (edge >= y) {
    // With bottom 300 and y 265 the cross lines lie at 275, 285 and 295.
    for (int h = y + kUkMarkSpacing; h < bottom; h += kUkMarkSpacing) {
      canvas.MoveTo(x1, h);
      canvas.LineTo(x2, h);
    }
  } else {
    // With top 20 and y 50 they lie at 40 and 30; the edge row itself gets none.
    for (int h = y - kUkMarkSpacing; h > top; h -= kUkMarkSpacing) {
      canvas.MoveTo(x1, h);
      canvas.LineTo(x2, h);
    }
  }
}

void TGrAutoForm::LeftRightClick() { UpdateCursorReadout(); }

void TGrAutoForm::FormKeyDown(uint16_t& key) {
  if (StepCursor(LeftRight, key)) UpdateCursorReadout();
}

// Reports each wheel turn as handled, with no action of its own.
void TGrAutoForm::ChartMouseWheel(bool& handled) { handled = true; }

void TGrAutoForm::ChartMouseDown(gui::MouseButton button, int x, int y) {
  if (button != gui::MouseButton::Left || !InsidePlot(Chart, x, y)) return;
  const GraphRequest* request = OwnRequest();
  if (!request) return;
  const GraphRequest& r = *request;
  // The series serves only to turn X values into pixels, so Result1 is used even when the request
  // has no first curve.
  const chart::Series& mapping = r.PlotMode == 1 ? static_cast<const chart::Series&>(SraffResult) : Result1;
  for (int i = 0; i + 1 < Points(r); ++i) {
    const int x1 = mapping.XToPixel(XValue(r, i));
    const int x2 = mapping.XToPixel(XValue(r, i + 1));
    // Looks for the pair of neighbouring points around the click and puts the cursor on the left
    // one: a click between points 4 and 5 sets position 5, which is point 4. A pixel shared by two
    // pairs goes to the earlier pair.
    if (x < x1 || x > x2) continue;
    LeftRight.SetPosition(i + 1);
    UpdateCursorReadout();
    return;
  }
}

void TGrAutoForm::PrintButtonClick(gui::Component* sender) {
  PrintGraphWindow(*this, Chart, Panel1, Panel2, sender == &PrintButton);
}

void TGrAutoForm::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Free;
  // While the program exits, the slots are left untouched.
  if (!ExitingFlag) {
    FindAutoGraphByWindow(this);
    // The window is compared again after the lookup, so a request that belongs to another window
    // is never cleared.
    if (AutoResultSlot* slot = ActiveAuto(); slot && ActiveGraphRequest >= 0 &&
                                             slot->GraphRequests[ActiveGraphRequest].Window == this) {
      // The form is about to be freed; a pointer left here would refer to a destroyed window.
      slot->GraphRequests[ActiveGraphRequest].Window = nullptr;
    }
    ActiveGraphRequest = -1;
  }
  // Messages must not run while the window is torn down.
  ShellShowBusyState(kBusyIdle);
}

// The message is posted, not sent, so the button's click handler has returned before the window
// closes and is freed.
void TGrAutoForm::CloseButtonClick() { gui::PostMessage(this, gui::WM_CLOSE, 0, 0); }

// The request and the kind of active graph window are set before the commands are updated.
void TGrAutoForm::FormActivate() {
  if (ExitingFlag) return;
  FindAutoGraphByWindow(this);
  SetActiveGraphWindow(GraphWindowKind::Auto);
  ShellUpdateCommands();
}

void TGrAutoForm::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  resize = true;
  ArrangeGraphControls(Width(), Height());
}

}  // namespace transfer
