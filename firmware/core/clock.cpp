/*
 * Converts between a second count and calendar fields, and moves the count to and from the
 * real-time clock. ClockSeconds and ClockFields are the shared working registers: the drawing
 * functions overwrite both, so edited fields must go through SetClock before anything is drawn
 * with them, and ReadClock brings the current time back.
 */
#include "firmware/core/clock.h"

#include "firmware/core/hardware.h"

namespace firmware {

std::uint32_t ClockSeconds = 0;
ClockFieldValues ClockFields{};
ClockPosition ClockDatePosition{};
ClockPosition ClockTimePosition{};

namespace {

constexpr std::uint32_t kSecondsPerDay = 86400;
constexpr std::uint32_t kSecondsPerLeapBlock = 1461 * kSecondsPerDay;  // four years

}  // namespace

void InitClock() {
  ClockSeconds = 0;
  ClockFields = {};
  ClockDatePosition = {};
  ClockTimePosition = {};
}

std::uint32_t MonthLength(std::uint32_t month, std::uint32_t year) {
  switch (month) {
    case 2:
      return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// Works by day count, treating months as 30 days and then correcting. For 1 March 2001: 365 + 60 +
// 0 = 425, plus 1 for the leap day of 2000, plus 1 for January, minus 2 for February, gives day
// 425.
void DateToSeconds() {
  const std::uint32_t y = ClockFields.year - 2000;
  const std::uint32_t m = ClockFields.month;
  std::uint32_t days = 365 * y + y / 4 + 30 * (m - 1) + ClockFields.day - 1;
  if (y % 4 != 0) days += 1;  // the leap day of the block's first year lies behind
  days += m > 8 ? (m + 1) / 2 : m / 2;  // the 31-day months before month m
  if (m > 2) days -= y % 4 == 0 ? 1 : 2;  // February is short
  ClockSeconds = days * kSecondsPerDay + 3600 * ClockFields.hour + 60 * ClockFields.minute + ClockFields.second;
}

void SecondsToDate() {
  const std::uint32_t s = ClockSeconds;
  std::uint32_t year = 4 * (s / kSecondsPerLeapBlock);
  std::uint32_t d = (s / kSecondsPerDay) % 1461;
  if (d > 365) {  // the block's first year has 366 days
    // Taking 1 off removes the leap day, leaving plain 365-day years. Day 425 gives year 424 / 365
    // = 1 and remainder 59, which the month loop reduces by 31 and 28 to 0: 1 March.
    year += (d - 1) / 365;
    d = (d - 1) % 365;
  }
  year += 2000;
  std::uint32_t month = 1;
  // Stopping at 12 leaves the remaining days to December.
  while (month < 12) {
    std::uint32_t length = MonthLength(month, year);
    if (length > d) break;
    d -= length;
    ++month;
  }
  ClockFields.year = year;
  ClockFields.month = month;
  ClockFields.day = d + 1;
  ClockFields.hour = (s % kSecondsPerDay) / 3600;
  ClockFields.minute = (s % 3600) / 60;
  ClockFields.second = s % 60;
}

void SetClock() {
  DateToSeconds();
  WriteRtc(ClockSeconds);
}

void ReadClock() {
  ReadRtc(ClockSeconds);
  SecondsToDate();
  // A 32-bit second count reaches into 2136, so the conversion can yield years beyond the
  // supported range.
  if (ClockFields.year > 2099) ClockFields = {2099, 12, 31, 23, 59, 59};
}

namespace {

void ConvertAndPlace(std::uint32_t seconds, std::int32_t x, std::uint8_t y) {
  ClockSeconds = seconds;
  SecondsToDate();
  SetTextPosition(x, y);
}

}  // namespace

void DrawDateShort(std::uint32_t seconds, std::int32_t x, std::uint8_t y) {
  ConvertAndPlace(seconds, x, y);
  LcdPrintf("%02u.%02u.%02u", ClockFields.day, ClockFields.month, ClockFields.year % 100);
}

void DrawDate(std::uint32_t seconds, std::int32_t x, std::uint8_t y) {
  ConvertAndPlace(seconds, x, y);
  LcdPrintf("%02u-%02u-%04u", ClockFields.day, ClockFields.month, ClockFields.year);
}

void DrawTime(std::uint32_t seconds, std::int32_t x, std::uint8_t y) {
  ConvertAndPlace(seconds, x, y);
  LcdPrintf("%02u:%02u", ClockFields.hour, ClockFields.minute);
}

}  // namespace firmware
