/*
 * Offers five ports and asks again until the port manager accepts one or the user cancels. The
 * exchange with the port manager is a bare item index, so the order of the items carries the
 * meaning and must be the same wherever the list is filled.
 */
#include "transfer/forms/com_form.h"

#include "common/lang_text.h"
#include "gui/language_charset.h"
#include "transfer/protocol/port_manager.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Setup communication", "Serieller Anschluss", "Установка параметров передачи данных"};
const MultiLangText kSelect{"Select", "Auswahl", "Выбор"};
const MultiLangText kCom1{"Com1"};
const MultiLangText kCom2{"Com2"};
const MultiLangText kCom3{"Com3"};
const MultiLangText kCom4{"Com4"};
const MultiLangText kUsbBox{"PCU40"};
const MultiLangText kOk{"Ok"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отмена"};

}  // namespace

// The cast holds only if the owner registered with the driver is a gui::Form pointer.
struct TComForm::PostingNotifier final : vkt_link::ComDlcNotifier {
  void Post(vkt_link::ComDlcOwner owner, uint32_t message, int32_t channel, vkt_link::ComDlcEvents events) override {
    gui::PostMessage(static_cast<gui::Form*>(owner), message, static_cast<uintptr_t>(channel), events);
  }
};

TComForm::TComForm() : notifier_(new PostingNotifier) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetBounds(0, 0, 220, 230);
  RadioGroup.SetBounds(16, 12, 180, 140);
  OkButton.SetBounds(16, 164, 80, 25);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(116, 164, 80, 25);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnActivate = [this](gui::Component*) { FormActivate(); };
}

// The notifier ends with the form, so the driver must no longer use the reference from Notifier()
// by then.
TComForm::~TComForm() { delete notifier_; }

vkt_link::ComDlcNotifier& TComForm::Notifier() { return *notifier_; }

void TComForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  SetCaption(GetLangText(kCaption));
  RadioGroup.SetCaption(GetLangText(kSelect));
  // The selection is carried over the refill of the list, which brings the texts into the current
  // language.
  const int index = RadioGroup.ItemIndex();
  RadioGroup.SetItems({GetLangText(kCom1), GetLangText(kCom2), GetLangText(kCom3), GetLangText(kCom4),
                       GetLangText(kUsbBox)});
  RadioGroup.SetItemIndex(index);
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  if (gui::Form* main = gui::Application::Instance()->MainForm()) CenterOver(*main, 0, 20);
}

void TComForm::FormActivate() { RadioGroup.SetItemIndex(PortDialogItemIndex()); }

// The items must be there before an index can be selected, and FormShow has not yet filled them on
// the first pass. A refused choice starts the loop again with the port manager's own index, not
// the refused one.
void ComSetupDialog(TComForm& form) {
  for (;;) {
    form.RadioGroup.SetItems({GetLangText(kCom1), GetLangText(kCom2), GetLangText(kCom3), GetLangText(kCom4),
                              GetLangText(kUsbBox)});
    form.RadioGroup.SetItemIndex(PortDialogItemIndex());
    if (form.ShowModal() != gui::mrOk) return;
    if (ApplyPortDialogChoice(form.RadioGroup.ItemIndex())) return;
  }
}

}  // namespace transfer
