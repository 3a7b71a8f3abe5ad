// TPasswordForm: the access query of a Tova result, a small modal dialog
// made once at program start. The entry is masked and upper-cased as it is
// typed; Ok checks it against the access codes of the program directory
// and closes with the granted level, a wrong entry is emptied and the
// dialog stays. Cancel and Escape close it with modal result 2. The entry
// is never logged, shown or stored.
#pragma once

#include <cstdint>

#include "gui/gui.h"

namespace transfer {

class TPasswordForm : public gui::Form {
 public:
  TPasswordForm();

  // Caption and buttons in the current language, the entry emptied.
  void SetFormA();
  void FormShow();
  void OkButtonClick();

  // The level granted (1 or 2); valid after the dialog closed with 1.
  uint8_t GrantedLevel() const { return grantedLevel_; }

  gui::GroupBox GroupBox{this};
  gui::Edit Edit{&GroupBox};
  gui::Button OkButton{this};
  gui::Button CancelButton{this};

 private:
  uint8_t grantedLevel_ = 0;
};

extern TPasswordForm* PasswordForm;

// Creates the dialog once; later calls keep it.
void CreatePasswordForm();

}  // namespace transfer
