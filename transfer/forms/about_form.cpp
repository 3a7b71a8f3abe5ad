/*
 * Lays out nine text rows and an Ok button once, in the constructor, and fills in every text when
 * the box is shown. Because FormShow does the filling, a language changed since the last opening
 * shows at the next one. The two link rows read their targets from kMakerInfo when clicked, not
 * from their own captions.
 */
#include "transfer/forms/about_form.h"

#include <string>

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"

namespace transfer {

// Placeholders until the maker's own lines are known.
const MakerInfo kMakerInfo{
    {"Instrument Maker Ltd.", "1 Example Street", "00000 Example Town", "Phone: +00 000 000 000"},
    "https://www.example.com",
    "support@example.com",
};

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"About", "Info", "О программе"};
const MultiLangText kVersionWord{"Ver ", "Ver ", "Версия "};
const MultiLangText kMailLabel{"E-mail:", "E-Mail:", "Эл. почта:"};
const MultiLangText kOk{"Ok"};

}  // namespace

const char* VersionWord() { return GetLangText(kVersionWord); }

TAboutForm::TAboutForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 360, 330);
  gui::StaticText* texts[] = {&StaticText1, &StaticText2, &StaticText3, &StaticText4, &StaticText5,
                              &StaticText6, &StaticText7, &StaticText8, &StaticText9};
  // Rows start at 12 and are 26 pixels apart: the ninth (i = 8) runs from 220 to 242, clear of the
  // button at 252.
  for (int i = 0; i < 9; ++i) {
    texts[i]->SetAutoSize(false);
    texts[i]->SetAlignment(gui::Alignment::Center);
    texts[i]->SetBounds(10, 12 + 26 * i, 330, 22);
  }
  StaticText1.SetFontBold(true);
  StaticText2.SetFontBold(true);
  StaticText7.SetFontColor(gui::clBlue);
  StaticText9.SetFontColor(gui::clBlue);
  StaticText7.OnClick = [](gui::Component*) { gui::OpenUrl(kMakerInfo.WebAddress); };
  // The subject takes StaticText2's caption at the click, so it carries the version line as
  // FormShow last set it, with the version word in that language, while the title stays English.
  StaticText9.OnClick = [this](gui::Component*) {
    gui::OpenUrl(std::string("mailto:") + kMakerInfo.MailAddress + "?Subject=" + kApplicationTitleEnglish + " " +
                 StaticText2.Caption());
  };
  OkButton.SetBounds(140, 252, 80, 28);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  OnShow = [this](gui::Component*) { FormShow(); };
}

void TAboutForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  SetCaption(GetLangText(kCaption));
  StaticText1.SetCaption(ApplicationTitle());
  StaticText2.SetCaption(std::string(VersionWord()) + kProgramVersion);
  StaticText3.SetCaption(kMakerInfo.Lines[0]);
  StaticText4.SetCaption(kMakerInfo.Lines[1]);
  StaticText5.SetCaption(kMakerInfo.Lines[2]);
  StaticText6.SetCaption(kMakerInfo.Lines[3]);
  StaticText7.SetCaption(kMakerInfo.WebAddress);
  StaticText8.SetCaption(GetLangText(kMailLabel));
  StaticText9.SetCaption(kMakerInfo.MailAddress);
  OkButton.SetCaption(GetLangText(kOk));
  // Without a main window the box keeps the place it has.
  if (MainForm) CenterOver(*MainForm, 0, 20);
}

}  // namespace transfer
