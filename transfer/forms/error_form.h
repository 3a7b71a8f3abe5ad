// The error reporter: ReportError shows the message of an error code in
// the current language, the link errors as a banner at the lower left of
// the main window that hides itself on the third tick, every other error
// in the program's message box; then it puts the program back into a
// usable state.
#pragma once

#include "gui/gui.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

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

// ErrorForm->ReportError; nothing before the forms exist.
void ReportError(ErrorCode code);

}  // namespace transfer
