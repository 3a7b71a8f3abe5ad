// The editor's forms, created at start-up in this order and living until
// exit; null before they exist and after they are gone.
#pragma once

#include "gui/language_charset.h"

namespace pareditor {

class TMainForm;
class TAboutForm;
class TBannerForm;
class TComForm;
class TErrorForm;
class TMBoxForm;
class TOpenForm;

extern TMainForm* MainForm;
extern TAboutForm* AboutForm;
extern TBannerForm* CheckForm;
extern TComForm* ComForm;
extern TErrorForm* ErrorForm;
extern TMBoxForm* MBoxForm;
extern TOpenForm* OpenForm;
extern TBannerForm* PWaitForm;

// Font character set of a form for the current language.
using gui::LanguageCharset;

}  // namespace pareditor
