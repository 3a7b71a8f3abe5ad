// The splash window. Its one-second timer runs for the whole program: it
// shows the main window on the third tick, ends the error banner on the
// third tick after it was armed, and drives the status bar's clock.
#pragma once

#include "common/countdown.h"
#include "gui/gui.h"

namespace pareditor {

class TOpenForm : public gui::Form {
 public:
  // Checks the screen first; a screen too small ends the program.
  TOpenForm();
  // At least 800 x 600; else error 1.
  bool CheckScreenResolution();
  void Timer1SecTimer();

  gui::Image OpenImage{this};
  gui::Label ProgramNameLabel1{this};
  gui::Label ProgramNameLabel2{this};
  gui::Label VersionLabel{this};
  gui::Timer Timer1Sec{1000, false};
  common::Countdown SplashCountdown{};
  common::Countdown BannerCountdown{};
};

}  // namespace pareditor
