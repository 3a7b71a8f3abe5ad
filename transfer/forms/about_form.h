// The about box: program name, version and the maker's lines, with the
// maker's web address and e-mail address as links.
#pragma once

#include "gui/gui.h"

namespace transfer {

// The maker shown in the about box and on the splash.
struct MakerInfo {
  const char* Lines[4];  // name, street, town, telephone
  const char* WebAddress;
  const char* MailAddress;
};
extern const MakerInfo kMakerInfo;

class TAboutForm : public gui::Form {
 public:
  TAboutForm();
  gui::StaticText StaticText1{this};
  gui::StaticText StaticText2{this};
  gui::StaticText StaticText3{this};
  gui::StaticText StaticText4{this};
  gui::StaticText StaticText5{this};
  gui::StaticText StaticText6{this};
  gui::StaticText StaticText7{this};
  gui::StaticText StaticText8{this};
  gui::StaticText StaticText9{this};
  gui::Button OkButton{this};

 private:
  void FormShow();
};

// "Ver " in the current language.
const char* VersionWord();

}  // namespace transfer
