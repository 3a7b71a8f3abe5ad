// The error reporter's banner, and ReportError itself: the link errors as
// a banner at the bottom-left of the main window that is gone on the third
// tick of the splash timer, every other code in the message box.
#pragma once

#include "gui/gui.h"
#include "pareditor/shell/error_messages.h"

namespace pareditor {

class TErrorForm : public gui::Form {
 public:
  TErrorForm();
  void ReportError(ErrorCode code);

  gui::Image Image{this};
  gui::StaticText StaticText{this};

 private:
  void ShowBanner(const char* message);
  void ShowBox(ErrorCode code, const char* message);
};

// The banner's end: hidden, the commands back.
void EndErrorBanner();

}  // namespace pareditor
