// A fixed-width text field of a slot as a string: up to its terminator or
// the end of its field, whichever comes first.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace transfer {

template <size_t N>
std::string SlotText(const char (&text)[N]) {
  return std::string(text, strnlen(text, N));
}

}  // namespace transfer
