/*
 * Makes instrument texts and time stamps displayable within fixed buffers. Text is rewritten in
 * place from a private copy; seconds are split into whole days for the calendar routine and a
 * remainder for the clock.
 */
#include "transfer/record/instrument_text.h"

#include <cstring>
#include <string>

#include "common/bounded_text.h"

namespace transfer {

void ConvertInstrumentText(char* text, size_t size) {
  if (size == 0) return;
  // Expansions only grow the text, so it is rebuilt into a copy of the source.
  const std::string source(text, strnlen(text, size - 1));
  size_t out = 0;
  auto put = [&](const char* s) {
    // One place is kept for the terminator; an expansion that does not fit is cut midway.
    for (; *s && out + 1 < size; ++s) text[out++] = *s;
  };
  for (size_t i = 0; i < source.size() && out + 1 < size; ++i) {
    unsigned char c = static_cast<unsigned char>(source[i]);
    if (c == 0x84) {
      put("d=");
    } else if (c == 0x92) {
      put("|| ");
    } else {
      text[out++] = c < 32 ? ' ' : static_cast<char>(c);
    }
  }
  text[out] = '\0';
}

namespace {

// Civil date of a day count from 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(int64_t days, unsigned& year, unsigned& month, unsigned& day) {
  // Counts from 1 March of year 0, so the leap day ends each counted year.
  days += 719468;
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  unsigned doe = static_cast<unsigned>(days - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = static_cast<int64_t>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the counted year before: day 11016 gives y 1999, mp 11, hence
  // 29.02.2000.
  year = static_cast<unsigned>(y + (month <= 2 ? 1 : 0));
}

}  // namespace

void FormatInstrumentDateTime(uint32_t seconds, char (&date)[kDateTextSize], char (&time)[kTimeTextSize]) {
  constexpr int64_t kDaysFrom1970To2000 = 10957;
  unsigned year = 0, month = 0, day = 0;
  // The largest 32-bit stamp falls in 2136, so the year keeps four digits.
  CivilFromDays(kDaysFrom1970To2000 + seconds / 86400, year, month, day);
  uint32_t rest = seconds % 86400;
  common::FormatText(date, sizeof date, "%2.2u.%2.2u.%4.4u", day, month, year);
  common::FormatText(time, sizeof time, "%2.2u:%2.2u:%2.2u", rest / 3600, rest / 60 % 60, rest % 60);
}

}  // namespace transfer
