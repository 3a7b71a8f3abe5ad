/*
 * Holds the behaviour of a graph window that does not depend on its data: moving the cursor by
 * key, testing whether a click hit the plot, and printing. The functions keep no state and work on
 * the controls passed to them.
 */
#include "transfer/views/auto/graph_conduct.h"

#include <algorithm>

#include "common/settings_values.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

namespace {

constexpr uint16_t kKeyWinLeft = 91;
constexpr uint16_t kKeyWinRight = 92;
constexpr uint16_t kKeyPlus = 43;
constexpr int kCursorJump = 10;

}  // namespace

// Returns true for every key it knows, even when the cursor already stands at its end, so the
// caller refreshes its readout then too.
bool StepCursor(gui::UpDown& cursor, uint16_t key) {
  const int min = cursor.Min(), max = cursor.Max();
  const int p = cursor.Position();
  switch (key) {
    case gui::VK_END: cursor.SetPosition(max); return true;
    case gui::VK_HOME: cursor.SetPosition(min); return true;
    case gui::VK_LEFT:
    case kKeyWinLeft:
      if (p > min) cursor.SetPosition(p - 1);
      return true;
    case gui::VK_RIGHT:
    case kKeyWinRight:
      if (p < max) cursor.SetPosition(p + 1);
      return true;
    case gui::VK_ADD:
    // With range 1 to 512 a jump from 505 stops at 512, and the jump back from 8 stops at 1.
    case kKeyPlus: cursor.SetPosition(p + kCursorJump <= max ? p + kCursorJump : max); return true;
    case gui::VK_SUBTRACT:
    case gui::VK_INSERT: cursor.SetPosition(p >= min + kCursorJump ? p - kCursorJump : min); return true;
    default: return false;
  }
}

bool InsidePlot(const chart::Chart& chart, int x, int y) {
  if (x < chart.BottomAxis.FirstPixel() || x > chart.BottomAxis.LastPixel()) return false;
  // The axis may run in either pixel direction, so its ends are sorted first.
  const int y1 = chart.LeftAxis.FirstPixel(), y2 = chart.LeftAxis.LastPixel();
  return y >= std::min(y1, y2) && y <= std::max(y1, y2);
}

void PrintGraphWindow(gui::Form& window, chart::Chart& chart, gui::Panel& buttons, gui::Panel& readout,
                      bool standalone) {
  // The colours are saved before economy mode turns them white and are put back after the output.
  const gui::Color form = window.GetColor(), plot = chart.GetColor(), back = chart.BackColor(),
                   panel = readout.GetColor();
  if (common::EconomyMode == 1) {
    window.SetColor(gui::clWhite);
    chart.SetColor(gui::clWhite);
    chart.SetBackColor(gui::clWhite);
    readout.SetColor(gui::clWhite);
  }
  buttons.Hide();
  gui::Application* app = gui::Application::Instance();
  // Lets the window repaint without its buttons before its image is taken.
  if (app) app->ProcessMessages();
  if (standalone) {
    ViewPrintWindowStandalone(&window);
  } else {
    ViewOutputWindowImage(&window);
  }
  window.SetColor(form);
  chart.SetColor(plot);
  chart.SetBackColor(back);
  readout.SetColor(panel);
  buttons.Show();
  if (app) app->ProcessMessages();
}

}  // namespace transfer
