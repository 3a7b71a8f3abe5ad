// The date and time texts of the programs' status bars.
#pragma once

#include <cstddef>

namespace common {

struct LocalTime {
  unsigned Year, Month, Day, Hour, Minute, Second;
};

// "dd.mm.yyyy" and "hh:mm:ss".
void FormatStatusDate(const LocalTime& t, char* text, size_t size);
void FormatStatusTime(const LocalTime& t, char* text, size_t size);

}  // namespace common
