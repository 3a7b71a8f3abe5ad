/*
 * Formats the fields of a LocalTime as zero-padded text in the caller's buffer, so day 5 becomes
 * "05".
 */
#include "common/status_clock.h"

#include "common/bounded_text.h"

namespace common {

void FormatStatusDate(const LocalTime& t, char* text, size_t size) {
  FormatText(text, size, "%2.2u.%2.2u.%4.4u", t.Day, t.Month, t.Year);
}

void FormatStatusTime(const LocalTime& t, char* text, size_t size) {
  FormatText(text, size, "%2.2u:%2.2u:%2.2u", t.Hour, t.Minute, t.Second);
}

}  // namespace common
