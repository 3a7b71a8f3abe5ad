/*
 * Checks for a screen of at least 1024 x 768 and offers to switch the display mode if it is
 * smaller. CheckScreenResolution runs first and sets resolutionOk_, records the start mode or
 * terminates the program. EnsureResolution then relies on resolutionOk_ and on the array behind
 * common::DisplaySettings, where the chosen mode is kept. One dialog serves all three messages, so
 * SetDisplayMessage must run before each ShowModal.
 */
#include "transfer/forms/display_form.h"

#include <vector>

#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/language_charset.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/shell/countdowns.h"

namespace transfer {
namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kErrorCaption{"Error !", "Fehler !", "Ошибка !"};
const MultiLangText kWarningCaption{"Warning !", "Warnung !", "Внимание !"};
const MultiLangText kClose{"Close", "Schließen", "Закрыть"};
const MultiLangText kOk{"Ok"};
const MultiLangText kCancel{"Cancel", "Abbrechen", "Отмена"};
const MultiLangText kProgramError{"Program error !", "Programmfehler !", "Ошибка в программе !"};
const MultiLangText kContactMaker{"Please contact the manufacturer !", "Bitte wenden Sie sich an den Hersteller !",
                                  "Пожалуйста обратитесь к производителю !"};
const MultiLangText kProgramAborted{"Program aborted !", "Programm abgebrochen !", "Программа прервана !"};
const MultiLangText kResolutionNeeded{"The screen resolution must be set to at least 1024 x 768 !",
                                      "Die Bildschirmauflösung muss mindestens 1024 x 768 betragen !",
                                      "Разрешение экрана должно быть не менее 1024 x 768 !"};
const MultiLangText kPressOk{"Press Ok to change the resolution, or", "Drücken Sie Ok, um die Auflösung zu ändern, oder",
                             "Нажмите Ok, чтобы изменить разрешение, или"};
const MultiLangText kPressCancel{
    "press Cancel to close the program and change the resolution manually !",
    "Abbrechen, um das Programm zu beenden und die Auflösung selbst zu ändern !",
    "нажмите Отмена, чтобы закрыть программу и изменить разрешение вручную !"};
const MultiLangText kFlicker{"(The screen may flicker or can be blank for some seconds.)",
                             "(Der Bildschirm kann einige Sekunden flackern oder dunkel sein.)",
                             "(Экран может мерцать или быть тёмным несколько секунд.)"};
const MultiLangText kDontShow{"Don't show me this again", "Nicht mehr anzeigen", "Больше не показывать"};
const MultiLangText kChangeFailed{"Resolution change failed !", "Änderung der Auflösung fehlgeschlagen !",
                                  "Не удалось изменить разрешение !"};
const MultiLangText kTryManually{"Please try to change the resolution manually or",
                                 "Bitte ändern Sie die Auflösung selbst oder",
                                 "Пожалуйста измените разрешение вручную или"};
const MultiLangText kAskAdministrator{"ask your system administrator !", "fragen Sie Ihren Systemverwalter !",
                                      "обратитесь к системному администратору !"};

constexpr int kMinWidth = 1024;
constexpr int kMinHeight = 768;

// Width and height come from the screen itself; depth and frequency come from the first listed
// mode, and only if its size agrees. With a screen of 800 x 600 and a first entry of 1024 x 768
// both stay 0, and CheckScreenResolution compares the mode in that state.
gui::DisplayMode CurrentMode() {
  gui::DisplayMode mode{gui::ScreenWidth(), gui::ScreenHeight(), 0, 0};
  const std::vector<gui::DisplayMode> modes = gui::DisplayModes();
  if (!modes.empty() && modes[0].Width == mode.Width && modes[0].Height == mode.Height) {
    mode.BitsPerPixel = modes[0].BitsPerPixel;
    mode.Frequency = modes[0].Frequency;
  }
  return mode;
}

void Terminate() {
  if (gui::Application* app = gui::Application::Instance()) app->Terminate();
}

}  // namespace

TDisplayForm::TDisplayForm() {
  SetBorderStyle(gui::BorderStyle::Dialog);
  SetBorderIcons(false, false, false);
  SetBounds(0, 0, 640, 480);
  for (gui::StaticText* text : {&StaticText1, &StaticText2, &StaticText3, &StaticText4}) {
    text->SetAutoSize(false);
    text->SetAlignment(gui::Alignment::Center);
  }
  StaticText1.SetBounds(20, 80, 590, 24);
  StaticText2.SetBounds(20, 130, 590, 24);
  StaticText3.SetBounds(20, 160, 590, 24);
  StaticText4.SetBounds(20, 220, 590, 24);
  CheckBox.SetBounds(220, 300, 250, 24);
  // The left edge of both buttons depends on the message, so SetDisplayMessage sets it.
  Button1.SetBounds(0, 380, 100, 30);
  Button1.SetModalResult(gui::mrOk);
  Button1.SetDefault(true);
  Button2.SetBounds(0, 380, 100, 30);
  Button2.SetModalResult(gui::mrCancel);
  Button2.SetCancel(true);
}

// Both limits must hold: 1280 x 720 is too small by its height. A small screen found in the mode
// list is no failure yet; its mode is recorded for RestoreDisplayMode and the question is left to
// EnsureResolution. Only a mode missing from the list leads to message 1 and termination.
void TDisplayForm::CheckScreenResolution() {
  const gui::DisplayMode current = CurrentMode();
  if (current.Width >= kMinWidth && current.Height >= kMinHeight) {
    resolutionOk_ = true;
    return;
  }
  for (const gui::DisplayMode& mode : gui::DisplayModes()) {
    if (mode == current) {
      startMode_ = mode;
      startModeRecorded_ = true;
      return;
    }
  }
  // The countdown is stopped first, as the modal message can stay open for any length of time.
  SplashCountdown.Disarm();
  if (OpenForm) OpenForm->Hide();
  SetDisplayMessage(1);
  ShowModal();
  Terminate();
}

// The question is skipped when ds[0] is 1, the stored tick of the check box, or when the screen
// was large enough; the stored mode is still looked up in both cases. The returns after Terminate
// keep a refused or failed change from reaching that last loop.
void TDisplayForm::EnsureResolution() {
  uint32_t* ds = common::DisplaySettings;
  if (ds[0] != 1 && !resolutionOk_) {
    SetDisplayMessage(2);
    if (ShowModal() != gui::mrOk) {
      Terminate();
      return;
    }
    if (CheckBox.Checked()) ds[0] = 1;
    bool accepted = false;
    const std::vector<gui::DisplayMode> modes = gui::DisplayModes();
    // The loop goes on after a success, so the last accepted 1024 x 768 entry is the one stored:
    // if entries 3 and 7 are accepted, ds[5] ends as 7. The frequency goes to ds[3] and the depth
    // to ds[4], as the comparison below expects.
    for (size_t i = 0; i < modes.size(); ++i) {
      const gui::DisplayMode& m = modes[i];
      if (m.Width != kMinWidth || m.Height != kMinHeight || !gui::ChangeDisplayMode(m, true)) continue;
      ds[5] = static_cast<uint32_t>(i);
      ds[1] = static_cast<uint32_t>(m.Width);
      ds[2] = static_cast<uint32_t>(m.Height);
      ds[4] = static_cast<uint32_t>(m.BitsPerPixel);
      ds[3] = static_cast<uint32_t>(m.Frequency);
      accepted = true;
    }
    if (!accepted) {
      RestoreDisplayMode();
      SetDisplayMessage(3);
      ShowModal();
      Terminate();
      return;
    }
  }
  // All four stored values must match one listed mode; otherwise the screen stays as it is.
  // modeChanged_ takes the result of the call, so a failed switch is not undone later.
  for (const gui::DisplayMode& m : gui::DisplayModes()) {
    if (static_cast<uint32_t>(m.Width) == ds[1] && static_cast<uint32_t>(m.Height) == ds[2] &&
        static_cast<uint32_t>(m.BitsPerPixel) == ds[4] && static_cast<uint32_t>(m.Frequency) == ds[3]) {
      modeChanged_ = gui::ChangeDisplayMode(m, false);
      break;
    }
  }
}

void TDisplayForm::RestoreDisplayMode() {
  // Clearing modeChanged_ makes a repeated call do nothing.
  if (startModeRecorded_ && modeChanged_) gui::ChangeDisplayMode(startMode_, false);
  modeChanged_ = false;
}

void TDisplayForm::SetDisplayMessage(int message) {
  if (OpenForm) OpenForm->Hide();
  SetCharset(gui::LanguageCharset());
  // Values other than 2 and 3 keep the program error lines; only 2 gets the second button, the
  // check box and the normal text colour.
  const bool question = message == 2;
  const MultiLangText* lines[3] = {&kProgramError, &kContactMaker, &kProgramAborted};
  if (message == 2) {
    lines[0] = &kResolutionNeeded;
    lines[1] = &kPressOk;
    lines[2] = &kPressCancel;
  } else if (message == 3) {
    lines[0] = &kChangeFailed;
    lines[1] = &kTryManually;
    lines[2] = &kAskAdministrator;
  }
  SetCaption(GetLangText(question ? kWarningCaption : kErrorCaption));
  gui::StaticText* texts[3] = {&StaticText1, &StaticText2, &StaticText3};
  for (int i = 0; i < 3; ++i) {
    texts[i]->SetCaption(GetLangText(*lines[i]));
    texts[i]->SetFontColor(question ? gui::clWindowText : gui::clRed);
  }
  // With a client width of 640 and buttons 100 wide, the question puts them at 190 and 350, and a
  // lone button sits at 270. Both branches set Button2's visibility, since the form may have shown
  // another kind of message before.
  const int centre = ClientWidth() / 2;
  if (question) {
    Button1.SetCaption(GetLangText(kOk));
    Button1.SetLeft(centre - 80 - Button1.Width() / 2);
    Button2.SetCaption(GetLangText(kCancel));
    Button2.SetLeft(centre + 80 - Button2.Width() / 2);
    Button2.Show();
    StaticText4.SetCaption(GetLangText(kFlicker));
    CheckBox.SetCaption(GetLangText(kDontShow));
  } else {
    Button1.SetCaption(GetLangText(kClose));
    Button1.SetLeft(centre - Button1.Width() / 2);
    Button2.Hide();
  }
  StaticText4.SetVisible(question);
  CheckBox.SetVisible(question);
  CenterOnScreen();
}

}  // namespace transfer
