// Texts and time stamps as the instrument stores them in directory entries.
#pragma once

#include <cstddef>
#include <cstdint>

namespace transfer {

inline constexpr size_t kDateTextSize = 11;  // "dd.mm.yyyy"
inline constexpr size_t kTimeTextSize = 9;   // "hh:mm:ss"

// Turns an instrument text into display text in place, within its buffer of
// size bytes: control bytes become blanks, 0x84 becomes "d=", 0x92 becomes
// "|| ". The text grows by the expansions and is cut at the buffer's end.
void ConvertInstrumentText(char* text, size_t size);

// A time stamp in seconds since 2000-01-01 00:00:00 (host order), as the
// date text day.month.year and the time text hours:minutes:seconds. No time
// zone or daylight saving is applied.
void FormatInstrumentDateTime(uint32_t seconds, char (&date)[kDateTextSize], char (&time)[kTimeTextSize]);

}  // namespace transfer
