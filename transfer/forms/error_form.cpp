#include "transfer/forms/error_form.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "gui/message_images.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/empty_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/protocol/transfer_state.h"
#include "transfer/shell/busy_state.h"
#include "transfer/shell/countdowns.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"

namespace transfer {

TErrorForm::TErrorForm() {
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(false, false, false);
  SetFormStyle(gui::FormStyle::StayOnTop);
  SetBounds(0, 0, 300, 140);
  Image.SetBounds(27, 27, 44, 44);
  Image.SetPicture(gui::DrawMessageImage(gui::MessageImage::Error, 44));
  StaticText.SetBounds(86, 43, 200, 20);
  StaticText.SetAutoSize(true);
  OnShow = [](gui::Component*) { MainForm->DisableCommands(); };
  OnHide = [](gui::Component*) { MainForm->UpdateCommands(); };
}

void TErrorForm::ReportError(ErrorCode code) {
  SetCharset(gui::LanguageCharset());
  if (code == kErrorNone) return;
  char message[kErrorMessageSize];
  BuildErrorMessage(code, ComForm && ComForm->UsbBoxChosen(), message, sizeof message);
  if (IsBannerError(code)) {
    ShowBanner(message);
  } else {
    ShowBox(code, message);
  }
}

void TErrorForm::ShowBanner(const char* message) {
  HideCheckForm();
  HideWaitForm();
  SetCaption(ErrorCaption());
  StaticText.SetCaption(message);
  const int height = Height();
  SetBounds(MainForm->Left() + 10, MainForm->Top() + MainForm->Height() - height - 40, StaticText.Width() + 110,
            height);
  Show();
  BannerCountdown.Arm();
  MainForm->SetPortPanelColor(1);
  // The failed get is abandoned: the slot it had reserved is free again,
  // unless the record belongs to the TDR comparison.
  if (!TdrComparisonPending() && TransferMode == kTransferGet) FreeNewSlotForFamily();
  // A link error or a time-out gives up the running transfer: nothing queued
  // for it may still go out, and a late reply must not carry it on.
  if (PendingCommand != 0 || TransferMode != kTransferNone) {
    AbandonTransfer();
  } else {
    ComFlush();
  }
}

void TErrorForm::ShowBox(ErrorCode code, const char* message) {
  MBoxForm->SetFormA(MBoxKind::Error, MBoxButtons::Ok, message, ErrorCaption());
  MBoxForm->ShowModal();
  // A report goes on after its box (or stops at once): the command that
  // runs it returns to idle and takes the curtain down when it ends.
  if (ReportRunning == 1) return;
  MainForm->SetBusyState(kBusyStateIdle);
  if (TdrComparisonPending()) CallService(Services.RestoreCurrentRecord, 0);
  HideCurtain();
  if (code == kErrorUsbBoxDisconnected) {
    common::PortChoice = 0;
    MainForm->SetBusyState(kBusyStateIdle);
  }
}

void ReportError(ErrorCode code) {
  if (ErrorForm) ErrorForm->ReportError(code);
}

}  // namespace transfer
