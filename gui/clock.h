// The one clock of the program: every Timer runs on it, and so does the local
// date and time. Programs use the real clock; a test switches to the virtual
// clock, where nothing moves until Advance() is called.
#pragma once

#include <cstdint>

namespace gui {

struct DateTime {
  int Year = 2000;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
};

class Clock {
 public:
  // Virtual clock starting at the given local date and time.
  static void UseVirtual(const DateTime& start = DateTime{});
  static void UseReal();
  static bool IsVirtual();
  // Milliseconds on the program's clock since it started.
  static int64_t NowMs();
  // Virtual clock only: moves time on by ms, firing every due timer in the
  // order of its due time (posted messages are delivered after each one).
  static void Advance(int64_t ms);
  static DateTime LocalNow();
};

}  // namespace gui
