// The status bar panels both programs' main windows show: the port panel
// on its colour, and the clock.
#pragma once

#include "gui/bars.h"
#include "gui/types.h"

namespace gui {

// The port panel: rect filled with color, PortChoice's text written in the
// bar's font, in charset, 15 pixels right and 7 down from the corner.
void DrawPortPanel(StatusBar& bar, const Rect& rect, Color color, int charset);

// The local date ("dd.mm.yyyy") in datePanel and time ("hh:mm:ss") in
// timePanel.
void ShowStatusClock(StatusBar& bar, int datePanel, int timePanel);

}  // namespace gui
