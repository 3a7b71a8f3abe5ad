// Tab-stop tables: three stop lists of 20 bytes in one 60-byte constant
// record, English at byte 0, German at byte 20, Russian at byte 40. A list
// holds up to 19 ascending 0-based columns (1 to 255) and ends with a 0;
// columns count from the first character of the output line, the indent
// included. Each line layout of the report brings its own table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace transfer {

inline constexpr size_t kTabStopListSize = 20;
inline constexpr size_t kTabStopTableSize = 3 * kTabStopListSize;
inline constexpr size_t kEnglishStops = 0;
inline constexpr size_t kGermanStops = 20;
inline constexpr size_t kRussianStops = 40;

using TabStopTable = std::array<uint8_t, kTabStopTableSize>;

// A table with its own list per language; stops past the 19th are dropped.
constexpr TabStopTable MakeTabStopTable(std::initializer_list<uint8_t> english, std::initializer_list<uint8_t> german,
                                        std::initializer_list<uint8_t> russian) {
  TabStopTable table{};
  const std::initializer_list<uint8_t>* lists[3] = {&english, &german, &russian};
  for (size_t l = 0; l < 3; ++l) {
    size_t i = 0;
    for (uint8_t stop : *lists[l]) {
      if (i + 1 >= kTabStopListSize) break;
      table[l * kTabStopListSize + i++] = stop;
    }
  }
  return table;
}

// The same list in all three languages.
constexpr TabStopTable MakeTabStopTable(std::initializer_list<uint8_t> stops) {
  return MakeTabStopTable(stops, stops, stops);
}

}  // namespace transfer
