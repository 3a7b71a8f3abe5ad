/*
 * Runs the cursor, printing, activation and closing of a single-test graph window, while the
 * derived window supplies points, range and readout. The derived class must call Wire before
 * StartCursor or any cursor movement, since the curve, cursor and up-down pointers are null until
 * then. The up-down's position is the one cursor state: keys and plot clicks change it and then
 * call ShowCursorPoint, which refreshes the readout and redraws the bars. Positions count from 1,
 * point indexes from 0.
 */
#include "transfer/views/single/single_graph_frame.h"

#include <algorithm>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/shell/result_operations.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"
#include "transfer/views/single/single_view_parts.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kPrint{"Print", "Drucken", "Печать"};
const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};

constexpr uint16_t kKeyExecute = 43;
constexpr uint16_t kKeyWinLeft = 91;
constexpr uint16_t kKeyWinRight = 92;
constexpr int kCursorJump = 10;
constexpr int kWindowHeight = 460;

int Right(const gui::Control& c) { return c.Left() + c.Width(); }

}  // namespace

SingleGraphFrame::SingleGraphFrame(GraphWindowKind kind) : gui::Form(gui::FormStyle::MDIChild), kind_(kind) {
  // With key preview the form receives the cursor keys even when a button or the chart has the
  // focus.
  SetKeyPreview(true);
  SetBorderIcons(true, true, false);
  SetBounds(0, 0, 720, 460);
  Chart.SetBounds(5, 8, 575, 380);
  StaticText1.SetBounds(20, 5, 40, 13);
  StaticText2.SetBounds(60, 5, 180, 13);
  StaticText3.SetBounds(20, 20, 150, 13);
  Panel1.SetBounds(585, 48, 112, 65);
  PrintButton.SetBounds(6, 5, 100, 25);
  CloseButton.SetBounds(6, 35, 100, 25);
  CloseButton.SetCancel(true);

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
  PrintButton.OnClick = [this](gui::Component* sender) { PrintButtonClick(sender); };
  CloseButton.OnClick = [this](gui::Component*) { CloseButtonClick(); };
}

// Keeps plain pointers without taking ownership, so the derived window must keep these objects
// alive as long as the frame uses them.
void SingleGraphFrame::Wire(chart::Series& curve, chart::BarSeries& cursor, gui::UpDown& leftRight,
                            std::vector<gui::Panel*> panels) {
  curve_ = &curve;
  cursor_ = &cursor;
  leftRight_ = &leftRight;
  panels_ = std::move(panels);
  cursor.SetShowInLegend(false);
  leftRight.SetOrientation(gui::UpDownOrientation::Horizontal);
  leftRight.OnClick = [this](gui::UpDown*, gui::UpDownButton) { LeftRightClick(); };
}

void SingleGraphFrame::SetUpButtons() {
  SetCharset(gui::LanguageCharset());
  PrintButton.SetCaption(GetLangText(kPrint));
  PrintButton.SetEnabled(PrinterPresent != 0);
  CloseButton.SetCaption(GetLangText(kClose));
}

void SingleGraphFrame::StartCursor(chart::BarSeries& cursor) {
  cursor.Clear();
  // The bars stay hidden until DrawCursor has filled them and switches the series on.
  cursor.SetActive(false);
  cursor.SetColor(common::GraphColors[common::kSingleCursorColor]);
  cursor.SetBarWidthPercent(1);
  // The outline copies the bar colour, so it must be set after SetColor; DrawCursor later uses it
  // for each bar.
  cursor.SetOutlineColor(cursor.Color());
  // A graph without points keeps a cursor range of one position.
  leftRight_->SetRange(1, std::max(PointTotal(), 1));
  leftRight_->SetIncrement(1);
  leftRight_->SetPosition(1);
}

// With a range of -72 to 6, a value of 9.5 becomes 6 and one of -80 becomes -72. RangeMin must not
// exceed RangeMax, as std::clamp requires.
double SingleGraphFrame::Clipped(double y) const {
  return std::clamp(y, static_cast<double>(RangeMin()), static_cast<double>(RangeMax()));
}

// For a window of 720 by 460 the chart becomes 575 by 380 and Panel1 moves to 5 + 575 + 5 = 585,
// the same layout the constructor sets. Before Wire the panel list is empty and only Panel1 moves.
void SingleGraphFrame::ArrangeGraphControls(int width, int height) {
  Chart.SetWidth(width - 145);
  Chart.SetHeight(height - 80);
  Panel1.SetLeft(Right(Chart) + 5);
  for (gui::Panel* p : panels_) p->SetLeft(Panel1.Left());
}

void SingleGraphFrame::PlaceGraphWindow() {
  // The width follows from where Panel1 stands, so the controls must be arranged first. With
  // Panel1 at 585 and 112 wide it is 722, rounded up to 724; 460 is already a multiple of 4.
  int width = Right(Panel1) + 25, height = kWindowHeight;
  RoundUpTo4(width, height);
  PlaceFormInMainForm(*this, width, height, 20);
}

void SingleGraphFrame::ShowCursorPoint() {
  // Position 3 shows point 2. Without points the readout is skipped, because there is no valid
  // index to pass.
  if (PointTotal() > 0) ShowReadout(std::clamp(leftRight_->Position(), 1, PointTotal()) - 1);
  DrawCursor();
}

void SingleGraphFrame::DrawCursor() {
  const int n = PointTotal();
  const int p = leftRight_->Position();
  cursor_->Clear();
  // Each point gets a bar, but only the one at the cursor reaches RangeMax; the others stay at
  // RangeMin, so a single full-height line marks the position.
  for (int i = 0; i < n; ++i) cursor_->Add(PointX(i), i == p - 1 ? RangeMax() : RangeMin(), cursor_->OutlineColor());
  cursor_->SetActive(true);
}

void SingleGraphFrame::LeftRightClick() { ShowCursorPoint(); }

void SingleGraphFrame::FormKeyDown(uint16_t& key) {
  const int n = leftRight_->Max();
  const int p = leftRight_->Position();
  switch (key) {
    case gui::VK_END: leftRight_->SetPosition(n); break;
    case gui::VK_HOME: leftRight_->SetPosition(1); break;
    case gui::VK_LEFT:
    case kKeyWinLeft:
      if (p > 1) leftRight_->SetPosition(p - 1);
      break;
    case gui::VK_RIGHT:
    case kKeyWinRight:
      if (p < n) leftRight_->SetPosition(p + 1);
      break;
    case kKeyExecute:
    // Jumps stop at the ends: with 100 points, 95 goes to 100 instead of 105, and 8 goes back to
    // 1.
    case gui::VK_ADD: leftRight_->SetPosition(p + kCursorJump <= n ? p + kCursorJump : n); break;
    case gui::VK_INSERT:
    case gui::VK_SUBTRACT: leftRight_->SetPosition(p >= kCursorJump + 1 ? p - kCursorJump : 1); break;
    // Other keys leave the cursor alone and cause no redraw.
    default: return;
  }
  ShowCursorPoint();
}

void SingleGraphFrame::ChartMouseDown(gui::MouseButton button, int x, int y) {
  if (button != gui::MouseButton::Left) return;
  if (x < Chart.BottomAxis.FirstPixel() || x > Chart.BottomAxis.LastPixel()) return;
  if (y < Chart.LeftAxis.FirstPixel() || y > Chart.LeftAxis.LastPixel()) return;
  // Picks the point at the left end of the interval that was clicked. With points at pixels 100,
  // 140 and 180, a click at 120 gives position 1 and one at 150 gives position 2. The X values
  // must ascend for the test to work.
  for (int i = 0; i + 1 < PointTotal(); ++i) {
    const int x1 = curve_->XToPixel(PointX(i));
    const int x2 = curve_->XToPixel(PointX(i + 1));
    if (x < x1 || x > x2) continue;
    leftRight_->SetPosition(i + 1);
    ShowCursorPoint();
    return;
  }
}

// Marking the event as handled keeps the wheel from having any further effect on the chart.
void SingleGraphFrame::ChartMouseWheel(bool& handled) { handled = true; }

void SingleGraphFrame::FormCanResize(int& /*newWidth*/, int& /*newHeight*/, bool& resize) {
  resize = true;
  ArrangeGraphControls(Width(), Height());
}

void SingleGraphFrame::PrintButtonClick(gui::Component* sender) {
  struct Saved {
    gui::Control* control;
    gui::Color color;
  };
  // Colours are saved in every mode, so the restore at the end needs no condition; without economy
  // mode it sets the same colours again.
  std::vector<Saved> saved{{this, GetColor()}, {&Chart, Chart.GetColor()}};
  for (gui::Panel* p : panels_) saved.push_back({p, p->GetColor()});
  const gui::Color back = Chart.BackColor();
  if (common::EconomyMode == 1) {
    for (const Saved& s : saved) s.control->SetColor(gui::clWhite);
    Chart.SetBackColor(gui::clWhite);
  }
  // The panel with the buttons must not appear in the image. Processing messages next lets the
  // window repaint without it before the image is taken.
  Panel1.Hide();
  gui::Application* app = gui::Application::Instance();
  if (app) app->ProcessMessages();
  if (sender == &PrintButton) {
    ViewPrintWindowStandalone(this);
  } else {
    ViewOutputWindowImage(this);
  }
  for (const Saved& s : saved) s.control->SetColor(s.color);
  Chart.SetBackColor(back);
  Panel1.Show();
  if (app) app->ProcessMessages();
}

// Makes this graph the current one before the shell updates its commands, so that they match this
// window. During program exit nothing is touched.
void SingleGraphFrame::FormActivate() {
  if (ExitingFlag) return;
  FindSingleGraphByWindow(this);
  SetActiveGraphWindow(kind_);
  ShellUpdateCommands();
  if (FocusChartOnActivate) Chart.SetFocus();
}

void SingleGraphFrame::FormClose(gui::CloseAction& action) {
  if (!ExitingFlag) {
    // The lookup makes this window's graph current before ForgetWindow clears the reference to it.
    FindSingleGraphByWindow(this);
    ForgetWindow();
  }
  // Messages must not run while the window is torn down.
  ShellShowBusyState(kBusyIdle);
  action = gui::CloseAction::Free;
}

// The close is posted because FormClose frees the form, and the button's click handler must have
// returned by then.
void SingleGraphFrame::CloseButtonClick() { gui::PostMessage(this, gui::WM_CLOSE, 0, 0); }

}  // namespace transfer
