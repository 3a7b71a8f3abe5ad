/*
 * Builds a dialog that runs a spreadsheet evaluation on request. The constructor lays out the
 * controls once; PrepareForm has to run before each showing, because it sets the texts and all
 * state that depends on the spreadsheet check. The click handler runs the job before it returns
 * and holds the busy state around it. Closing hides the form and sets the shell back to idle.
 */
#include "transfer/views/auto/res_uk40_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

TResUk40Form* ResUk40Form = nullptr;

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kClose{"Close", "Abbrechen", "Закрыть"};
const MultiLangText kStart{"Start Postprocessing"};
const MultiLangText kNeeded{"A spreadsheet program must be installed to evaluate data!"};
const MultiLangText kPressStart{"Press 'Start Postprocessing' button to continue!"};
const MultiLangText kNotFound{"Warning! A spreadsheet program can not be found on Your computer!"};
const MultiLangText kWait{"Please wait ...", "Bitte warten ...", "Подождите, пожалуйста ..."};

constexpr int kLineSize = 10;
constexpr int kNoticeSize = 24;

}  // namespace

TResUk40Form::TResUk40Form() : gui::Form(gui::FormStyle::StayOnTop) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 500, 350);
  const struct {
    gui::Label& text;
    int top, height;
  } lines[] = {{StaticText1, 30, 20}, {StaticText2, 80, 20}, {StaticText3, 120, 20}, {Label, 200, 37}};
  for (const auto& l : lines) {
    l.text.SetAutoSize(false);
    l.text.SetAlignment(gui::Alignment::Center);
    l.text.SetBounds(10, l.top, 480, l.height);
    gui::Font font = l.text.GetFont();
    font.Size = kLineSize;
    l.text.SetFont(font);
  }
  CloseButton.SetBounds(110, 270, 100, 25);
  CloseButton.SetDefault(true);
  CloseButton.SetModalResult(gui::mrOk);
  PPButton.SetBounds(265, 270, 125, 25);
  PPButton.OnClick = [this](gui::Component*) { PPButtonClick(); };
  OnClose = [this](gui::Component*, gui::CloseAction& action) { FormClose(action); };
}

void TResUk40Form::PrepareForm() {
  SetCharset(gui::LanguageCharset());
  CloseButton.SetCaption(GetLangText(kClose));
  PPButton.SetCaption(GetLangText(kStart));
  StaticText1.SetCaption(GetLangText(kNeeded));
  StaticText2.SetCaption(GetLangText(kPressStart));
  StaticText3.SetCaption(GetLangText(kNotFound));
  // Only the value 1 counts as present. One flag drives the button and the two exclusive text
  // lines, so they cannot disagree.
  const bool present = ViewCheckExcelPresent() == 1;
  PPButton.SetEnabled(present);
  StaticText2.SetVisible(present);
  StaticText3.SetVisible(!present);
  StaticText1.Show();
  // The constructor gave this label the common line size of 10; here it gets the large red notice
  // font. It stays hidden until PPButtonClick shows it.
  gui::Font font = Label.GetFont();
  font.Size = kNoticeSize;
  font.Color = gui::clRed;
  Label.SetFont(font);
  Label.SetCaption(GetLangText(kWait));
  Label.Hide();
}

// Both buttons are off while the job runs, so neither can be used for a second start or an early
// close. PPButton may be enabled again without a new check, since the click needed it enabled.
void TResUk40Form::PPButtonClick() {
  CloseButton.SetEnabled(false);
  PPButton.SetEnabled(false);
  Label.Show();
  ShellSetBusyState(kBusyWorking);
  ViewRunExcelPostprocessing();
  ShellSetBusyState(kBusyIdle);
  Label.Hide();
  CloseButton.SetEnabled(true);
  PPButton.SetEnabled(true);
}

// Hiding keeps the object alive, so ResUk40Form stays valid for the next PrepareForm.
void TResUk40Form::FormClose(gui::CloseAction& action) {
  action = gui::CloseAction::Hide;
  ShellSetBusyState(kBusyIdle);
  ShellUpdateCommands();
}

}  // namespace transfer
