/*
 * Asks for an access code and keeps the level it grants. SetFormA has to run before each showing,
 * since it sets the captions in the current language and empties the entry; FormShow then places
 * the dialog. Ok closes the dialog only through its click handler, after the code was accepted,
 * while Cancel closes it through its modal result.
 */
#include "transfer/views/auto/password_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/shell/tova_access_codes.h"
#include "transfer/views/result_header.h"

namespace transfer {

TPasswordForm* PasswordForm = nullptr;

namespace {

using common::GetLangText;

const common::MultiLangText kPassword{"Password", "Passwort", " "};
const common::MultiLangText kOk{"Ok", " ", "Ок"};
const common::MultiLangText kCancel{"Cancel", "Abbrechen", "Отменить"};

}  // namespace

TPasswordForm::TPasswordForm() : gui::Form(gui::FormStyle::StayOnTop) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(false, false, false);
  SetClientSize(237, 143);
  GroupBox.SetBounds(16, 12, 205, 65);
  Edit.SetBounds(24, 24, 157, 21);
  Edit.SetPasswordChar('*');
  Edit.SetCharCase(gui::EditCharCase::UpperCase);
  OkButton.SetBounds(24, 96, 83, 29);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(130, 96, 83, 29);
  CancelButton.SetCancel(true);
  CancelButton.SetModalResult(gui::mrCancel);
  // Ok gets no modal result of its own, because the button would then close the dialog before the
  // entry was checked.
  OkButton.OnClick = [this](gui::Component*) { OkButtonClick(); };
  OnShow = [this](gui::Component*) { FormShow(); };
}

void TPasswordForm::SetFormA() {
  SetCaption(GetLangText(kPassword));
  GroupBox.SetCaption(GetLangText(kPassword));
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  Edit.SetText("");
}

void TPasswordForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  const gui::Application* app = gui::Application::Instance();
  // Centred over the main window and 20 pixels lower; without a main window the position stays as
  // it is.
  if (const gui::Form* main = app ? app->MainForm() : nullptr; main && main != this) {
    SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2 + 20,
              Width(), Height());
  }
  Edit.SetFocus();
}

void TPasswordForm::OkButtonClick() {
  const int level = CheckTovaAccessCode(Edit.Text());
  if (level == 1 || level == 2) {
    // Written only on success. After Cancel it still holds the level of an earlier entry, so
    // callers must look at the modal result first.
    grantedLevel_ = static_cast<uint8_t>(level);
    Edit.SetText("");
    SetModalResult(gui::mrOk);
    return;
  }
  // A wrong entry: no message, the dialog stays for another try.
  Edit.SetText("");
  Edit.SetFocus();
  // Modal result 0 keeps the modal loop running.
  SetModalResult(0);
}

void CreatePasswordForm() {
  if (!PasswordForm) PasswordForm = CreateResultForm<TPasswordForm>();
}

}  // namespace transfer
