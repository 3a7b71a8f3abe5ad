/*
 * Draws the tool button pictures in code and appends them to an image list, so that a picture is
 * found only by its position there. DrawToolImages starts each picture from a Blank bitmap and
 * passes its canvas to one of the drawing functions along with a Look. The functions take most of
 * their colours from that Look, so one set of shapes serves both the normal and the disabled
 * picture.
 */
#include "transfer/forms/tool_images.h"

#include <string>

namespace transfer {
namespace {

// The shapes below use fixed pixel coordinates made for this size; changing it does not scale
// them.
constexpr int kW = 28;
constexpr int kH = 24;
constexpr gui::Color kGrey = 0xA0A0A0;

// Outline, body and highlight colours of one picture. The disabled look greys ink and accent alike
// and gives up the white fill for the button face colour.
struct Look {
  gui::Color ink;
  gui::Color fill;
  gui::Color accent;
};

Look EnabledLook(gui::Color accent) { return {gui::clBlack, gui::clWhite, accent}; }
Look DisabledLook() { return {kGrey, gui::clBtnFace, kGrey}; }

gui::Bitmap Blank() {
  gui::Bitmap b(kW, kH);
  gui::Canvas& c = b.GetCanvas();
  c.Brush.Color = gui::clBtnFace;
  c.Pen.Color = gui::clBtnFace;
  c.Rectangle(0, 0, kW, kH);
  return b;
}

// The instrument (a small box with a screen) and the PC (a monitor) with an
// arrow between them; toPc gives the direction.
void Transfer(gui::Canvas& c, const Look& l, bool toPc) {
  c.Pen.Color = l.ink;
  c.Brush.Color = l.fill;
  c.Rectangle(1, 6, 9, 20);
  c.Brush.Color = l.accent;
  c.Rectangle(3, 8, 7, 12);
  c.Brush.Color = l.fill;
  c.Rectangle(18, 5, 27, 14);
  c.Rectangle(20, 15, 25, 17);
  c.Pen.Color = l.accent;
  c.Pen.Width = 2;
  c.MoveTo(10, 12);
  c.LineTo(17, 12);
  // The head sits on the end of the shaft it points to: to the PC it runs (14, 9), (17, 12), (14,
  // 15), the other way (13, 9), (10, 12), (13, 15).
  const int tip = toPc ? 17 : 10;
  const int back = toPc ? 14 : 13;
  c.MoveTo(back, 9);
  c.LineTo(tip, 12);
  c.LineTo(back, 15);
  c.Pen.Width = 1;
}

void Folder(gui::Canvas& c, const Look& l) {
  c.Pen.Color = l.ink;
  c.Brush.Color = l.accent;
  c.Polygon({{3, 6}, {10, 6}, {12, 8}, {24, 8}, {24, 20}, {3, 20}});
  // Drawn second, so that the front flap covers the lower part of the back.
  c.Brush.Color = l.fill;
  c.Polygon({{6, 11}, {27, 11}, {24, 20}, {3, 20}});
}

void Disk(gui::Canvas& c, const Look& l) {
  c.Pen.Color = l.ink;
  c.Brush.Color = l.accent;
  c.Rectangle(5, 2, 23, 22);
  c.Brush.Color = l.fill;
  c.Rectangle(8, 3, 20, 10);
  c.Rectangle(9, 14, 19, 22);
}

void PrinterPicture(gui::Canvas& c, const Look& l) {
  c.Pen.Color = l.ink;
  c.Brush.Color = l.fill;
  c.Rectangle(8, 2, 20, 10);
  // The order matters: the body covers the lower edge of the upper sheet, and the lower sheet then
  // covers part of the body.
  c.Brush.Color = l.accent;
  c.Rectangle(3, 9, 25, 18);
  c.Brush.Color = l.fill;
  c.Rectangle(8, 15, 20, 22);
}

// A page with the format's name on it.
void Document(gui::Canvas& c, const Look& l, const std::string& name) {
  c.Pen.Color = l.ink;
  c.Brush.Color = l.fill;
  c.Polygon({{5, 1}, {18, 1}, {23, 6}, {23, 23}, {5, 23}});
  c.Brush.Color = l.accent;
  c.Rectangle(2, 12, 26, 21);
  c.Font.Name = "Arial";
  c.Font.Size = 6;
  c.Font.Bold = true;
  c.Font.Color = gui::clWhite;
  // A clear brush lets the accent band show behind the letters; 14 is half of kW, which centres
  // the name.
  c.Brush.Style = gui::BrushStyle::Clear;
  c.TextOut(14 - c.TextWidth(name) / 2, 12, name);
  c.Brush.Style = gui::BrushStyle::Solid;
}

void Note(gui::Canvas& c, const Look& l, bool withText) {
  c.Pen.Color = l.ink;
  c.Brush.Color = withText ? l.accent : l.fill;
  c.Polygon({{4, 2}, {24, 2}, {24, 17}, {14, 17}, {8, 22}, {9, 17}, {4, 17}});
  if (!withText) return;
  c.Pen.Color = gui::clWhite;
  for (int y : {6, 9, 12}) {
    c.MoveTo(7, y);
    c.LineTo(21, y);
  }
}

}  // namespace

void DrawToolImages(gui::ImageList& list) {
  // Emptied first, so that index 0 is the first picture added below even when the list was filled
  // before.
  list.Clear();
  const gui::Color green = gui::clGreen;
  const gui::Color navy = gui::clNavy;
  const gui::Color yellow = 0x40C0F0;
  const gui::Color grey = gui::clGray;
  const gui::Color teal = gui::clTeal;
  const gui::Color red = gui::clRed;
  const gui::Color blue = gui::clBlue;
  auto add = [&](auto draw) {
    gui::Bitmap b = Blank();
    draw(b.GetCanvas());
    list.Add(b);
  };
  // Adds two images, normal then disabled. The three single notes at 10 to 12 shift the parity:
  // normal pictures are even up to 8 and odd from 13. A picture inserted in between moves all
  // later indices.
  auto pair = [&](auto draw, gui::Color accent) {
    add([&](gui::Canvas& c) { draw(c, EnabledLook(accent)); });
    add([&](gui::Canvas& c) { draw(c, DisabledLook()); });
  };
  pair([](gui::Canvas& c, const Look& l) { Transfer(c, l, true); }, green);    // 0, 1 get
  pair([](gui::Canvas& c, const Look& l) { Transfer(c, l, false); }, navy);    // 2, 3 put
  pair([](gui::Canvas& c, const Look& l) { Folder(c, l); }, yellow);          // 4, 5 load
  pair([](gui::Canvas& c, const Look& l) { Disk(c, l); }, navy);              // 6, 7 save
  pair([](gui::Canvas& c, const Look& l) { PrinterPicture(c, l); }, grey);    // 8, 9 print
  add([&](gui::Canvas& c) { Note(c, EnabledLook(teal), false); });            // 10 no comment
  add([&](gui::Canvas& c) { Note(c, EnabledLook(teal), true); });             // 11 comment
  add([&](gui::Canvas& c) { Note(c, DisabledLook(), false); });               // 12 disabled
  pair([](gui::Canvas& c, const Look& l) { Document(c, l, "CSV"); }, green);  // 13, 14
  pair([](gui::Canvas& c, const Look& l) { Document(c, l, "RTF"); }, blue);   // 15, 16
  pair([](gui::Canvas& c, const Look& l) { Document(c, l, "TXT"); }, grey);   // 17, 18
  pair([](gui::Canvas& c, const Look& l) { Document(c, l, "PDF"); }, red);    // 19, 20
}

}  // namespace transfer
