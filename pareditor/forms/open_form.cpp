/*
 * Shows the splash picture and runs the one-second timer that moves the program on from it. The
 * constructor checks the screen, fills the window, arms the splash countdown and starts the timer.
 * Each tick then serves the splash countdown, the error banner's countdown and the clock in turn.
 * MainForm must exist before the timer first fires.
 */
#include "pareditor/forms/open_form.h"

#include <string>

#include "pareditor/forms/about_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/editor_images.h"
#include "pareditor/forms/error_form.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

constexpr uint32_t kSplashTicks = 3;
constexpr uint32_t kBannerTicks = 3;

// The point size is cut to a whole number: 64 pixels give 48 points, 43 give 32 and 37 give 27.
void SplashLabel(gui::Label& label, const std::string& text, int top, int pixels) {
  gui::Font font = label.GetFont();
  font.Name = "Arial";
  font.Bold = true;
  // The heights are given in pixels; the font takes points at 96 dpi.
  font.Size = pixels * 3 / 4;
  font.Color = gui::clWhite;
  label.SetFont(font);
  label.SetAutoSize(false);
  label.SetAlignment(gui::Alignment::Center);
  label.SetTransparent(true);
  label.SetCaption(text);
  label.SetBounds(8, top, 624, pixels + 8);
}

}  // namespace

TOpenForm::TOpenForm() {
  SetBorderStyle(gui::BorderStyle::None);
  SetBorderIcons(false, false, false);
  SetVisible(false);
  // Terminate does not leave the constructor, so the rest of the window is still set up after a
  // failed check.
  if (!CheckScreenResolution()) {
    if (gui::Application* app = gui::Application::Instance()) app->Terminate();
  }
  SetBounds(0, 0, 640, 480);
  CenterOnScreen();
  OpenImage.SetBounds(0, 0, 633, 457);
  OpenImage.SetPicture(DrawSplashPicture());
  SplashLabel(ProgramNameLabel1, "VKT2+", 150, 64);
  SplashLabel(ProgramNameLabel2, "Parameter Set Editor", 250, 43);
  SplashLabel(VersionLabel, std::string("Ver ") + kProgramVersion, 310, 37);
  Show();
  SplashCountdown.Arm();
  Timer1Sec.OnTimer = [this](gui::Component*) { Timer1SecTimer(); };
  Timer1Sec.SetInterval(1000);
  Timer1Sec.SetEnabled(true);
}

bool TOpenForm::CheckScreenResolution() {
  if (gui::ScreenWidth() >= 800 && gui::ScreenHeight() >= 600) return true;
  ReportError(kErrorScreenTooSmall);
  return false;
}

void TOpenForm::Timer1SecTimer() {
  if (SplashCountdown.Tick(kSplashTicks)) {
    OpenImage.Hide();
    Hide();
    MainForm->Show();
  }
  if (BannerCountdown.Armed == 1) {
    // Read before the banner ends, so that the test below sees the state the banner was shown in.
    const int32_t dialogWasUp = DialogUp;
    if (BannerCountdown.Tick(kBannerTicks)) {
      EndErrorBanner();
      // A failed save goes back to the editor (filled in by the editor's
      // commands) when no dialog covered the window.
      if (dialogWasUp == 0 && Editor.ReturnToEditor) Editor.ReturnToEditor();
    }
  }
  MainForm->ShowClock();
}

}  // namespace pareditor
