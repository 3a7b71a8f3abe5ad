// The modem's status text as report lines. The instrument ends each line of
// its status with a line feed or a comma; the report ends each of them with
// one TAB, so that the next column of the output starts after it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace transfer {

// The longest status text before its TAB: a longer line is broken there and
// goes on in a new line, so that every line fits the report's line buffer.
inline constexpr size_t kModemStatusLineLength = 202;

// The lines of text (at most size characters, and at most the status's
// 2048, up to the first NUL): a line feed or a comma ends a line and is
// dropped, a TAB that ends the line is dropped before the line's one TAB,
// a run of TABs counts as one (also across the end of a line), every other
// character, a carriage return included, is kept. A text that ends inside
// a line still gives that line, with its TAB added.
std::vector<std::string> ModemStatusLines(const char* text, size_t size);

}  // namespace transfer
