// The window side of graph pictures: a window's own rendering taken as a
// picture, the printer of graph print jobs, and the two calls a graph
// window's print handler makes: into the running report, or a print job
// of its own.
#pragma once

#include <memory>

#include "gui/gui.h"
#include "transfer/report/window_pictures.h"

namespace transfer {

// The window's image with the frame and caption gui/ draws; covering
// windows never show in it.
WindowPicture CaptureWindowPicture(const gui::Form& window);

// Graph print jobs on the program's printer, colour, at its 300 dpi.
std::unique_ptr<GraphPrintDevice> MakePrinterGraphDevice();

// The window's picture into the output of the running report.
void OutputWindowImage(gui::Form* window);
// The window alone, one picture to a landscape page, as a print job of its
// own whatever the report options say.
void PrintWindowStandalone(gui::Form* window);

}  // namespace transfer
