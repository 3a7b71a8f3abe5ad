/*
 * Shows an error either as a banner over the main window or in the modal message box, as
 * KindOfError decides. Both ways hide the three main buttons first. The banner stays up without
 * blocking, and EndErrorBanner brings the commands back later. The box blocks, and its kind then
 * decides whether the editor opens or the buttons return.
 */
#include "pareditor/forms/error_form.h"

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/message_images.h"
#include "pareditor/forms/banners.h"
#include "pareditor/forms/com_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/open_form.h"
#include "pareditor/shell/param_memory.h"

namespace pareditor {

TErrorForm::TErrorForm() {
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(false, false, false);
  SetFormStyle(gui::FormStyle::StayOnTop);
  SetVisible(false);
  SetClientSize(577, 101);
  Image.SetBounds(27, 27, 44, 44);
  Image.SetPicture(gui::DrawMessageImage(gui::MessageImage::Error, 44));
  StaticText.SetBounds(86, 43, 200, 20);
  StaticText.SetAutoSize(true);
  OnShow = [](gui::Component*) { MainForm->DisableMainCommands(); };
}

void TErrorForm::ReportError(ErrorCode code) {
  SetCharset(LanguageCharset());
  const ErrorKind kind = KindOfError(code);
  // Leaving here keeps a code of this kind from abandoning a transfer.
  if (kind == ErrorKind::Nothing) return;
  // A link error or a banner's time-out ends the transfer under way.
  if (code >= kErrorTransmit && code <= kErrorUsbBoxDisconnected) AbandonTransfer();
  char message[kErrorMessageSize];
  // ComForm can still be null when an early error is reported. The USB box is judged by the
  // dialog's current selection, not by PortChoice.
  BuildErrorMessage(code, ComForm && ComForm->UsbBoxChosen(), message, sizeof message);
  if (kind == ErrorKind::Banner) {
    ShowBanner(message);
  } else {
    ShowBox(code, message);
  }
}

void TErrorForm::ShowBanner(const char* message) {
  SetCaption(ErrorCaption());
  StaticText.SetCaption(message);
  // The caption must be set before this, since the auto-sized text gives the width: a text of 250
  // makes a banner of 360.
  SetBounds(MainForm->Left(), MainForm->Top() + MainForm->Height() - 200, StaticText.Width() + 110, Height());
  MainForm->GetDataButton.Hide();
  MainForm->LoadDiscButton.Hide();
  MainForm->ParEditButton.Hide();
  Show();
  // The countdown belongs to OpenForm, which must therefore exist before a banner is shown.
  OpenForm->BannerCountdown.Arm();
  MainForm->SetPortPanelColor(255);
  HideWaitBanner();
}

void TErrorForm::ShowBox(ErrorCode code, const char* message) {
  MainForm->GetDataButton.Hide();
  MainForm->LoadDiscButton.Hide();
  MainForm->ParEditButton.Hide();
  MBoxForm->SetFormA(kImageError, kButtonsOk, message, ErrorCaption());
  MBoxForm->ShowModal();
  const ErrorKind kind = KindOfError(code);
  if (kind == ErrorKind::BoxEditor) {
    // The editor takes over, so the buttons are not shown again on this path.
    MainForm->ParametereditorClick(nullptr);
    return;
  }
  MainForm->GetDataButton.Show();
  MainForm->LoadDiscButton.Show();
  MainForm->ParEditButton.Show();
  if (kind == ErrorKind::BoxPort) {
    // The port is cleared first because EnableMainCommands reads PortChoice through UpdateCommands
    // and then greys the get commands.
    common::PortChoice = 0;
    MainForm->EnableMainCommands();
  }
}

// The port panel keeps its red colour; a later SetPortPanelColor(0) resets it.
void EndErrorBanner() {
  ErrorForm->Hide();
  MainForm->EnableMainCommands();
}

}  // namespace pareditor
