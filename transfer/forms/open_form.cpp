/*
 * Builds the splash window from drawing code and labels, and does its start-up work in the
 * constructor. MainForm and DisplayForm must already exist, since the constructor uses both.
 */
#include "transfer/forms/open_form.h"

#include <string>

#include "transfer/forms/about_form.h"
#include "transfer/forms/display_form.h"
#include "transfer/forms/main_form.h"
#include "transfer/forms/startup.h"
#include "transfer/forms/startup_forms.h"
#include "transfer/shell/countdowns.h"

namespace transfer {
namespace {

constexpr gui::Color kSplashBlue = 0x8B3A1E;  // a deep blue, 0x00BBGGRR

gui::Bitmap DrawSplashPicture() {
  gui::Bitmap picture(640, 480);
  gui::Canvas& c = picture.GetCanvas();
  c.Brush.Color = kSplashBlue;
  c.Pen.Color = kSplashBlue;
  c.Rectangle(0, 0, 640, 480);
  // A stylised copper pair across the picture.
  c.Pen.Width = 6;
  for (int wire = 0; wire < 2; ++wire) {
    c.Pen.Color = wire == 0 ? 0x3373B8 : 0x5A9AD8;
    std::vector<gui::Point> points;
    for (int x = 0; x <= 640; x += 20) {
      // Neighbouring points alternate between y = 46 and y = 74. Adding wire shifts the second
      // line by one step, so it is up where the first is down and the two cross between points.
      const int phase = (x / 20 + wire) % 2;
      points.push_back({x, 60 + (phase ? 14 : -14)});
    }
    c.Polyline(points);
  }
  return picture;
}

void SplashLabel(gui::Label& label, const std::string& text, int top, int size) {
  gui::Font font = label.GetFont();
  font.Name = "Arial";
  font.Bold = true;
  font.Size = size;
  font.Color = gui::clWhite;
  label.SetFont(font);
  label.SetAutoSize(false);
  label.SetAlignment(gui::Alignment::Center);
  label.SetTransparent(true);
  label.SetCaption(text);
  // The box is 8 + 624 + 8 = 640 wide, the full picture, so the text is centred. Size 36 at top
  // 150 ends at 222, above the next label at 250.
  label.SetBounds(8, top, 624, size * 2);
}

}  // namespace

TOpenForm::TOpenForm() {
  // Keeps ticks from running the countdowns until the window is shown and its own countdown is
  // armed.
  MainForm->DateTimeTimer.SetEnabled(false);
  SetBorderStyle(gui::BorderStyle::None);
  SetBorderIcons(false, false, false);
  SetBounds(0, 0, 640, 480);
  CenterOnScreen();
  OpenImage.SetBounds(0, 0, 640, 480);
  OpenImage.SetCenter(true);
  OpenImage.SetPicture(DrawSplashPicture());
  SplashLabel(ProgramNameLabel1, "VKT2+", 150, 36);
  SplashLabel(ProgramNameLabel2, "Transfer Program", 250, 24);
  SplashLabel(VersionLabel, std::string("Ver ") + kProgramVersion, 310, 14);
  SplashLabel(MakerLabel1, kMakerInfo.Lines[0], 410, 10);
  SplashLabel(MakerLabel2, kMakerInfo.Lines[2], 440, 10);
  Show();
  SplashCountdown.Arm();
  MainForm->DateTimeTimer.SetEnabled(true);
  DisplayForm->CheckScreenResolution();
  CheckPrinterPresent();
}

}  // namespace transfer
