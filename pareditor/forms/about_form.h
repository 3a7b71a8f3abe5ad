// The About box.
#pragma once

#include "gui/gui.h"

namespace pareditor {

// Appended to the localised prefix, so the English box reads "Ver 5.58".
inline constexpr const char* kProgramVersion = "5.58";
inline constexpr const char* kProgramTitle = "VKT2+ Parameter Set Editor";

class TAboutForm : public gui::Form {
 public:
  TAboutForm();

  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::Button OkButton{this};

 private:
  // Connected to OnShow by the constructor; relies on MainForm existing.
  void FormShow();
};

}  // namespace pareditor
