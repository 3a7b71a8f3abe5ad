// The splash window: the program's name, version and maker on a blue
// picture, up for the three ticks of the start-up countdown. Creating it
// starts the countdown and checks the screen and the printer.
#pragma once

#include "gui/gui.h"

namespace transfer {

inline constexpr char kProgramVersion[] = "5.58";

class TOpenForm : public gui::Form {
 public:
  TOpenForm();

  gui::Image OpenImage{this};
  gui::Label ProgramNameLabel1{this};
  gui::Label ProgramNameLabel2{this};
  gui::Label VersionLabel{this};
  gui::Label MakerLabel1{this};
  gui::Label MakerLabel2{this};
};

}  // namespace transfer
