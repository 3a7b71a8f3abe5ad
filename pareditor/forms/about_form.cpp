/*
 * Builds the About box in code and fills in its texts whenever it is shown. The constructor fixes
 * the layout and connects the events; FormShow sets the captions in the current language and
 * centres the box over the main window. The main commands are disabled on show and enabled again
 * on hide.
 */
#include "pareditor/forms/about_form.h"

#include <string>

#include "common/lang_text.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"

namespace pareditor {
namespace {

const common::MultiLangText kCaption{"About", "Info", "О программе"};
const common::MultiLangText kVersionPrefix{"Ver ", "Ver ", "Версия "};
const common::MultiLangText kOk{"Ok", " ", "Ок"};

void TextFont(gui::StaticText& text, int pixels) {
  // The size converts pixels to points at 96 dpi, rounding down: 35 pixels become 26 points and 17
  // become 12. Automatic sizing is turned off so that the bounds set afterwards hold.
  gui::Font font = text.GetFont();
  font.Bold = true;
  font.Size = pixels * 3 / 4;
  text.SetFont(font);
  text.SetAutoSize(false);
  text.SetAlignment(gui::Alignment::Center);
}

}  // namespace

TAboutForm::TAboutForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  SetClientSize(512, 375);
  TextFont(StaticText1, 35);
  // The titles span the client area, so they centre on the window.
  StaticText1.SetBounds(0, 43, 512, 41);
  TextFont(StaticText2, 17);
  StaticText2.SetBounds(0, 86, 512, 24);
  OkButton.SetBounds(210, 302, 80, 26);
  OkButton.SetDefault(true);
  OkButton.SetModalResult(gui::mrOk);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [](gui::Component*) { MainForm->EnableMainCommands(); };
}

void TAboutForm::FormShow() {
  MainForm->DisableMainCommands();
  // Set on each show, so a language change since the last one takes effect.
  SetCharset(LanguageCharset());
  SetCaption(common::GetLangText(kCaption));
  StaticText1.SetCaption(kProgramTitle);
  StaticText2.SetCaption(std::string(common::GetLangText(kVersionPrefix)) + kProgramVersion);
  OkButton.SetCaption(common::GetLangText(kOk));
  OkButton.SetFocus();
  CenterOver(*MainForm, 0, 20);
}

}  // namespace pareditor
