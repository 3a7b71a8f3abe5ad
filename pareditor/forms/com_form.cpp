/*
 * Lets the user pick the port and keeps the link driver running while the program is up.
 * ComSetupDialog hands the chosen index to ApplyPortDialogChoice and shows the dialog again while
 * that returns 0. Two timers drive the link: LinkTimer starts with ComInit, and LinkPollTimer runs
 * while ReplyState is nonzero. Both end in WatchForReply, which switches the faster one on and
 * off.
 */
#include "pareditor/forms/com_form.h"

#include "common/lang_text.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"

namespace pareditor {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kCaption{"Setup communication", "Serieller Anschluss", "Установка параметров передачи данных"};
const MultiLangText kSelect{"Select", "Wählen", "Выделить"};
const MultiLangText kOk{"Ok", " ", "Ок"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отменить"};

}  // namespace

// The owner must be a gui::Form pointer; ComInit gives MainForm. The channel travels as the first
// message parameter and the events as the second.
struct TComForm::PostingNotifier final : vkt_link::ComDlcNotifier {
  void Post(vkt_link::ComDlcOwner owner, uint32_t message, int32_t channel, vkt_link::ComDlcEvents events) override {
    gui::PostMessage(static_cast<gui::Form*>(owner), message, static_cast<uintptr_t>(channel), events);
  }
};

TComForm::TComForm() : notifier_(new PostingNotifier) {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(true, false, false);
  SetVisible(false);
  SetClientSize(212, 193);
  RadioGroup.SetBounds(16, 16, 80, 145);
  RadioGroup.SetItems({"Com1", "Com2", "Com3", "Com4", "PCU40"});
  OkButton.SetBounds(120, 90, 75, 25);
  OkButton.SetModalResult(gui::mrOk);
  OkButton.SetDefault(true);
  CancelButton.SetBounds(120, 130, 75, 25);
  CancelButton.SetModalResult(gui::mrCancel);
  CancelButton.SetCancel(true);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnActivate = [this](gui::Component*) { RadioGroup.SetItemIndex(PortDialogItemIndex()); };
  OnHide = [](gui::Component*) { MainForm->EnableMainCommands(); };
  LinkTimer.OnTimer = [this](gui::Component*) {
    vkt_link::ComDlcTick();
    WatchForReply();
  };
  LinkPollTimer.OnTimer = [this](gui::Component*) {
    // The poll may post events, so they are delivered and pumped in the same tick instead of
    // waiting for the message loop. WatchForReply comes last because the pump may have changed
    // ReplyState.
    vkt_link::ComDlcPoll();
    gui::DeliverPostedMessages();
    PumpReplyNow();
    WatchForReply();
  };
}

// The form owns the notifier, and its type is complete only in this file, so the delete has to
// stand here.
TComForm::~TComForm() { delete notifier_; }

vkt_link::ComDlcNotifier& TComForm::Notifier() { return *notifier_; }

void TComForm::ComInit() {
  // The qualifier is needed: a plain ComInit would find the member, which takes no arguments.
  pareditor::ComInit(notifier_, MainForm);
  LinkTimer.SetEnabled(true);
}

void TComForm::WatchForReply() {
  // Only a transfer that waits for the instrument is worth the looks between
  // ticks; an idle program wakes every 100 ms only.
  const bool waiting = ReplyState != 0;
  // Set on a change only, so a running timer is left alone. When ReplyState leaves 0, the next
  // LinkTimer tick, at most about 100 ms later, starts the 10-ms looks.
  if (LinkPollTimer.Enabled() != waiting) LinkPollTimer.SetEnabled(waiting);
}

void TComForm::FormShow() {
  MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  SetCaption(GetLangText(kCaption));
  RadioGroup.SetCaption(GetLangText(kSelect));
  OkButton.SetCaption(GetLangText(kOk));
  CancelButton.SetCaption(GetLangText(kCancel));
  CenterOver(*MainForm, 0, 20);
}

void ComSetupDialog() {
  for (;;) {
    ComForm->RadioGroup.SetItemIndex(PortDialogItemIndex());
    if (ComForm->ShowModal() != gui::mrOk) return;
    // A result of 0 goes round again, with the selection read afresh from PortDialogItemIndex.
    if (ApplyPortDialogChoice(ComForm->RadioGroup.ItemIndex())) return;
  }
}

}  // namespace pareditor
