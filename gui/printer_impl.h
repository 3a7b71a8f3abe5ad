// Inside the layer only: the Qt printer behind Printer.
#pragma once

#include "gui/printer.h"

#include <QPrinter>

namespace gui {

struct PrinterImpl {
  static QPrinter& QtPrinter(Printer& printer);
};

}  // namespace gui
