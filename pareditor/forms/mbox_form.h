// The editor's own message box: an error, warning or question picture, a
// text, and "Ok" or "Yes" and "No"; with its four ready-made questions.
#pragma once

#include "gui/gui.h"

namespace pareditor {

inline constexpr int kImageError = 1;
inline constexpr int kImageWarning = 2;
inline constexpr int kImageQuestion = 3;
inline constexpr int kButtonsOk = 1;
inline constexpr int kButtonsYesNo = 2;

class TMBoxForm : public gui::Form {
 public:
  TMBoxForm();
  void SetFormA(int imageKind, int buttons, const char* text, const char* caption);

  gui::Image ErrorImage{this};
  gui::Image WarningImage{this};
  gui::Image QuestionImage{this};
  gui::Button Button1{this};
  gui::Button Button2{this};
  gui::StaticText StaticText{this};

 private:
  void FormShow();
  gui::Image* CurrentImage = &ErrorImage;
};

// True only for Yes; closing the box counts as No.
bool AskOverwrite();
bool AskSure();
bool AskDiscardChanges();
int ReportSavedToInstrument();

}  // namespace pareditor
