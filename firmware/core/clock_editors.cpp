#include "firmware/core/clock_editors.h"

#include <algorithm>

#include "firmware/core/clock.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/settings_page.h"

namespace firmware {

namespace {

constexpr int kDigitCell = 7;  // pixels per digit of the clock fields
constexpr std::int32_t kYearOffset = 42;
constexpr std::int32_t kMonthOffset = 21;
constexpr std::int32_t kMinuteOffset = 19;
constexpr std::int32_t kKeptMinuteOffset = 20;

void DrawNumberAt(std::int32_t x, std::uint8_t y, int digits, std::uint32_t value) {
  SetTextPosition(x, y);
  LcdPrintf("%0*u", digits, value);
}

enum class Step { kSet, kKept, kCancelled };

// One field of an editor: repeats until Enter keeps the field, a full entry
// in first..last sets it, or Esc cancels.
Step EditField(std::uint32_t& field, std::int32_t x, std::uint8_t y, int digits, std::uint32_t first,
               std::uint32_t last, std::int32_t keptX) {
  for (;;) {
    std::uint32_t value = 0;
    const std::uint8_t key = EditDigits(value, x, y, digits);
    if (key == kKeyEsc) return Step::kCancelled;
    if (key == kKeyEnter) {
      DrawNumberAt(keptX, y, digits, field);
      return Step::kKept;
    }
    if (value >= first && value <= last) {
      field = value;
      return Step::kSet;
    }
  }
}

}  // namespace

void DrawClockFields(int reread) {
  if (reread) ReadClock();
  LocateClockFields();
  ClockFields.second = 0;
  // Fine spaces: code 2 is two pixels wide, code 1 one pixel.
  SetTextPosition(ClockDatePosition.x, ClockDatePosition.y);
  LcdPrintf("%02u\x02-\x01%02u\x02-\x01%04u", ClockFields.day, ClockFields.month, ClockFields.year);
  SetTextPosition(ClockTimePosition.x, ClockTimePosition.y);
  LcdPrintf("%02u\x01:\x01%02u", ClockFields.hour, ClockFields.minute);
}

std::uint8_t EditDigits(std::uint32_t& result, std::int32_t x, std::uint8_t y, int n) {
  HighlightBar(x, y, n * kDigitCell);
  SetTextPosition(x, y);
  LcdPrintf("%*s", n, "");
  std::uint32_t value = 0;
  int typed = 0;
  std::uint8_t key = kKeyNone;
  while (typed < n) {
    BlinkCursor(x + typed * kDigitCell, y, kDigitCell - 1, CurrentFont.height - 1, 1);
    key = GetKey();
    CurrentKey = key;
    const std::uint8_t digit = DigitOfKey(key);
    if (digit != 255) {
      value = value * 10 + digit;
      ++typed;
      DrawNumberAt(x, y, typed, value);
    } else if (key == kKeyEnter || key == kKeyEsc) {
      break;
    }
  }
  ClearLayer(kPlane1);
  result = value;
  return key;
}

void EditDate() {
  DrawClockFields(1);
  const std::int32_t x = ClockDatePosition.x;
  const std::uint8_t y = ClockDatePosition.y;
  if (EditField(ClockFields.year, x + kYearOffset, y, 4, 2000, 2099, x + kYearOffset) == Step::kCancelled ||
      EditField(ClockFields.month, x + kMonthOffset, y, 2, 1, 12, x + kMonthOffset) == Step::kCancelled) {
    DrawClockFields(1);
    return;
  }
  // A day kept from a longer month would roll over into the next month
  // (31 February is 3 March), so it becomes the new month's last day.
  const std::uint32_t monthLength = MonthLength(ClockFields.month, ClockFields.year);
  ClockFields.day = std::min(ClockFields.day, monthLength);
  if (EditField(ClockFields.day, x, y, 2, 1, monthLength, x) != Step::kCancelled) SetClock();
  DrawClockFields(1);
}

void EditTime() {
  DrawClockFields(1);
  const std::int32_t x = ClockTimePosition.x;
  const std::uint8_t y = ClockTimePosition.y;
  if (EditField(ClockFields.hour, x, y, 2, 0, 23, x) != Step::kCancelled &&
      EditField(ClockFields.minute, x + kMinuteOffset, y, 2, 0, 59, x + kKeptMinuteOffset) != Step::kCancelled) {
    SetClock();
  }
  DrawClockFields(1);
}

}  // namespace firmware
