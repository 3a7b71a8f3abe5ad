/*
 * Fills status bar panels: the port panel is painted by hand on the bar's canvas, the date and
 * time are set as panel texts.
 */
#include "gui/status_panels.h"

#include "common/port_panel_text.h"
#include "common/settings_values.h"
#include "common/status_clock.h"
#include "gui/canvas.h"
#include "gui/clock.h"

namespace gui {

void DrawPortPanel(StatusBar& bar, const Rect& rect, Color color, int charset) {
  Canvas& canvas = bar.GetCanvas();
  canvas.Brush.Color = color;
  // Set on each call, since the function ends with the brush Clear.
  canvas.Brush.Style = BrushStyle::Solid;
  canvas.FillRect(rect);
  canvas.Font = bar.GetFont();
  // Must follow the font assignment, which replaces the whole font, charset included.
  canvas.Font.Charset = charset;
  canvas.Brush.Style = BrushStyle::Clear;
  canvas.TextOut(rect.Left + 15, rect.Top + 7, common::PortPanelText(common::PortChoice));
}

void ShowStatusClock(StatusBar& bar, int datePanel, int timePanel) {
  // Read once, so date and time belong to the same instant, at midnight too.
  const DateTime now = Clock::LocalNow();
  const common::LocalTime t{static_cast<unsigned>(now.Year),   static_cast<unsigned>(now.Month),
                            static_cast<unsigned>(now.Day),    static_cast<unsigned>(now.Hour),
                            static_cast<unsigned>(now.Minute), static_cast<unsigned>(now.Second)};
  // The longer text, the date, takes 10 characters and a terminator.
  char text[16];
  common::FormatStatusDate(t, text, sizeof text);
  bar.SetPanelText(datePanel, text);
  common::FormatStatusTime(t, text, sizeof text);
  bar.SetPanelText(timePanel, text);
}

}  // namespace gui
