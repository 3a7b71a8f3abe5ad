/*
 * Shows and hides the two banners and ties each to its own countdown. A show function sets
 * TimedFlag and then shows the form, whose OnShow handler sizes and places it and arms the
 * countdown from the flag; OnHide disarms it. The functions also switch the cursor, and those of
 * the check banner the busy state, before pending messages are processed.
 */
#include "transfer/forms/waiting_banners.h"

#include "gui/language_charset.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/shell/busy_state.h"

namespace transfer {
namespace {

const common::MultiLangText kPleaseWait{"Please wait ...", "Bitte warten ...", "Пожалуйста подождите ..."};
const common::MultiLangText kCheckingText{"Checking ...", "Prüfung ...", "Проверка ..."};

void ProcessPendingMessages() {
  if (gui::Application* app = gui::Application::Instance()) app->ProcessMessages();
}

}  // namespace

// Text and countdown are kept as references, so both must outlive the form.
TBannerForm::TBannerForm(const common::MultiLangText& text, Countdown& countdown)
    : text_(text), countdown_(countdown) {
  SetBorderStyle(gui::BorderStyle::None);
  SetFormStyle(gui::FormStyle::StayOnTop);
  SetBounds(0, 0, 300, 60);
  gui::Font font = Label.GetFont();
  font.Size = 24;
  font.Color = gui::clRed;
  Label.SetFont(font);
  Label.SetAutoSize(true);
  Label.SetLeft(20);
  Label.SetTop(10);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [this](gui::Component*) { countdown_.Disarm(); };
}

void TBannerForm::FormShow() {
  SetCharset(gui::LanguageCharset());
  // The caption is set before measuring because the label sizes itself to it. The extra 40 and 20
  // repeat the label's left and top margins on the opposite sides.
  Label.SetCaption(common::GetLangText(text_));
  const int width = Label.Width() + 40;
  const int height = Label.Height() + 20;
  if (MainForm) {
    SetBounds(MainForm->Left() + (MainForm->Width() - width) / 2,
              MainForm->Top() + (MainForm->Height() - height) / 2 + 20, width, height);
  } else {
    SetBounds(Left(), Top(), width, height);
  }
  // Each appearance counts from zero; an untimed one leaves the countdown unarmed.
  countdown_.Ticks = 0;
  countdown_.Armed = TimedFlag;
}

TPWaitForm::TPWaitForm() : TBannerForm(kPleaseWait, WaitCountdown) {}
TCheckForm::TCheckForm() : TBannerForm(kCheckingText, CheckCountdown) {}

namespace {

// A show while the banner is up changes only the flag: the countdown of
// the first show goes on, so a time-out covers the whole operation.
void ShowBanner(TBannerForm& banner, uint32_t timed) {
  // Set before Show, since FormShow reads it.
  banner.TimedFlag = timed;
  banner.Show();
  gui::SetCursor(gui::Cursor::HourGlass);
}

}  // namespace

void ShowWaitForm() {
  ShowBanner(*PWaitForm, 0);
  ProcessPendingMessages();
}

void ShowWaitFormTimed() {
  ShowBanner(*PWaitForm, 1);
  ProcessPendingMessages();
}

void StopWaitTimeout() { PWaitForm->TimedFlag = 0; }

void HideWaitForm() {
  PWaitForm->TimedFlag = 0;
  PWaitForm->Hide();
  gui::SetCursor(gui::Cursor::Default);
  ProcessPendingMessages();
}

void ShowCheckForm() {
  ShowBanner(*CheckForm, 1);
  MainForm->SetBusyState(kBusyChecking);
  ProcessPendingMessages();
}

void HideCheckForm() {
  CheckForm->TimedFlag = 0;
  CheckForm->Hide();
  gui::SetCursor(gui::Cursor::Default);
  MainForm->SetBusyState(kBusyStateIdle);
  ProcessPendingMessages();
}

}  // namespace transfer
