// The one application of a benchmark program that draws windows, on Qt's
// offscreen platform, with the program's MDI frame as its main form.
#pragma once

#include <cstdlib>

#include "gui/application.h"
#include "gui/form.h"

inline gui::Form& StartOffscreenGui() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "vkt_bench";
  static char* argv[] = {name, nullptr};
  static gui::Application app(argc, argv);
  static gui::Form frame(gui::FormStyle::MDIForm);
  if (app.MainForm() != &frame) {
    app.SetMainForm(&frame);
    frame.SetBounds(0, 0, 1000, 760);
    frame.Show();
  }
  return frame;
}
