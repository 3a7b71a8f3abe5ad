/*
 * Lets the user type a number into a field on the LCD, and draws signed numbers, values with unit
 * prefixes and the bridge's wiring picture. EditFloat runs the entry: ReadNumberKey turns panel
 * keys into characters, EntryBuffer keeps the typed text within the field, and the result is the
 * typed number if it lies in range, otherwise the value passed in. Selection boxes are painted on
 * plane 1, so removing one leaves plane 0 alone. The wire label style is a global that the wiring
 * picture reads each time it is drawn.
 */
#include "firmware/bridge/value_entry.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t WireLabelStyle = 2;
// The 8 marks the style in force: entry 0 for style 1, entry 1 otherwise.
std::uint8_t WireMarkers[2] = {' ', 8};

namespace {

// Box width and cursor position are both counted in these cells, so the entry field relies on
// characters 6 pixels wide.
constexpr std::int32_t kCellWidth = 6;

struct ScaleStep {
  double scale;
  const char* prefix;
};
// Must stay in ascending order, because DrawScaledValue keeps the last scale that is not above the
// value.
constexpr ScaleStep kPrefixScale[] = {{1e-12, "p"}, {1e-9, "n"}, {1e-6, "\x80"}, {1e-3, "m"}, {1.0, ""},
                                      {1e3, "k"},   {1e6, "M"},  {1e9, "G"},     {1e12, "T"}};
// Positions of the 1.0 and 1e3 entries in the table; they have to move with it if a prefix is
// added in front.
constexpr int kUnitStep = 4;
constexpr int kKiloStep = 5;
constexpr int kStepCount = sizeof kPrefixScale / sizeof kPrefixScale[0];

// A character that is not in the unit table gives kNone, which makes DrawScaledValue print with
// the caller's own format.
int UnitIndex(std::uint8_t unit) {
  for (int i = 0; i < unit_char::kCount; ++i)
    if (UnitChars[i] == unit) return i;
  return unit_char::kNone;
}

const char* UnitText(int index) {
  switch (index) {
    case unit_char::kOhm: return "\x82";
    case unit_char::kFarad: return "F";
    case unit_char::kVolt: return "V";
    // Metre and kilometre share the text "m"; the k comes from the prefix table.
    case unit_char::kMetre:
    case unit_char::kKilometre: return "m";
    case unit_char::kPercent: return "%";
    case unit_char::kAmpere: return "A";
    default: return "";
  }
}

// The entry buffer of EditFloat: the sign slot (signed fields) and the
// typed characters.
class EntryBuffer {
 public:
  // The sign gets a cell of its own on top of the width, so a signed field holds as many digits as
  // an unsigned one.
  EntryBuffer(int width, bool isSigned, bool pointAllowed, bool negativeOnly)
      : room_(width + (isSigned ? 1 : 0)), signed_(isSigned), pointAllowed_(pointAllowed), negative_(negativeOnly) {
    Restart();
  }
  void Restart() {
    length_ = 0;
    point_ = false;
    // A field that takes only negative numbers starts with its minus in place.
    if (signed_ && negative_) text_[length_++] = '-';
    text_[length_] = '\0';
  }
  // A preset minus does not count as typed.
  bool Fresh() const { return length_ == (signed_ && negative_ ? 1 : 0); }
  bool Full() const { return length_ >= room_; }
  int Length() const { return length_; }
  const char* Text() const { return text_; }

  // False when the key changed nothing.
  bool Minus() {
    // One key serves as sign and point. In a signed field the first press gives "-" and a second
    // one "-0.", unless the minus was preset.
    if (signed_ && Fresh()) {
      length_ = 0;
      Append('-');
      return true;
    }
    if (!pointAllowed_ || point_) return false;
    const bool nothingTyped = length_ == (signed_ ? 1 : 0);
    // A leading zero needs a second cell; without room for both the key is ignored.
    if (length_ + (nothingTyped ? 2 : 1) > room_) return false;
    if (nothingTyped) Append('0');
    Append('.');
    point_ = true;
    return true;
  }
  bool Digit(char digit) {
    // Typing 5 first in a signed field gives " 5": the blank holds the sign cell so that digits
    // keep their columns.
    if (signed_ && length_ == 0) {
      if (room_ < 2) return false;
      Append(' ');
    }
    if (Full()) return false;
    Append(digit);
    return true;
  }
  bool Delete() {
    if (length_ == 0) return false;
    // Removing the point lets another be typed.
    if (text_[--length_] == '.') point_ = false;
    text_[length_] = '\0';
    // A sign blank left alone is dropped too, so the field counts as fresh again.
    if (signed_ && length_ == 1 && text_[0] == ' ') Restart();
    if (length_ == 0) Restart();
    return true;
  }
  // The typed value; false when no digit was typed.
  bool Value(float& value) const {
    // Adds up digit by digit: "-12.5" gives 12 and 0.5, then the sign makes it -12.5.
    double integer = 0, fraction = 0, scale = 1;
    bool digits = false, afterPoint = false;
    for (int i = 0; i < length_; ++i) {
      const char c = text_[i];
      if (c == '.') {
        afterPoint = true;
      } else if (c >= '0' && c <= '9') {
        digits = true;
        if (afterPoint) {
          scale /= 10;
          fraction += (c - '0') * scale;
        } else {
          integer = integer * 10 + (c - '0');
        }
      }
    }
    if (!digits) return false;
    const double v = integer + fraction;
    value = static_cast<float>(signed_ && text_[0] == '-' ? -v : v);
    return true;
  }

 private:
  // Does not check the room; callers do so first.
  void Append(char c) {
    text_[length_++] = c;
    text_[length_] = '\0';
  }
  char text_[40] = {};
  int length_ = 0;
  int room_;
  bool signed_, pointAllowed_, negative_;
  bool point_ = false;
};

}  // namespace

void InitValueEntry() {
  WireLabelStyle = 2;
  WireMarkers[0] = ' ';
  WireMarkers[1] = 8;
}

// Also leaves the raw key in CurrentKey. Keys without a meaning here come back as '>', which
// EditFloat ignores.
char ReadNumberKey(std::int32_t x, std::int32_t y) {
  BlinkCursor(x, y, 5, CurrentFont.height - 1, 1);
  CurrentKey = GetKey();
  const std::uint8_t key = CurrentKey;
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  switch (key) {
    case kKeyMinus: return '-';
    case kKeyEnter: return 'e';
    case kKeyEsc: return 'c';
    case kKeyLeft:
    case kKeyLeftLong: return '<';
    default: return '>';
  }
}

float EditFloat(float value, std::uint8_t integerDigits, std::uint8_t decimals, std::int32_t x, std::int32_t y,
                float min, float max) {
  // Fields wider than the buffer are cut to it.
  int width = decimals == 0 ? integerDigits : integerDigits + decimals + 1;
  if (width > 30) width = 30;
  const bool isSigned = min < 0.0f;
  const int slots = width + (isSigned ? 1 : 0);
  const std::int32_t boxWidth = slots * kCellWidth + 1;
  ShowSelectionBox(x - 1, y - 2, boxWidth, 13);
  EntryBuffer buffer(width, isSigned, decimals >= 1, max < 0.0f);
  for (;;) {
    // In a full field the cursor stays on the last character instead of leaving the box.
    const int cursorCell = buffer.Full() ? buffer.Length() - 1 : buffer.Length();
    const char key = ReadNumberKey(x + cursorCell * kCellWidth, y);
    const bool fresh = buffer.Fresh();
    if (fresh && (key == 'e' || key == 'c')) {
      ClearSelectionBox(x - 1, y - 2, boxWidth, 13);
      return value;
    }
    if (key == 'c' || key == 'e') {
      ClearSelectionBox(x - 1, y - 2, boxWidth, 13);
      float typed = 0.0f;
      // Both limits are allowed. After Esc or an entry out of range, the code below wipes the
      // field, redraws the old value and returns it, so the caller sees no difference between the
      // two.
      if (key == 'e' && buffer.Value(typed) && typed >= min && typed <= max) return typed;
      char blanks[32];
      std::memset(blanks, ' ', static_cast<std::size_t>(slots));
      blanks[slots] = '\0';
      PrintAt(blanks, x, y);
      DrawNumberField(value, isSigned ? 1 : 0, static_cast<std::uint8_t>(width), decimals, x, y);
      return value;
    }
    bool changed = false;
    if (key == '-')
      changed = buffer.Minus();
    else if (key >= '0' && key <= '9')
      changed = buffer.Digit(key);
    else if (key == '<')
      changed = buffer.Delete();
    if (!changed) continue;
    char shown[40];
    // Padding to the full width blanks the cell of a deleted character.
    common::FormatText(shown, sizeof shown, "%-*s", slots, buffer.Text());
    PrintAt(shown, x, y);
  }
}

void DrawNumberField(float value, std::uint8_t isSigned, std::uint8_t width, std::uint8_t decimals, std::int32_t x,
                     std::int32_t y) {
  SetTextPosition(x, y);
  // The sign is printed apart from the magnitude, so it stays in the first cell however short the
  // number is.
  if (isSigned) PutChar(static_cast<std::uint8_t>(SignCharacter(value)));
  LcdPrintf("%*.*f", width, decimals, std::fabs(static_cast<double>(value)));
}

// Values within 0.00001 of zero get a blank, so a number that rounds to zero carries no sign.
char SignCharacter(float value) {
  if (value < -0.00001f) return '-';
  if (value > 0.00001f) return '+';
  return ' ';
}

void DrawScaledValue(double value, std::int32_t x, std::int32_t y, std::uint8_t width, std::uint8_t decimals,
                     std::uint8_t unit) {
  // The sign is dropped; only the magnitude is shown.
  const double v = std::fabs(value);
  const int unitIndex = UnitIndex(unit);
  const char* unitText = UnitText(unitIndex);
  SetTextPosition(x, y);
  if (v <= 1e-14) {
    LcdPrintf("<0.01%s%s", "p", unitText);
    return;
  }
  if (unitIndex == unit_char::kOhm && v > 2e10 && BridgeResolution == 1) {
    LcdPrintf(">20%s%s", "G", unitText);
    return;
  }
  if (v >= 1e12) {
    LcdPrintf(">999%s%s", "G", unitText);
    return;
  }
  int step = kUnitStep;
  int w = 5, d = 3;
  if (unitIndex == unit_char::kNone) {
    // Without a unit the value is neither scaled nor prefixed.
    w = width;
    d = decimals;
  } else {
    if (unitIndex == unit_char::kKilometre) {
      step = kKiloStep;
    } else {
      step = 0;
      for (int i = 1; i < kStepCount; ++i)
        if (kPrefixScale[i].scale <= v) step = i;
      // 999.96 would round to 1000.0, so it moves on to the next prefix and is shown as 1.000k.
      if (v / kPrefixScale[step].scale > 999.94998168 && step + 1 < kStepCount) ++step;
    }
    const double shown = v / kPrefixScale[step].scale;
    // The limits lie just below 100 and 10, so rounding keeps five characters: 9.9996 becomes
    // 10.00, not 10.000.
    d = shown > 99.994999 ? 1 : shown > 9.9994998 ? 2 : 3;
    // Lengths below one metre get no smaller prefix: 0.25 is shown as 0.250m.
    if (unitIndex == unit_char::kMetre && step < kUnitStep) {
      step = kUnitStep;
      d = 3;
    }
  }
  char number[40];
  common::FormatText(number, sizeof number, "%*.*f", w, d, v / kPrefixScale[step].scale);
  // A rounded number that grew by one digit would end in its point.
  if (w >= 1 && static_cast<int>(std::strlen(number)) >= w && number[w - 1] == '.') number[w - 1] = '\0';
  LcdPrintf("=%s%s%s", number, kPrefixScale[step].prefix, unitText);
}

void DrawBridgeConnection(std::int32_t x, std::int32_t y, std::uint16_t mask, char variant) {
  static constexpr std::int32_t kRows[6] = {0, 12, 27, 48, 63, 75};
  const bool style1 = WireLabelStyle == 1;
  const char* terminals = style1 ? "EDCBAE" : "EABBAE";
  const char* wires = style1 ? " dcba " : "c  ba ";
  for (int k = 0; k < 6; ++k) {
    const std::int32_t row = y + kRows[k];
    // Row 0 is bit 5 and row 5 is bit 0, so mask 0x21 connects the top and bottom rows.
    const bool connected = (mask >> (5 - k)) & 1;
    SetTextPosition(x, row);
    PutChar(connected ? 31 : 30);
    TextX = x + 20;
    PutChar(static_cast<std::uint8_t>(terminals[k]));
    if (!connected) continue;
    // The bottom row, and the top row in style 1, get a short lead without a wire letter.
    if (k == 5 || (k == 0 && style1)) {
      TextX = x - 16;
      PutChar(22);
      PutChar(20);
      PutChar(20);
    } else if (k != 0) {
      TextX = x - 30;
      for (int i = 0; i < 6; ++i) PutChar(20);
      if (wires[k] != ' ') {
        TextX = x - 45;
        PutChar(static_cast<std::uint8_t>(wires[k]));
      }
    }
  }
  if (mask & 0x80) DrawVLine(x - 30, y + 53, 15, 1);
  // Both variants end at y + 53, where the line of bit 0x80 begins; the style decides the row they
  // start from.
  if (mask & 0x40) {
    if (style1)
      DrawVLine(x - 30, y + 32, 21, 1);
    else
      DrawVLine(x - 30, y + 4, 49, 1);
  }
  // A double bar nine pixels wide, centred under the vertical line at x - 30.
  if (mask & 0x100) {
    DrawHLine(x - 34, y + 82, 9, 1);
    DrawHLine(x - 34, y + 83, 9, 1);
    DrawVLine(x - 30, y + 68, 15, 1);
  }
  // Variant '2' sets both marks, 'a' the lower and 'b' the upper.
  if (variant == 'a' || variant == '2') {
    SetTextPosition(x - 20, y + 63);
    PutChar(15);
  }
  if (variant == 'b' || variant == '2') {
    SetTextPosition(x - 20, y + 48);
    PutChar(15);
  }
  PrintAt(style1 ? "L1" : "L2", x - 16, y + 55);
  PrintAt(style1 ? "L2" : "L1", x - 16, y + 19);
}

void SetWireLabelStyle(std::uint8_t style) {
  WireLabelStyle = style;
  WireMarkers[0] = style == 1 ? 8 : ' ';
  WireMarkers[1] = style == 1 ? ' ' : 8;
}

// Plane 0 is selected afterwards, whatever was selected before; a caller drawing on another plane
// has to choose it again.
void ShowSelectionBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  DrawPlane = kPlane1;
  FillBox(x, y, width, height, 1);
  DrawPlane = kPlane0;
}

void ClearSelectionBox(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  DrawPlane = kPlane1;
  FillBox(x, y, width, height, 0);
  DrawPlane = kPlane0;
}

void NoRedraw() {}

}  // namespace firmware
