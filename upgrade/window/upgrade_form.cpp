/*
 * Connects the user's clicks, two timers and the serial link driver to the upgrade logic, and
 * serves that logic as its host. A port choice opens a channel whose events come back to this
 * window as WM_USER; Dispatch passes received frames on to HandleUpgradeReply. The logic answers
 * through SendFrame, ReceiveFrame, ShowProgress and ShowBox. UpgradePortId, shared with the rest
 * of the program, names the open channel and is negative when opening failed.
 */
#include "upgrade/window/upgrade_form.h"

#include "gui/dialogs.h"
#include "link/com_dlc.h"
#include "upgrade/upgrade_boxes.h"
#include "upgrade/upgrade_machine.h"
#include "upgrade/upgrade_state.h"
#include "upgrade/window/upgrade_win_main.h"

namespace upgrade {
namespace {

// The line settings the upgrade loader speaks.
constexpr int32_t kBaud = 38400;
constexpr int32_t kDataBits = 8;
constexpr int32_t kStopBits = 1;
constexpr int32_t kRingSize = 4096;
constexpr int32_t kRxTimeoutTicks = 5;
constexpr int32_t kAckTimeoutTicks = 0;

// Button kinds other than YesNo and OkCancel give a plain OK box. A YesNo warning with defaultNo
// becomes MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, so pressing Enter answers No.
unsigned BoxFlags(const UpgradeBox& box) {
  unsigned flags = box.buttons == BoxButtons::YesNo      ? gui::MB_YESNO
                   : box.buttons == BoxButtons::OkCancel ? gui::MB_OKCANCEL
                                                         : gui::MB_OK;
  if (box.icon == BoxIcon::Information) flags |= gui::MB_ICONINFORMATION;
  if (box.icon == BoxIcon::Warning) flags |= gui::MB_ICONWARNING;
  if (box.icon == BoxIcon::Error) flags |= gui::MB_ICONERROR;
  if (box.defaultNo) flags |= gui::MB_DEFBUTTON2;
  return flags;
}

}  // namespace

TUpgradeForm::TUpgradeForm() {
  SetBorderStyle(gui::BorderStyle::Single);
  SetBorderIcons(true, true, false);
  SetBounds(50, 50, 270, 240);
  SetMenu(&MainMenu);
  SetTexts();
  PlaceControls();

  ExitItem.OnClick = [this](gui::Component*) { Close(); };
  EnglishItem.OnClick = [this](gui::Component*) { LanguageCommand(0); };
  GermanItem.OnClick = [this](gui::Component*) { LanguageCommand(1); };
  HowToUseItem.OnClick = [](gui::Component*) { ShowHowToUse(); };
  AboutItem.OnClick = [](gui::Component*) { ShowAboutBox(); };
  // PortCommand changes the check marks itself; choosingPort_ keeps a click raised by that from
  // opening a port again.
  Com1Radio.OnClick = [this](gui::Component*) {
    if (!choosingPort_) PortCommand(1);
  };
  Com2Radio.OnClick = [this](gui::Component*) {
    if (!choosingPort_) PortCommand(2);
  };
  UpgradeButton.OnClick = [this](gui::Component*) { UpgradeCommand(); };
  ReplyTimer.OnTimer = [](gui::Component*) { UpgradeTimerTick(); };
  LinkTimer.OnTimer = [](gui::Component*) { vkt_link::ComDlcTick(); };
  // The window cannot be closed while an upgrade runs.
  OnCloseQuery = [](gui::Component*, bool& canClose) { canClose = !UpgradeBusy(); };
  OnActivate = [this](gui::Component*) {
    if (UpgradeButton.Enabled()) UpgradeButton.SetFocus();
  };
}

TUpgradeForm::~TUpgradeForm() {
  // Unregisters only itself: if another host has been set meanwhile, destroying this form leaves
  // it in place.
  if (CurrentUpgradeHost() == this) SetUpgradeHost(nullptr);
}

void TUpgradeForm::SetTexts() {
  FileMenu.SetCaption(UpgradeString(UpgradeText::FileMenu));
  ExitItem.SetCaption(UpgradeString(UpgradeText::ExitItem));
  LanguageMenu.SetCaption(UpgradeString(UpgradeText::LanguageMenu));
  EnglishItem.SetCaption(UpgradeString(UpgradeText::EnglishItem));
  GermanItem.SetCaption(UpgradeString(UpgradeText::GermanItem));
  // The check marks are set once per form, because a language change closes this form and a new
  // one is built.
  EnglishItem.SetChecked(UpgradeLanguage == 0);
  GermanItem.SetChecked(UpgradeLanguage == 1);
  HelpMenu.SetCaption(UpgradeString(UpgradeText::HelpMenu));
  HowToUseItem.SetCaption(UpgradeString(UpgradeText::HowToUseItem));
  AboutItem.SetCaption(UpgradeString(UpgradeText::AboutItem));
  PortGroup.SetCaption(UpgradeString(UpgradeText::PortGroup));
  Com1Radio.SetCaption(UpgradeString(UpgradeText::Com1Radio));
  Com2Radio.SetCaption(UpgradeString(UpgradeText::Com2Radio));
  UpgradeButton.SetCaption(UpgradeString(UpgradeText::UpgradeButton));
}

void TUpgradeForm::PlaceControls() {
  for (gui::Label* label : {&VersionLabel, &StatusLabel, &PercentLabel}) {
    label->SetAutoSize(false);
    label->SetAlignment(gui::Alignment::Center);
  }
  VersionLabel.SetBounds(5, 10, 250, 20);
  PortGroup.SetBounds(10, 40, 70, 75);
  Com1Radio.SetBounds(5, 20, 60, 20);
  Com2Radio.SetBounds(5, 45, 60, 20);
  UpgradeButton.SetBounds(88, 50, 170, 24);
  // Stays disabled until UpdateUpgradeControls asks UpgradeCommandEnabled.
  UpgradeButton.SetEnabled(false);
  StatusLabel.SetBounds(5, 125, 250, 20);
  Progress.SetBounds(10, 150, 244, 20);
  Progress.SetVisible(false);
  PercentLabel.SetBounds(10, 172, 244, 20);
  PercentLabel.SetVisible(false);
  // The window grows to hold the percentage below the bar whole.
  const int bottom = PercentLabel.Top() + PercentLabel.Height() + 5;
  // With the bounds above, bottom is 172 + 20 + 5 = 197. A lower client area grows to that height
  // and keeps its width; a higher one is left alone.
  if (ClientHeight() < bottom) SetClientSize(ClientWidth(), bottom);
}

// Both radios are cleared first and one is checked only after its port has opened, so a failure
// leaves neither checked. The old channel is closed before the new one is opened, which also lets
// the same port be chosen again.
void TUpgradeForm::PortCommand(int port) {
  choosingPort_ = true;
  Com1Radio.SetChecked(false);
  Com2Radio.SetChecked(false);
  vkt_link::ComDlcClose(UpgradePortId);
  // The form and WM_USER passed here are what the driver's notifier uses to address its events to
  // Dispatch.
  UpgradePortId = vkt_link::ComDlcOpen(port, kBaud, kDataBits, kStopBits, vkt_link::kParityNone, kDataFrameSize,
                                       kDataFrameSize, kRingSize, kRingSize, kRxTimeoutTicks, kAckTimeoutTicks, this,
                                       gui::WM_USER, nullptr);
  if (UpgradePortId >= 0) (port == 1 ? Com1Radio : Com2Radio).SetChecked(true);
  choosingPort_ = false;
  UpdateUpgradeControls();
  // The message comes last, when the guard is released and the controls already show that no port
  // is open.
  if (UpgradePortId < 0) ShowCannotInitComMessage(port);
}

void TUpgradeForm::UpgradeCommand() {
  if (ConfirmUpgradeInstructions()) StartUpgradeRun();
}

// Choosing the current language does nothing. Otherwise both globals are set before Close, since
// they outlive the form and the window loop reads them afterwards.
void TUpgradeForm::LanguageCommand(int language) {
  if (language == UpgradeLanguage) return;
  LanguageChanged = true;
  UpgradeLanguage = language;
  Close();
}

// Derives the state of the menus, radios and progress controls from UpgradeBusy, so call it after
// anything that starts or ends a run or changes the port.
void TUpgradeForm::UpdateUpgradeControls() {
  const bool busy = UpgradeBusy();
  FileMenu.SetEnabled(!busy);
  LanguageMenu.SetEnabled(!busy);
  HelpMenu.SetEnabled(!busy);
  Com1Radio.SetEnabled(!busy);
  Com2Radio.SetEnabled(!busy);
  UpgradeButton.SetEnabled(UpgradeCommandEnabled());
  StatusLabel.SetCaption(busy ? UpgradeString(UpgradeText::InProgressStatus) : "");
  Progress.SetVisible(busy);
  PercentLabel.SetVisible(busy);
  MainMenu.Refresh();
}

void TUpgradeForm::Dispatch(const gui::Message& message) {
  if (message.Msg == gui::WM_USER) {
    // The events are bit flags, so a received frame is recognised even when other bits are set.
    // WM_USER messages without that bit are dropped and do not reach the base class.
    if (static_cast<vkt_link::ComDlcEvents>(message.LParam) & vkt_link::kEventFrameReceived) HandleUpgradeReply();
    return;
  }
  gui::Form::Dispatch(message);
}

int32_t TUpgradeForm::SendFrame(const uint8_t* data, int32_t length) {
  return vkt_link::ComDlcSend(UpgradePortId, data, length);
}

int32_t TUpgradeForm::ReceiveFrame(uint8_t* buffer) { return vkt_link::ComDlcReceive(UpgradePortId, buffer); }

void TUpgradeForm::ShowProgress(uint32_t position, uint32_t total, const char* percent) {
  // The range goes first because SetPosition clamps to the current maximum: with the old maximum
  // of 100, position 150 of 400 would be cut to 100.
  Progress.SetRange(static_cast<int>(total));
  Progress.SetPosition(static_cast<int>(position));
  PercentLabel.SetCaption(percent);
}

bool TUpgradeForm::ShowBox(const UpgradeBox& box) {
  int answer = gui::MessageBox(box.text, UpgradeString(box.caption), BoxFlags(box));
  // No, Cancel and a box closed without an answer count as refusal.
  return answer == gui::IDOK || answer == gui::IDYES;
}

}  // namespace upgrade
