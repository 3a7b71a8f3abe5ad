// The texts the firmware draws, logged for tests: each whole text with its
// bytes and the position, font and plane it starts at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace firmware::headless {

class TextLog {
 public:
  struct Entry {
    std::string bytes;      // in the code page of the fonts
    std::int32_t x;         // TextX at the first glyph
    std::uint8_t y;         // TextY
    std::uint8_t font;      // the font number as selected, 0-3
    std::int32_t plane;     // DrawPlane: kPlane0, kPlane1 or kPlane2
    std::uint8_t layerSet;  // LayerSetBase: 0 normal screen, 3 overlay
  };

  // Starts logging; the destructor stops it. Several logs may listen at
  // once. onEntry, when given, is told of each entry as it is logged, before
  // the text's first glyph is drawn.
  explicit TextLog(std::function<void(const Entry&)> onEntry = {});
  ~TextLog();
  TextLog(const TextLog&) = delete;
  TextLog& operator=(const TextLog&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }
  // The entries with exactly these bytes, in the order they were drawn.
  std::vector<Entry> Find(std::string_view bytes) const;
  // The entries that are the English text, of four characters or more, of a
  // table entry whose German text differs (for a format, that begin with
  // its literal head): what a screen showed in English although the tables
  // give it in German.
  std::vector<Entry> EnglishOnly() const;

 private:
  static void Observe(std::string_view bytes);
  std::function<void(const Entry&)> onEntry_;
  std::vector<Entry> entries_;
};

}  // namespace firmware::headless
