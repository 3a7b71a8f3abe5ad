// The firmware's clock: one number of seconds since 2000-01-01 00:00:00,
// converted to and from calendar fields for display and editing, read from
// and written to the real-time clock of the hardware layer.
#pragma once

#include <cstdint>

namespace firmware {

// Seconds since 2000-01-01 00:00:00; also the conversion register of the
// functions below, which read and write it.
extern std::uint32_t ClockSeconds;

struct ClockFieldValues {
  std::uint32_t year;    // 2000-2099
  std::uint32_t month;   // 1-12
  std::uint32_t day;     // 1-31
  std::uint32_t hour;
  std::uint32_t minute;
  std::uint32_t second;
};
extern ClockFieldValues ClockFields;

// Where the settings page shows the date and the time values; the page's
// LocateClockFields sets them before every redraw.
struct ClockPosition {
  std::int32_t x;
  std::uint8_t y;
};
extern ClockPosition ClockDatePosition;
extern ClockPosition ClockTimePosition;

void InitClock();

// Years 2000-2099; every year divisible by 4 is a leap year.
std::uint32_t MonthLength(std::uint32_t month, std::uint32_t year);

// ClockFields -> ClockSeconds (modulo 2^32).
void DateToSeconds();
// ClockSeconds -> ClockFields.
void SecondsToDate();
// DateToSeconds, then the real-time clock.
void SetClock();
// The real-time clock into ClockSeconds and ClockFields; a year past 2099
// reads as 2099-12-31 23:59:59 (ClockSeconds stays as read).
void ReadClock();

// Date and time texts of a given second count at (x, y) in the current font;
// they convert through ClockSeconds and ClockFields.
void DrawDateShort(std::uint32_t seconds, std::int32_t x, std::uint8_t y);  // "dd.mm.yy"
void DrawDate(std::uint32_t seconds, std::int32_t x, std::uint8_t y);       // "dd-mm-yyyy"
void DrawTime(std::uint32_t seconds, std::int32_t x, std::uint8_t y);       // "hh:mm"

}  // namespace firmware
