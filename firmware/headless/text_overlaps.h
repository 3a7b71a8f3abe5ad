// Texts drawn over texts, found for tests: each text the firmware draws is
// kept with the box of its glyph cells on its plane and the ink it left
// there. A later text whose box meets ink of an earlier text on the same
// plane that is still lit is an overlap: the area was not cleared before the
// second text was drawn over the first. What the firmware erases (a box
// drawn off, a cleared line or plane) is ink no more. A value rewritten in
// its own field (the same start, the same font, its cells covering all that
// is left of the old value) repaints the field whole and is no overlap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "firmware/headless/text_log.h"

namespace firmware::headless {

class TextOverlaps {
 public:
  // Starts watching; the destructor stops it. One watch at a time.
  TextOverlaps();
  ~TextOverlaps();
  TextOverlaps(const TextOverlaps&) = delete;
  TextOverlaps& operator=(const TextOverlaps&) = delete;

  // One line per pair of texts, in the order they were found, each pair once:
  // "\"LATER\" (x, y) over \"EARLIER\" (x, y), plane p of set s".
  const std::vector<std::string>& found() const { return found_; }

 private:
  struct Box {
    std::int32_t left, top, right, bottom;  // right and bottom exclusive
  };
  struct Drawn {
    TextLog::Entry entry;
    int bitmap;
    Box box;
    std::vector<bool> ink;  // by pixel of the box, row after row
    bool inkTaken;
  };
  void Check(const TextLog::Entry& logged);
  static void Erased(int bitmap, int left, int top, int right, int bottom);
  void TakePendingInk();
  static void DropInk(Drawn& text, const Box& box);
  void TakeInk(Drawn& text) const;
  bool LitInk(const Drawn& text, const Box& within) const;
  bool InkOutside(const Drawn& text, const Box& box) const;

  std::vector<Drawn> texts_;
  std::vector<std::string> found_;
  TextLog log_;
};

}  // namespace firmware::headless
