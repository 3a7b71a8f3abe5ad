// The firmware's text tables: every TextId is an entry of one of three static
// tables, each entry a pair of NUL-terminated texts in the fonts' code page,
// English and German.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "firmware/core/text_ids.h"

namespace firmware {

struct TextPair {
  const char* english;
  const char* german;
};

inline constexpr TextId kTableAFirst = 0;
inline constexpr std::size_t kTableASize = 882;
inline constexpr TextId kTableBFirst = 1000;
inline constexpr std::size_t kTableBSize = 938;
inline constexpr TextId kTableCFirst = 2000;
inline constexpr std::size_t kTableCSize = 232;

extern const std::array<TextPair, kTableASize> kTextTableA;
extern const std::array<TextPair, kTableBSize> kTextTableB;
extern const std::array<TextPair, kTableCSize> kTextTableC;

// A table is written as the list of its non-empty entries; every other entry
// is the empty text in both columns.
struct TextRow {
  TextId id;
  const char* english;
  const char* german;
};

// A span of the text numbers the screens fix (numbered_texts.cpp). english is
// the text the tables hold at a single number; nullptr means every number of
// the span holds the empty text until its screen is built.
struct NumberedText {
  TextId first;
  TextId last;
  const char* english;
};
extern const std::span<const NumberedText> kNumberedTexts;

template <std::size_t N, std::size_t M>
constexpr std::array<TextPair, N> SpreadTextRows(const TextRow (&rows)[M], TextId first) {
  std::array<TextPair, N> table{};
  for (TextPair& pair : table) pair = {"", ""};
  for (const TextRow& row : rows) table[row.id - first] = {row.english, row.german};
  return table;
}

}  // namespace firmware
