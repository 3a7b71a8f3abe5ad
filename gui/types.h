// Value types shared by the whole layer: colours, geometry, fonts, key and
// message numbers, modal results, all with the class library's numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gui {

// Colours are 0x00BBGGRR, the numbers the programs store and compare.
using Color = uint32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
// The desktop colours, fixed to the classic scheme.
constexpr Color clBtnFace = 0xF0F0F0;
constexpr Color clWindow = 0xFFFFFF;
constexpr Color clWindowText = 0x000000;

struct Point {
  int X = 0;
  int Y = 0;
};

struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// Character sets of a font: the 8-bit texts of a form are shown in the code
// page the set selects (ANSI 1252, Russian 1251).
constexpr int ANSI_CHARSET = 0;
constexpr int RUSSIAN_CHARSET = 204;

struct Font {
  std::string Name = "MS Sans Serif";
  int Size = 8;  // points
  gui::Color Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  int Charset = ANSI_CHARSET;
};

enum class Alignment { LeftJustify, RightJustify, Center };
enum class Align { None, Top, Bottom, Left, Right, Client };

// Modal results of forms, buttons and message boxes.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// Window messages the layer itself knows.
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_DROPFILES = 0x0233;
constexpr unsigned WM_USER = 0x0400;

struct Message {
  unsigned Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
};

// Shift state of key and mouse events.
enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
using ShiftState = unsigned;

// Virtual-key numbers; letters and digits are their upper-case ASCII codes.
constexpr uint16_t VK_BACK = 0x08;
constexpr uint16_t VK_TAB = 0x09;
constexpr uint16_t VK_RETURN = 0x0D;
constexpr uint16_t VK_SHIFT = 0x10;
constexpr uint16_t VK_CONTROL = 0x11;
constexpr uint16_t VK_MENU = 0x12;
constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_SPACE = 0x20;
constexpr uint16_t VK_PRIOR = 0x21;
constexpr uint16_t VK_NEXT = 0x22;
constexpr uint16_t VK_END = 0x23;
constexpr uint16_t VK_HOME = 0x24;
constexpr uint16_t VK_LEFT = 0x25;
constexpr uint16_t VK_UP = 0x26;
constexpr uint16_t VK_RIGHT = 0x27;
constexpr uint16_t VK_DOWN = 0x28;
constexpr uint16_t VK_INSERT = 0x2D;
constexpr uint16_t VK_DELETE = 0x2E;
constexpr uint16_t VK_NUMPAD0 = 0x60;
constexpr uint16_t VK_ADD = 0x6B;
constexpr uint16_t VK_SUBTRACT = 0x6D;
constexpr uint16_t VK_F1 = 0x70;

enum class MouseButton { Left, Right, Middle };

// Mouse cursor shapes: the program-wide setting (SetCursor) and the shape
// over one control (Control::SetMouseCursor).
enum class Cursor { Default, HourGlass, Cross };

class Component;
class Canvas;

using NotifyEvent = std::function<void(Component* sender)>;
using KeyEvent = std::function<void(Component* sender, uint16_t& key, ShiftState shift)>;
using MouseEvent = std::function<void(Component* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component* sender, ShiftState shift, int x, int y)>;
using MouseWheelEvent =
    std::function<void(Component* sender, ShiftState shift, int wheelDelta, Point mouse, bool& handled)>;

// Base of every form, control and component: the sender of events.
class Component {
 public:
  virtual ~Component() = default;
  std::string Name;
  intptr_t Tag = 0;
};

}  // namespace gui
