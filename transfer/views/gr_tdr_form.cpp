/*
 * Fills, draws and steers the window of one TDR trace. ShowTdrGraph sets captions, window size and
 * the level 1 view, then hands over to RedrawTdrGraph, which runs the axes, layout, traces, cursor
 * and marker in that order. The input handlers change the cursor position, MarkerPos or the view
 * in the slot's graph block, and then call the smallest redraw step that covers the change.
 * Drawing finds its slot through OwnSlot and does nothing without one, so the slot's ResultWindow
 * must point to this form before ShowTdrGraph is called. Activation, comparison and closing work
 * on the shared current slot instead and first check that it belongs to this window.
 */
#include "transfer/views/gr_tdr_form.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/spec_tdr_form.h"
#include "transfer/views/slot_text.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::GraphColors;
using common::MultiLangText;

const MultiLangText kGraph{"Graph", " ", "График"};
// The entries stand in the order English, German, Russian.
const MultiLangText kPrint{"Print", "Drucken", "Печать"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};

// ShowTdrGraph rounds this height up to a multiple of 4, so the window is placed with 492.
constexpr int kWindowHeight = 490;
constexpr int kPanelGap = 5;
// The room beside and below the chart that the panel column and the
// header texts take.
constexpr int kChartWidthMargin = 175;
// At the height of 492 this leaves the chart 412 pixels; at a width of 776 the margin above leaves
// it 601.
constexpr int kChartHeightMargin = 80;

// Virtual-key codes of the cursor keys, with the codes that keyboards
// without a numeric pad send for the same moves.
constexpr uint16_t kKeyWinLeft = 91;
constexpr uint16_t kKeyWinRight = 92;
constexpr uint16_t kKeyPlus = 43;
constexpr int kCursorJump = 10;

// Level 1 is the saved view. Levels 2 to 5 show 250, 125, 62 and 31 points on each side of the
// marker, from kHalfTrace shifted right by level - 1.
constexpr int kZoomLevels = 5;
constexpr int kHalfTrace = 500;

int Right(const gui::Control& c) { return c.Left() + c.Width(); }
int Bottom(const gui::Control& c) { return c.Top() + c.Height(); }
// Works for values from 0 up: 775 gives 776, and 776 stays 776.
int RoundUpTo4(int v) { return (v + 3) / 4 * 4; }

// A null label becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string Text(const char* text) { return text ? text : ""; }

// The distance text of point i: its cell of XTexts, which fills the cell
// when it is full.
std::string XText(const TdrGraphBlock& g, int i) {
  // The cells lie one after another without separators, so with a width of 8 the cell of point 3
  // starts at offset 24. A full cell has no terminator, which is why strnlen stops at the width.
  const char* cell = g.XTexts + static_cast<size_t>(i) * g.XTextWidth;
  return std::string(cell, strnlen(cell, g.XTextWidth));
}

// Gives one decimal without a unit, so 12.34 reads 12.3; the callers append XUnit.
std::string Distance(double metres) {
  char text[24];
  common::FormatText(text, sizeof text, "%.1f", metres);
  return text;
}

}  // namespace

// Builds the fixed arrangement and connects the handlers. The captions stay empty until
// ShowTdrGraph reads them from the slot.
TGrTdrForm::TGrTdrForm() : gui::Form(gui::FormStyle::MDIChild) {
  SetKeyPreview(true);
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 776, kWindowHeight);

  Chart.SetBounds(5, 25, 600, 410);
  Chart.Legend.SetVisible(false);
  Chart.LeftAxis.SetVisible(false);
  Chart.BottomAxis.SetGrid(false);
  for (chart::LineSeries* s : {&Result1, &Result2, &ResultM2, &ResultM3, &ResultM4, &ResultM5}) {
    s->SetShowInLegend(false);
    // A mode other than 0 or 1 leaves the series with its own default line style.
    if (common::GraphLineMode == 0) s->SetStairs(false);
    if (common::GraphLineMode == 1) s->SetStairs(true);
  }
  Cursor.SetShowInLegend(false);
  Marker.SetShowInLegend(false);

  StaticText1.SetBounds(5, 5, 50, 13);
  StaticText2.SetBounds(60, 5, 180, 13);
  StaticText3.SetBounds(250, 5, 150, 13);

  Panel1.SetBounds(610, 25, 155, 130);
  // Each row is label, value, unit. The fourth row, the velocity factor, has no unit, so its last
  // entry is null and must be tested before use.
  gui::StaticText* rows[6][3] = {
      {&StaticText10, &StaticText11, &StaticText12}, {&StaticText13, &StaticText14, &StaticText15},
      {&StaticText16, &StaticText17, &StaticText18}, {&StaticText19, &StaticText20, nullptr},
      {&StaticText21, &StaticText22, &StaticText23}, {&StaticText24, &StaticText25, &StaticText26},
  };
  for (int r = 0; r < 6; ++r) {
    // The rows start at 8, 28, 48, 68, 88 and 108; the last ends at 121, inside the panel's height
    // of 130.
    const int top = 8 + 20 * r;
    rows[r][0]->SetBounds(8, top, 40, 13);
    rows[r][1]->SetAutoSize(false);
    rows[r][1]->SetAlignment(gui::Alignment::RightJustify);
    rows[r][1]->SetBounds(50, top, 55, 13);
    if (rows[r][2]) rows[r][2]->SetBounds(110, top, 40, 13);
  }

  Panel2.SetBounds(610, 160, 155, 35);
  PrintButton.SetBounds(5, 5, 70, 25);
  CloseButton.SetBounds(80, 5, 70, 25);
  CloseButton.SetCancel(true);

  Panel3.SetBounds(610, 200, 100, 85);
  StaticText30.SetBounds(5, 5, 90, 13);
  StaticText31.SetBounds(5, 22, 90, 13);
  StaticText32.SetBounds(5, 39, 90, 13);
  CursorPosButton.SetBounds(5, 56, 90, 25);

  Panel4.SetBounds(610, 290, 100, 62);
  StaticText40.SetBounds(5, 5, 90, 13);
  LeftRight.SetOrientation(gui::UpDownOrientation::Horizontal);
  LeftRight.SetBounds(5, 21, 90, 18);
  StaticText41.SetBounds(5, 43, 90, 13);

  Panel5.SetBounds(715, 200, 50, 62);
  StaticText50.SetBounds(5, 5, 40, 13);
  UpDown.SetBounds(15, 21, 20, 36);

  SpecButton.SetBounds(610, 362, 155, 25);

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
  UpDown.OnClick = [this](gui::UpDown*, gui::UpDownButton) { UpDownClick(); };
  CursorPosButton.OnClick = [this](gui::Component*) { CursorPosButtonClick(); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
  // The sender is passed on because PrintButtonClick chooses between printer and report by it.
  PrintButton.OnClick = [this](gui::Component* sender) { PrintButtonClick(sender); };
  SpecButton.OnClick = [this](gui::Component*) { SpecButtonClick(); };
  // Comes last, so that an activation caused by showing the window finds its handler connected. No
  // slot refers to the window yet, and FormActivate then leaves without touching the shared state.
  SetVisible(true);
}

// Searches by window and leaves the current slot as it is, so a redraw of a window in the
// background does not change which result is current.
TdrResultSlot* TGrTdrForm::OwnSlot() const {
  for (int i = 0; i < TdrSlots.Count(); ++i) {
    if (TdrSlots.At(i)->ResultWindow == this) return TdrSlots.At(i);
  }
  return nullptr;
}

// Runs for a new window and again after the comparison dialog. Whatever view the graph block holds
// on entry is saved as level 1, so a caller must first undo any zoom.
void TGrTdrForm::ShowTdrGraph() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  const TdrGraphBlock& g = slot->GraphBlock;
  SetCharset(gui::LanguageCharset());

  PrintButton.SetCaption(GetLangText(kPrint));
  PrintButton.SetEnabled(PrinterPresent != 0);
  CloseButton.SetCaption(GetLangText(kClose));
  SpecButton.SetCaption(Text(slot->SpecialModeLabel));
  SpecButton.SetEnabled(slot->SpecialModeAllowed != 0);
  CursorPosButton.SetCaption(Text(slot->CursorPosLabel));

  SetCaption(std::string(GetLangText(kGraph)) + ": " + Text(g.Subtitle) + " - " + Text(g.Title));

  StaticText1.SetCaption(Text(slot->ObjectLabel));
  StaticText2.SetCaption(SlotText(slot->Header.ObjectText));
  StaticText3.SetCaption(SlotText(slot->Header.DateText) + "  " + SlotText(slot->Header.TimeText));

  StaticText10.SetCaption(Text(slot->GainLabel));
  StaticText11.SetCaption(SlotText(slot->GainText));
  StaticText12.SetCaption(Text(slot->GainUnit));
  StaticText13.SetCaption(Text(slot->PulseLabel));
  StaticText14.SetCaption(SlotText(slot->PulseText));
  StaticText15.SetCaption(Text(slot->PulseUnit));
  StaticText16.SetCaption(Text(slot->RangeLabel));
  StaticText17.SetCaption(SlotText(slot->RangeText));
  StaticText18.SetCaption(Text(slot->RangeUnit));
  StaticText19.SetCaption(Text(slot->PvfLabel));
  StaticText20.SetCaption(SlotText(slot->VelocityFactorText));
  StaticText21.SetCaption(Text(slot->SpeedLabel));
  StaticText22.SetCaption(SlotText(slot->SpeedText));
  StaticText23.SetCaption(Text(slot->SpeedUnit));
  StaticText24.SetCaption(Text(slot->HalfSpeedLabel));
  StaticText25.SetCaption(SlotText(slot->HalfSpeedText));
  StaticText26.SetCaption(Text(slot->HalfSpeedUnit));
  StaticText30.SetCaption(Text(slot->MarkerLabel));
  StaticText40.SetCaption(Text(slot->CursorLabel));
  StaticText50.SetCaption(Text(slot->ZoomLabel));

  // The column is stacked from the chart's top downwards, each panel placed from the one above, so
  // the order matters. Left edges are left to LayoutTdrWindow.
  Panel1.SetTop(Chart.Top());
  Panel2.SetTop(Bottom(Panel1) + kPanelGap);
  Panel3.SetTop(Bottom(Panel2) + kPanelGap);
  Panel4.SetTop(Bottom(Panel3) + kPanelGap);
  // Centres the zoom panel beside panels 3 and 4: they span 200 to 352, so a height of 62 gives
  // 200 + (152 - 62) / 2 = 245.
  Panel5.SetTop(Panel3.Top() + (Bottom(Panel4) - Panel3.Top() - Panel5.Height()) / 2);
  SpecButton.SetTop(Bottom(Panel4) + 10);
  SpecButton.SetWidth(Right(Panel5) - Panel1.Left());

  // With the constructor's bounds this is 610 + 155 + 10 = 775, rounded up to 776.
  const int width = RoundUpTo4(Panel1.Left() + Panel1.Width() + 10);
  const int height = RoundUpTo4(kWindowHeight);
  int left = Left(), top = Top();
  const gui::Application* app = gui::Application::Instance();
  // Without a main form the window keeps its present position; otherwise it is centred over the
  // main form's client area, 20 pixels lower.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    left = main->Left() + (main->ClientWidth() - width) / 2;
    top = main->Top() + (main->ClientHeight() - height) / 2 + 20;
  }
  SetBoundsCascaded(left, top, width, height);

  // Positions count from 1 over the whole trace, not from the start of the view: FirstIndex 200
  // with 100 points gives 201 to 300.
  LeftRight.SetRange(g.FirstIndex + 1, g.FirstIndex + g.PointCount);
  LeftRight.SetPosition(LeftRight.Min());
  LeftRight.SetIncrement(1);
  UpDown.SetRange(1, kZoomLevels);
  UpDown.SetPosition(1);
  UpDown.SetIncrement(1);

  // The marker starts in the middle of the view. With FirstIndex 0 and 1000 points it gets
  // position 501, which is trace point 500. It must be set before RedrawTdrGraph, since the
  // readouts index with MarkerPos - 1.
  MarkerPos = g.PointCount / 2 + g.FirstIndex + 1;
  SavedFirstIndex = g.FirstIndex;
  SavedPointCount = g.PointCount;
  RedrawTdrGraph();
}

// The setup step empties all series, so traces, cursor and marker have to be drawn again after it.
// The focus returns to the chart at the end.
void TGrTdrForm::RedrawTdrGraph() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  SetupTdrAxesAndSeries(slot->GraphBlock);
  LayoutTdrWindow(Width(), Height());
  DrawTdrTraces(*slot);
  UpdateTdrCursorText();
  DrawTdrMarker();
  Chart.SetFocus();
}

// Needs a view of at least one point, because the axis ends are read from its first and last
// point.
void TGrTdrForm::SetupTdrAxesAndSeries(const TdrGraphBlock& g) {
  const double first = g.XValues[g.FirstIndex];
  const double last = g.XValues[g.FirstIndex + g.PointCount - 1];
  Chart.BottomAxis.SetMinMax(first, last);
  Chart.BottomAxis.SetTitle(Text(g.XUnit));
  // An increment of the whole range labels only the two ends.
  Chart.BottomAxis.SetIncrement(last - first);
  Chart.LeftAxis.SetMinMax(g.YMin, g.YMax);

  const struct {
    chart::LineSeries& series;
    size_t color;
  } curves[] = {
      {Result1, common::kTdrResult1Color},  {Result2, common::kTdrResult2Color},
      {ResultM2, common::kTdrResult2Color}, {ResultM3, common::kTdrResult3Color},
      {ResultM4, common::kTdrResult4Color}, {ResultM5, common::kTdrResult5Color},
  };
  // Every curve starts empty and inactive; DrawTdrTraces activates those that have data, so a
  // trace that is missing now does not linger from an earlier drawing.
  for (const auto& c : curves) {
    c.series.Clear();
    c.series.SetActive(false);
    c.series.SetPenWidth(2);
    c.series.SetColor(GraphColors[c.color]);
  }
  const struct {
    chart::BarSeries& series;
    size_t color;
  } lines[] = {{Cursor, common::kTdrCursorColor}, {Marker, common::kTdrMarkerColor}};
  for (const auto& l : lines) {
    l.series.Clear();
    l.series.SetActive(false);
    l.series.SetColor(GraphColors[l.color]);
    l.series.SetBarWidthPercent(1);
    l.series.SetOutlineColor(GraphColors[l.color]);
  }
}

// Sets the chart's size and the left edges only. The chart takes all the growth and the panels
// keep their widths; each edge is derived from the control placed before it, so the chart comes
// first and Panel5 after Panel3.
void TGrTdrForm::LayoutTdrWindow(int width, int height) {
  Chart.SetWidth(width - kChartWidthMargin);
  Chart.SetHeight(height - kChartHeightMargin);
  Panel1.SetLeft(Right(Chart) + kPanelGap);
  Panel2.SetLeft(Panel1.Left());
  Panel3.SetLeft(Panel1.Left());
  Panel4.SetLeft(Panel1.Left());
  SpecButton.SetLeft(Panel1.Left());
  Panel5.SetLeft(Right(Panel3) + kPanelGap);
}

void TGrTdrForm::DrawTdrTraces(const TdrResultSlot& slot) {
  const TdrGraphBlock& g = slot.GraphBlock;
  // Takes the colour from the series, so SetupTdrAxesAndSeries must have set it before. The clamp
  // requires YMin to be no greater than YMax.
  auto draw = [&g](chart::LineSeries& series, const float* values) {
    series.SetActive(true);
    const gui::Color color = series.Color();
    for (int i = g.FirstIndex; i < g.FirstIndex + g.PointCount; ++i) {
      // Samples beyond the plot are drawn at its edge; the slot keeps them.
      series.Add(g.XValues[i], std::clamp(values[i], g.YMin, g.YMax), color);
    }
  };
  if (g.Trace1Present == 1) draw(Result1, g.Trace1Values);
  if (g.Trace2Present == 1) draw(Result2, g.Trace2Values);
  // The order ties stored trace k to its series: index 0 is ResultM2 and index 3 is ResultM5,
  // matching the colours given in the setup.
  chart::LineSeries* stored[kTdrStoredTraces] = {&ResultM2, &ResultM3, &ResultM4, &ResultM5};
  for (int k = 0; k < kTdrStoredTraces; ++k) {
    if (slot.StoredPresent[k] == 1) draw(*stored[k], slot.StoredTraces[k]);
  }
}

// Draws a vertical line as a bar series with one bar per point of the view. A pos outside the view
// gives no full-height bar, so no line is seen.
void TGrTdrForm::DrawLineAt(chart::BarSeries& line, int pos, const TdrGraphBlock& g) {
  line.Clear();
  // Bars rise from the bottom of the axis: only the point at pos reaches
  // the top, the others draw nothing.
  for (int i = g.FirstIndex; i < g.FirstIndex + g.PointCount; ++i) {
    // pos is 1-based and i is 0-based, so position 501 raises the bar of point 500.
    line.Add(g.XValues[i], i == pos - 1 ? g.YMax : g.YMin, line.OutlineColor());
  }
  line.SetActive(true);
}

// Cursor and marker each refresh both readouts, because the distance between them changes when
// either one moves.
void TGrTdrForm::DrawTdrCursor() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  DrawLineAt(Cursor, LeftRight.Position(), slot->GraphBlock);
  UpdateTdrReadouts();
}

void TGrTdrForm::DrawTdrMarker() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  DrawLineAt(Marker, MarkerPos, slot->GraphBlock);
  UpdateTdrReadouts();
}

// The single step to call after the cursor has moved: it renews the position text, then the line
// and, through DrawTdrCursor, the readouts.
void TGrTdrForm::UpdateTdrCursorText() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  const TdrGraphBlock& g = slot->GraphBlock;
  StaticText41.SetCaption(XText(g, LeftRight.Position() - 1) + " " + Text(g.XUnit));
  DrawTdrCursor();
}

void TGrTdrForm::UpdateTdrReadouts() {
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  const TdrGraphBlock& g = slot->GraphBlock;
  // Both positions index the whole trace, so they keep their meaning when the zoom changes
  // FirstIndex.
  const double marker = g.XValues[MarkerPos - 1];
  const double cursor = g.XValues[LeftRight.Position() - 1];
  StaticText31.SetCaption(Distance(marker) + " " + Text(g.XUnit));
  // The distance is absolute, so it makes no difference which of the two stands further right:
  // 120.0 and 95.5 give 24.5 both ways.
  StaticText32.SetCaption(Text(slot->DistanceLabel) + Distance(std::fabs(marker - cursor)) + " " + Text(g.XUnit));
}

// Moves the cursor by one point, by ten, or to an end of the shown view. The limits come from
// LeftRight, whose range follows the zoom.
void TGrTdrForm::FormKeyDown(uint16_t& key) {
  const int min = LeftRight.Min(), max = LeftRight.Max();
  const int p = LeftRight.Position();
  switch (key) {
    case gui::VK_END: LeftRight.SetPosition(max); break;
    case gui::VK_HOME: LeftRight.SetPosition(min); break;
    case gui::VK_LEFT:
    case kKeyWinLeft:
      if (p > min) LeftRight.SetPosition(p - 1);
      break;
    case gui::VK_RIGHT:
    case kKeyWinRight:
      if (p < max) LeftRight.SetPosition(p + 1);
      break;
    case gui::VK_ADD:
    // A jump that would pass the end stops on it: from 995 with a maximum of 1000 the cursor goes
    // to 1000.
    case kKeyPlus: LeftRight.SetPosition(p + kCursorJump <= max ? p + kCursorJump : max); break;
    case gui::VK_SUBTRACT:
    case gui::VK_INSERT: LeftRight.SetPosition(p >= min + kCursorJump ? p - kCursorJump : min); break;
    // Other keys leave before the redraw and change nothing.
    default: return;
  }
  UpdateTdrCursorText();
}

void TGrTdrForm::ChartMouseDown(gui::MouseButton button, int x, int y) {
  if (button != gui::MouseButton::Left && button != gui::MouseButton::Right) return;
  // Clicks on the axis texts and margins around the plot are ignored.
  if (x < Chart.BottomAxis.FirstPixel() || x > Chart.BottomAxis.LastPixel()) return;
  if (y < Chart.LeftAxis.FirstPixel() || y > Chart.LeftAxis.LastPixel()) return;
  const TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  const TdrGraphBlock& g = slot->GraphBlock;
  // Stops one point early because each step compares the pixels of points i and i + 1. Where
  // several points share a pixel, the first matching pair wins.
  for (int i = g.FirstIndex; i < g.FirstIndex + g.PointCount - 1; ++i) {
    const int x1 = Result1.XToPixel(g.XValues[i]);
    const int x2 = Result1.XToPixel(g.XValues[i + 1]);
    if (x < x1 || x > x2) continue;
    // A click between two points picks the lower one.
    if (button == gui::MouseButton::Left) {
      LeftRight.SetPosition(i + 1);
      UpdateTdrCursorText();
    } else {
      MarkerPos = i + 1;
      DrawTdrMarker();
    }
    return;
  }
}

// Reports the wheel as dealt with and does nothing more; zooming goes through the UpDown buttons.
void TGrTdrForm::ChartMouseWheel(bool& handled) { handled = true; }

void TGrTdrForm::LeftRightClick() {
  UpdateTdrCursorText();
  Chart.SetFocus();
}

void TGrTdrForm::UpDownClick() {
  ZoomTdrTrace();
  Chart.SetFocus();
}

void TGrTdrForm::CursorPosButtonClick() {
  // The marker now stands on the cursor, so the distance readout becomes 0.0.
  MarkerPos = LeftRight.Position();
  DrawTdrMarker();
  Chart.SetFocus();
}

// Writes the new view into the slot's graph block, from which all drawing steps read. The view is
// taken from the marker, not from the cursor.
void TGrTdrForm::ZoomTdrTrace() {
  TdrResultSlot* slot = OwnSlot();
  if (!slot) return;
  TdrGraphBlock& g = slot->GraphBlock;
  const int level = UpDown.Position();
  if (level == 1) {
    // Level 1 restores the saved numbers rather than computing them, because the original view
    // need not be centred on the marker.
    g.FirstIndex = SavedFirstIndex;
    g.PointCount = SavedPointCount;
  } else {
    const int c = MarkerPos - 1;
    // Level 3 shifts 500 right by 2 and gives 125, a view of 251 points with the marker's own in
    // the middle.
    const int h = kHalfTrace >> (level - 1);
    // Testing before subtracting keeps the unsigned index from wrapping. Marker point 100 at level
    // 2, where h is 250, starts the view at 0, and the marker then stands left of the centre.
    g.FirstIndex = static_cast<uint16_t>(c >= h ? c - h : 0);
    g.PointCount = static_cast<uint16_t>(2 * h + 1);
    // Near the end of the trace the view is cut short.
    if (g.FirstIndex + g.PointCount > kTdrPoints) g.PointCount = static_cast<uint16_t>(kTdrPoints - g.FirstIndex);
  }
  // The cursor's range must match the new view before the redraw, which reads the cursor position
  // from LeftRight.
  LeftRight.SetRange(g.FirstIndex + 1, g.FirstIndex + g.PointCount);
  RedrawTdrGraph();
}

void TGrTdrForm::FormCanResize(int& newWidth, int& newHeight, bool& resize) {
  resize = true;
  // The handler runs before the window takes its new size; laying out from
  // the old one would leave the chart one resize behind.
  LayoutTdrWindow(newWidth, newHeight);
}

// Takes an image of the window itself, so the buttons are hidden and the colours changed for the
// moment and put back afterwards.
void TGrTdrForm::PrintButtonClick(gui::Component* sender) {
  gui::Control* kept[] = {this, &Chart, &Panel1, &Panel3, &Panel4, &Panel5};
  gui::Color colors[std::size(kept)];
  // The colours are saved in every mode, so that the restoring loop below needs no test of its
  // own.
  for (size_t i = 0; i < std::size(kept); ++i) colors[i] = kept[i]->GetColor();
  const gui::Color chartBack = Chart.BackColor();
  // Economy mode prints on white backgrounds; the traces keep their colours.
  if (common::EconomyMode == 1) {
    for (gui::Control* c : kept) c->SetColor(gui::clWhite);
    Chart.SetBackColor(gui::clWhite);
  }
  Panel2.Hide();
  SpecButton.Hide();
  gui::Application* app = gui::Application::Instance();
  // Lets the pending repaints run, so that the image shows the window without its buttons and in
  // the new colours.
  if (app) app->ProcessMessages();
  if (sender == &PrintButton) {
    ViewPrintWindowStandalone(this);
  } else {
    ViewOutputWindowImage(this);
  }
  Panel2.Show();
  SpecButton.Show();
  for (size_t i = 0; i < std::size(kept); ++i) kept[i]->SetColor(colors[i]);
  Chart.SetBackColor(chartBack);
  if (app) app->ProcessMessages();
}

void TGrTdrForm::SpecButtonClick() {
  // Makes this window's slot the current one before the dialog runs; the test below stops if the
  // current slot is still another window's or the dialog does not exist.
  FindTdrSlotByWindow(this);
  TdrResultSlot* slot = ActiveTdr();
  if (!slot || slot->ResultWindow != this || !SpecTdrForm) return;
  int result;
  // The dialog is set up and shown again until it is closed with OK. The two shell calls after
  // ShowModal run in each round, whatever the answer was.
  do {
    ViewShowCurtain(0);
    ViewDisableCommands();
    SpecTdrForm->SetupSpecTdrDialog();
    result = SpecTdrForm->ShowModal();
    ShellUpdateCommands();
    ShellHideCurtain();
  } while (result != gui::mrOk);
  // The zoom level shows 1 again, so its view is the one saved as level 1:
  // a view zoomed before the comparison would otherwise become level 1 and
  // the rest of the trace could no longer be reached.
  slot->GraphBlock.FirstIndex = SavedFirstIndex;
  slot->GraphBlock.PointCount = SavedPointCount;
  // A full setup instead of a plain redraw: it also puts the zoom control back to 1 and the marker
  // to the middle of the view.
  ShowTdrGraph();
}

// Makes this result the current one for the rest of the program: its comment, its record, the kind
// of graph window and the state of the commands.
void TGrTdrForm::FormActivate() {
  if (ExitingFlag) return;
  FindTdrSlotByWindow(this);
  const TdrResultSlot* slot = ActiveTdr();
  // The current slot can belong to another window, for example while this one is still being
  // created; its data must not be published from here.
  if (!slot || slot->ResultWindow != this) return;
  char comment[rec::kCommentSize];
  common::ReadFixedText(slot->Record.data() + rec::kComment, rec::kCommentSize, comment, sizeof comment);
  ViewShowComment(comment);
  CurrentRecord = slot->Record;
  SetActiveGraphWindow(GraphWindowKind::Tdr);
  // Becomes 1 as soon as one stored comparison trace is present, otherwise 0.
  TdrSpecialPending = std::any_of(std::begin(slot->StoredPresent), std::end(slot->StoredPresent),
                                  [](uint32_t present) { return present == 1; })
                          ? 1
                          : 0;
  // Comes after the shared values above have been set, so that the commands are updated from the
  // new state.
  ShellUpdateCommands();
}

// Gives up the slot together with the window. While the program is exiting, the slots are left
// alone here.
void TGrTdrForm::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Free;
  if (!ExitingFlag) {
    FindTdrSlotByWindow(this);
    // Only this window's own slot is freed, never another current one.
    if (const TdrResultSlot* slot = ActiveTdr(); slot && slot->ResultWindow == this) FreeTdrSlot(ActiveTdrSlot);
  }
  // Messages must not run while the window is torn down.
  ShellShowBusyState(kBusyIdle);
}

// Posts the message instead of closing directly, so the button's click handler has returned before
// the form that owns the button is freed.
void TGrTdrForm::CloseButtonClick() {
  // The button can only be pressed in the active window, whose slot is the
  // current one; posting to the window itself closes the same window.
  gui::PostMessage(this, gui::WM_CLOSE, 0, 0);
}

}  // namespace transfer
