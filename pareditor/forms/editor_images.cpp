/*
 * Draws the editor's pictures with canvas calls instead of loading them. The tool images start
 * from Plain, a bitmap filled with one colour, and put their shapes on top. DrawEditorToolImages
 * then adds them in index order, so that the kImage constants find them in the list.
 */
#include "pareditor/forms/editor_images.h"

namespace pareditor {
namespace {

constexpr gui::Color kGreyed = 0xA0A0A0;
// The colour names fit a byte order of blue, green, red: 0x30C8F0 has red 0xF0, green 0xC8 and
// blue 0x30, a yellow.
constexpr gui::Color kFolderYellow = 0x30C8F0;
constexpr gui::Color kDeepBlue = 0x7A3010;

gui::Bitmap Plain(int width, int height, gui::Color color) {
  gui::Bitmap b(width, height);
  gui::Canvas& c = b.GetCanvas();
  c.Brush.Color = color;
  // The pen takes the fill colour too, so no outline shows.
  c.Pen.Color = color;
  c.Rectangle(0, 0, width, height);
  return b;
}

// A disc beside an open folder: a set loaded from disc.
gui::Bitmap LoadImage(bool greyed) {
  gui::Bitmap b = Plain(28, 24, gui::clBtnFace);
  gui::Canvas& c = b.GetCanvas();
  c.Pen.Color = greyed ? kGreyed : gui::clBlack;
  c.Brush.Color = greyed ? gui::clBtnFace : kFolderYellow;
  c.Polygon({{2, 7}, {9, 7}, {11, 9}, {22, 9}, {22, 21}, {2, 21}});
  c.Brush.Color = greyed ? gui::clBtnFace : gui::clWhite;
  // The front flap is drawn after the back of the folder because it overlaps it.
  c.Polygon({{5, 12}, {26, 12}, {22, 21}, {2, 21}});
  return b;
}

// The instrument with an arrow down into a list: sets read from it.
gui::Bitmap GetImage(bool greyed) {
  gui::Bitmap b = Plain(28, 24, gui::clBtnFace);
  gui::Canvas& c = b.GetCanvas();
  c.Pen.Color = greyed ? kGreyed : gui::clBlack;
  c.Brush.Color = greyed ? gui::clBtnFace : gui::clSilver;
  c.Rectangle(3, 2, 13, 20);
  c.Brush.Color = greyed ? gui::clBtnFace : gui::clLime;
  c.Rectangle(5, 4, 11, 9);
  c.Pen.Color = greyed ? kGreyed : gui::clBlue;
  c.Pen.Width = 2;
  c.MoveTo(15, 11);
  c.LineTo(24, 11);
  // The arrow head is one stroke through the tip of the shaft at (24, 11).
  c.MoveTo(21, 8);
  c.LineTo(24, 11);
  c.LineTo(21, 14);
  return b;
}

}  // namespace

void DrawEditorToolImages(gui::ImageList& list) {
  list.Clear();
  const gui::Bitmap blank = Plain(28, 24, gui::clBtnFace);
  // The position in the list is the image index, so the blanks at 2 to 5 are needed to bring the
  // get images to 6 and 7.
  for (int index = 0; index < 8; ++index) {
    switch (index) {
      case kImageLoad: list.Add(LoadImage(false)); break;
      case kImageLoadGreyed: list.Add(LoadImage(true)); break;
      case kImageGet: list.Add(GetImage(false)); break;
      case kImageGetGreyed: list.Add(GetImage(true)); break;
      default: list.Add(blank); break;
    }
  }
}

gui::Bitmap DrawSplashPicture() {
  gui::Bitmap picture = Plain(633, 457, kDeepBlue);
  gui::Canvas& c = picture.GetCanvas();
  // A row of table cells: the parameter set's limit table.
  c.Pen.Color = 0xB07040;
  // Ten cells 50 wide with gaps of 6: the last starts at 40 + 9 * 56 = 544 and ends at 594, inside
  // the 633 of the picture.
  for (int x = 40; x < 600; x += 56) c.Rectangle(x, 380, x + 50, 410);
  return picture;
}

}  // namespace pareditor
