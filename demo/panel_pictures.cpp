/*
 * Paints the panel background and the button pictures in memory and hands them back by value;
 * nothing is kept between calls, so they can come in any order. A key's index is first turned into
 * a symbol, a text and a face colour, then the body and edges are painted, and the symbol goes on
 * top last. The canvas keeps its pen, brush and font from one drawing call to the next, so a step
 * must set what it needs before it draws.
 */
#include "demo/panel_pictures.h"

#include <string>
#include <vector>

#include "firmware/core/lcd_model.h"
#include "gui/canvas.h"

namespace demo {

// Indexed by key in the same order as FaceOf, so both must change together. A list that is too
// short still compiles and leaves null pointers at its end.
const char* const kPanelKeyNames[firmware::kPanelKeyCount] = {
    "Power",   "F1",      "F2",      "F3",      "F4",      "F5",            "F6",
    "Contrast", "Backlight", "Help", "Digit 1", "Digit 2", "Digit 3",       "Digit 4",
    "Digit 5", "Digit 6", "Digit 7", "Digit 8", "Digit 9", "Digit 0",       "Up",
    "Minus / point", "Left", "Enter", "Right", "Esc",     "Down",          "Start/Stop",
};

namespace {

constexpr int kKeySize = 36;
// The low byte is red and the high one blue: 0x504840 is red 0x40, green 0x48, blue 0x50.
constexpr gui::Color kPanelColour = 0x504840;   // dark slate
constexpr gui::Color kBezelColour = 0x202020;
constexpr gui::Color kLabelColour = 0xE0E0E0;
constexpr gui::Color kKeyFace = 0xD8D8D8;
constexpr gui::Color kKeyFaceDown = 0xB0B0B0;
constexpr gui::Color kPowerFace = 0x3030C0;     // red
constexpr gui::Color kStartFace = 0x30A030;     // green
constexpr gui::Color kSymbol = 0x000000;

enum class Symbol { Text, Power, Contrast, Backlight, Up, Down, Left, Right };

// The text is read only for Symbol::Text and must then have at least one character, because
// DrawSymbol looks at text[1].
struct KeyFace {
  Symbol symbol;
  const char* text;
  gui::Color face;
};

KeyFace FaceOf(firmware::PanelKeyIndex key) {
  static const char* const kSoft[] = {"F1", "F2", "F3", "F4", "F5", "F6"};
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  if (key >= 1 && key <= 6) return {Symbol::Text, kSoft[key - 1], kKeyFace};
  // Key 10 takes kDigits[0], "1", and key 18 takes "9"; the 0 comes after the 9 and has its own
  // case, 19.
  if (key >= 10 && key <= 18) return {Symbol::Text, kDigits[key - 10], kKeyFace};
  switch (key) {
    case 0: return {Symbol::Power, "", kPowerFace};
    case 7: return {Symbol::Contrast, "", kKeyFace};
    case 8: return {Symbol::Backlight, "", kKeyFace};
    case 9: return {Symbol::Text, "?", kKeyFace};
    case 19: return {Symbol::Text, "0", kKeyFace};
    case 20: return {Symbol::Up, "", kKeyFace};
    case 21: return {Symbol::Text, "- .", kKeyFace};
    case 22: return {Symbol::Left, "", kKeyFace};
    case 23: return {Symbol::Text, "Enter", kKeyFace};
    case 24: return {Symbol::Right, "", kKeyFace};
    case 25: return {Symbol::Text, "Esc", kKeyFace};
    case 26: return {Symbol::Down, "", kKeyFace};
    // Key 27 lands here, and so does an index outside the table.
    default: return {Symbol::Text, "S/S", kStartFace};
  }
}

// Takes three quarters of each colour byte on its own, so nothing carries into the neighbouring
// byte: 0x30A030 becomes 0x247824.
gui::Color Darker(gui::Color c) {
  const auto half = [c](int shift) { return ((c >> shift) & 0xFF) * 3 / 4; };
  return half(0) | (half(8) << 8) | (half(16) << 16);
}

void DrawSymbol(gui::Canvas& canvas, const KeyFace& face, int shift) {
  const int c = kKeySize / 2 + shift;  // centre, moved by the press
  canvas.Pen = gui::Pen{kSymbol, 2};
  canvas.Brush = gui::Brush{kSymbol};
  switch (face.symbol) {
    case Symbol::Text: {
      canvas.Brush.Style = gui::BrushStyle::Clear;
      canvas.Font.Name = "Arial";
      // A single character such as "?" gets the large size, while "F1" or "Enter" gets the small
      // one to fit the key. The font must be complete before the text is measured for centring.
      canvas.Font.Size = face.text[1] == '\0' ? 12 : 8;
      canvas.Font.Bold = true;
      canvas.Font.Color = kSymbol;
      const std::string text = face.text;
      canvas.TextOut(c - canvas.TextWidth(text) / 2, c - canvas.TextHeight(text) / 2, text);
      break;
    }
    case Symbol::Power:
      canvas.Pen.Color = 0xFFFFFF;
      canvas.Brush.Style = gui::BrushStyle::Clear;
      canvas.Ellipse(c - 9, c - 8, c + 9, c + 10);
      canvas.MoveTo(c, c - 11);
      canvas.LineTo(c, c + 1);
      break;
    case Symbol::Contrast:
      canvas.Brush.Style = gui::BrushStyle::Clear;
      canvas.Ellipse(c - 9, c - 9, c + 9, c + 9);
      canvas.Brush.Style = gui::BrushStyle::Solid;
      canvas.Polygon({{c, c - 8}, {c + 4, c - 7}, {c + 7, c - 4}, {c + 8, c}, {c + 7, c + 4}, {c + 4, c + 7},
                      {c, c + 8}});
      break;
    case Symbol::Backlight:
      canvas.Ellipse(c - 5, c - 5, c + 5, c + 5);
      for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1},
                                                                    {-1, 1}, {-1, 0}, {-1, -1}}) {
        canvas.MoveTo(c + dx * 8, c + dy * 8);
        canvas.LineTo(c + dx * 12, c + dy * 12);
      }
      break;
    case Symbol::Up: canvas.Polygon({{c, c - 8}, {c + 9, c + 6}, {c - 9, c + 6}}); break;
    case Symbol::Down: canvas.Polygon({{c, c + 8}, {c + 9, c - 6}, {c - 9, c - 6}}); break;
    case Symbol::Left: canvas.Polygon({{c - 8, c}, {c + 6, c - 9}, {c + 6, c + 9}}); break;
    case Symbol::Right: canvas.Polygon({{c + 8, c}, {c - 6, c - 9}, {c - 6, c + 9}}); break;
  }
}

}  // namespace

gui::Bitmap KeyPicture(firmware::PanelKeyIndex key, bool down) {
  const KeyFace face = FaceOf(key);
  gui::Bitmap picture(kKeySize, kKeySize);
  gui::Canvas& canvas = picture.GetCanvas();
  canvas.Pen = gui::Pen{kPanelColour};
  canvas.Brush = gui::Brush{kPanelColour};
  canvas.Rectangle(0, 0, kKeySize, kKeySize);
  // A raised face at rest; pressed, it sinks: darker, lit from below.
  const gui::Color body = down ? (face.face == kKeyFace ? kKeyFaceDown : Darker(face.face)) : face.face;
  canvas.Pen = gui::Pen{0x000000};
  canvas.Brush = gui::Brush{body};
  canvas.Rectangle(1, 1, kKeySize - 1, kKeySize - 1);
  // The left and top edges take this colour, the bottom and right edges the opposite one. Swapping
  // the two for a pressed key is what makes it look sunken.
  canvas.Pen = gui::Pen{down ? Darker(body) : 0xFFFFFF};
  canvas.MoveTo(2, kKeySize - 3);
  canvas.LineTo(2, 2);
  canvas.LineTo(kKeySize - 2, 2);
  canvas.Pen = gui::Pen{down ? 0xFFFFFF : Darker(body)};
  canvas.MoveTo(2, kKeySize - 3);
  canvas.LineTo(kKeySize - 3, kKeySize - 3);
  canvas.LineTo(kKeySize - 3, 1);
  DrawSymbol(canvas, face, down ? 1 : 0);
  return picture;
}

gui::Bitmap FrontPanelPicture() {
  gui::Bitmap picture(kPanelWidth, kPanelHeight);
  gui::Canvas& canvas = picture.GetCanvas();
  canvas.Pen = gui::Pen{kPanelColour};
  canvas.Brush = gui::Brush{kPanelColour};
  canvas.Rectangle(0, 0, kPanelWidth, kPanelHeight);
  // The bezel around the display and the recess of the soft keys below it.
  canvas.Pen = gui::Pen{kBezelColour};
  canvas.Brush = gui::Brush{kBezelColour};
  // Leaves 14 pixels on every side of the 320 by 240 display at (80, 38): 80 - 14 = 66 and 400 +
  // 14 = 414.
  canvas.Rectangle(66, 24, 414, 292);
  canvas.Brush.Style = gui::BrushStyle::Clear;
  canvas.Font.Name = "Arial";
  canvas.Font.Color = kLabelColour;
  canvas.Font.Size = 14;
  canvas.Font.Bold = true;
  canvas.TextOut(14, 24, "VKT2+");
  canvas.Font.Size = 7;
  canvas.Font.Bold = false;
  for (const firmware::LedEntry& led : firmware::kLedEntries) {
    const int width = canvas.TextWidth(led.name);
    // Centres the name under its LED: with an LED 12 wide and a name 30 wide, the text starts at x
    // + 6 - 15, nine pixels to the left of the LED.
    canvas.TextOut(led.x + led.width / 2 - width / 2, led.y + led.height + 4, led.name);
  }
  return picture;
}

}  // namespace demo
