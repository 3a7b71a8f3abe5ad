// TResUk40Form: the modal window of a qualification result. It says
// whether a spreadsheet program can evaluate the data, starts the
// post-processing that fills a workbook for it and shows a notice while
// that runs. The window lives for the whole run of the program and is only
// hidden when closed.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TResUk40Form : public gui::Form {
 public:
  TResUk40Form();

  // Texts and state for a new showing; the spreadsheet check runs here.
  void PrepareForm();
  void PPButtonClick();
  void FormClose(gui::CloseAction& action);

  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};
  gui::Label Label{this};
  gui::Button CloseButton{this};
  gui::Button PPButton{this};
};

// Created once by InitUkViews; null before.
extern TResUk40Form* ResUk40Form;

}  // namespace transfer
