// The screen check: the program needs at least 1024 x 768. A smaller
// screen gets the question to change the mode; Linux offers only the
// current mode, so a change to 1024 x 768 cannot be accepted there and the
// program ends with the failure message.
#pragma once

#include "gui/gui.h"

namespace transfer {

class TDisplayForm : public gui::Form {
 public:
  TDisplayForm();

  // At the splash: is the screen large enough; records the start-up mode.
  void CheckScreenResolution();
  // After InitApplication: the question and the stored mode.
  void EnsureResolution();
  // Message 1 (no mode matches), 2 (question) or 3 (change failed).
  void SetDisplayMessage(int message);
  // Back to the start-up mode, when one was recorded and changed.
  void RestoreDisplayMode();
  bool ResolutionOk() const { return resolutionOk_; }

  gui::Button Button1{this};
  gui::Button Button2{this};
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};
  gui::StaticText StaticText4{this};
  gui::CheckBox CheckBox{this};

 private:
  bool resolutionOk_ = false;
  bool startModeRecorded_ = false;
  bool modeChanged_ = false;
  gui::DisplayMode startMode_;
};

}  // namespace transfer
