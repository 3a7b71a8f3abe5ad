// What the graph windows of automatic results have in common: the cursor
// keys, the plot area a click must fall into, and printing the window.
#pragma once

#include <cstdint>

#include "chart/chart.h"
#include "gui/gui.h"

namespace transfer {

// Moves the cursor for a key: End, Home, Left and the left Windows key by
// one, Right and the right Windows key by one, numeric Add and '+' by ten,
// numeric Subtract and Insert back by ten, held inside the up-down's range.
// False for any other key (nothing moves).
bool StepCursor(gui::UpDown& cursor, uint16_t key);

// True when (x, y) lies inside the plot: within both axes' pixel ranges,
// the ends included.
bool InsidePlot(const chart::Chart& chart, int x, int y);

// Hands the window's image to printing: with EconomyMode 1 the window, the
// chart and the readout panel are white for it, the button panel is
// hidden; own Print button as sender prints it alone, any other sender
// puts it into the running report. Everything comes back afterwards.
void PrintGraphWindow(gui::Form& window, chart::Chart& chart, gui::Panel& buttons, gui::Panel& readout,
                      bool standalone);

}  // namespace transfer
