// The curtain: a borderless window over the main window's client area that
// keeps the result windows out of sight and reach while a dialog or a
// transfer runs.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TEmptyForm : public gui::Form {
 public:
  TEmptyForm();

 private:
  void FormShow();
};

// stayOnTop 1 makes the curtain a stay-on-top window while it is up.
void ShowCurtain(int stayOnTop);
void HideCurtain();

}  // namespace transfer
