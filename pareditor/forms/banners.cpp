/*
 * Shows borderless check and wait banners over the main window and ends them with a time-out error
 * if nobody hides them in time. ConnectBanners installs the hooks through which other code shows
 * and hides them. A banner disables the main commands while visible, and its hide handler stops
 * the timer and enables them again.
 */
#include "pareditor/forms/banners.h"

#include <algorithm>

#include "pareditor/forms/editor_forms.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

void Show(TBannerForm* banner) {
  if (!banner) return;
  // Set before Show, because FormShow reads the flag to decide whether the timer runs.
  banner->TimedFlag = 1;
  banner->Show();
}

void Hide(TBannerForm* banner) {
  if (!banner) return;
  banner->TimedFlag = 0;
  banner->Hide();
}

}  // namespace

TBannerForm::TBannerForm(const common::MultiLangText& text, unsigned timeoutMs) : text_(text), timeoutMs_(timeoutMs) {
  SetBorderStyle(gui::BorderStyle::None);
  SetBorderIcons(false, false, false);
  SetFormStyle(gui::FormStyle::StayOnTop);
  SetVisible(false);
  SetClientSize(232, 113);
  gui::Font font = Label.GetFont();
  font.Size = 24;
  font.Color = gui::clRed;
  Label.SetFont(font);
  Label.SetLeft(20);
  Label.SetTop(30);
  Label.SetAlignment(gui::Alignment::Center);
  OnShow = [this](gui::Component*) { FormShow(); };
  OnHide = [this](gui::Component*) {
    Timer.SetEnabled(false);
    MainForm->EnableMainCommands();
  };
  Timer.OnTimer = [this](gui::Component*) { TimerTimer(); };
}

void TBannerForm::FormShow() {
  MainForm->DisableMainCommands();
  SetCharset(LanguageCharset());
  Label.SetCaption(common::GetLangText(text_));
  // Wide enough for the text with its margin on both sides.
  const int width = std::max(common::LangIndex == 1 ? 400 : 240, Label.Width() + 2 * Label.Left());
  SetBounds(MainForm->Left() + (MainForm->Width() - width) / 2,
            MainForm->Top() + (MainForm->Height() - Height()) / 2 + 20, width, Height());
  if (TimedFlag == 1) {
    Timer.SetInterval(timeoutMs_);
    Timer.SetEnabled(true);
  } else {
    Timer.SetEnabled(false);
  }
}

void TBannerForm::TimerTimer() {
  // Stopped first so that the time-out is reported once. Hiding the banner also enables the main
  // commands before the error appears.
  Timer.SetEnabled(false);
  Hide();
  gui::SetCursor(gui::Cursor::Default);
  ReportError(kErrorTimeout);
}

void ConnectBanners() {
  Memory.ShowCheckBanner = [] { Show(CheckForm); };
  Memory.HideCheckBanner = [] { Hide(CheckForm); };
  Memory.ShowWaitBanner = [] {
    // The wait banner replaces the check banner, so the two are not shown together.
    Hide(CheckForm);
    Show(PWaitForm);
    gui::SetCursor(gui::Cursor::HourGlass);
  };
  Memory.HideWaitBanner = [] {
    Hide(PWaitForm);
    gui::SetCursor(gui::Cursor::Default);
  };
  // A new step of a transfer under the wait banner gets the full 10 s.
  Memory.RestartWaitBanner = [] {
    Hide(CheckForm);
    if (!PWaitForm) return;
    // Switching the timer off and on starts its interval afresh while the banner stays visible.
    PWaitForm->Timer.SetEnabled(false);
    PWaitForm->TimedFlag = 1;
    PWaitForm->Timer.SetEnabled(true);
  };
}

}  // namespace pareditor
