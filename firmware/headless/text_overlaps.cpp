/*
 * Finds texts drawn over ink that is still lit. Check runs as a text is logged, before its first
 * glyph, and compares its box with the earlier texts kept in texts_, while Erased takes away ink
 * the firmware clears. A new text has no ink to read yet, so it is stored without, and whichever
 * callback comes next reads it from the plane before doing anything else.
 */
#include "firmware/headless/text_overlaps.h"

#include <algorithm>
#include <cstdio>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/text_engine.h"

namespace firmware::headless {

namespace {

TextOverlaps* activeWatch = nullptr;

// The bitmap number is the layer set plus the plane: kPlane1 of set 3 gives 4. Any other plane
// value gives -1, and Check ignores the text.
int BitmapOf(const TextLog::Entry& entry) {
  switch (entry.plane) {
    case kPlane0: return entry.layerSet;
    case kPlane1: return entry.layerSet + 1;
    case kPlane2: return entry.layerSet + 2;
    default: return -1;
  }
}

std::string Describe(const TextLog::Entry& entry) {
  char where[48];
  std::snprintf(where, sizeof where, "\" (%d, %d)", static_cast<int>(entry.x), entry.y);
  return "\"" + entry.bytes + where;
}

}  // namespace

// log_ is the last member, so its callback finds texts_ and found_ already built, and it stops
// listening before they are destroyed.
TextOverlaps::TextOverlaps() : log_([this](const TextLog::Entry& entry) { Check(entry); }) {
  activeWatch = this;
  SetEraseObserver(Erased);
}

TextOverlaps::~TextOverlaps() {
  if (activeWatch != this) return;
  activeWatch = nullptr;
  SetEraseObserver(nullptr);
}

// The text drawn last has been drawn whole once the firmware goes on.
void TextOverlaps::TakePendingInk() {
  // Only the last text can lack its ink, because Check calls this before it appends another.
  if (!texts_.empty() && !texts_.back().inkTaken) TakeInk(texts_.back());
}

void TextOverlaps::DropInk(Drawn& text, const Box& box) {
  const Box& b = text.box;
  const std::int32_t left = std::max(b.left, box.left), right = std::min(b.right, box.right);
  const std::int32_t top = std::max(b.top, box.top), bottom = std::min(b.bottom, box.bottom);
  // Ink is stored row by row from the box's own corner: in a box at (10, 20) that is 30 wide,
  // pixel (12, 21) has index 1 * 30 + 2 = 32. Boxes that do not meet leave the loops empty.
  for (std::int32_t y = top; y < bottom; ++y)
    for (std::int32_t x = left; x < right; ++x)
      text.ink[static_cast<std::size_t>((y - b.top) * (b.right - b.left) + (x - b.left))] = false;
}

void TextOverlaps::Erased(int bitmap, int left, int top, int right, int bottom) {
  if (!activeWatch) return;
  // Without this the last text's ink could still be an empty vector, and DropInk would index past
  // its end.
  activeWatch->TakePendingInk();
  const Box box{left, top, right, bottom};
  std::erase_if(activeWatch->texts_, [&](Drawn& text) {
    if (text.bitmap != bitmap) return false;
    DropInk(text, box);
    // Erased whole: nothing of it is left to watch.
    const Box& b = text.box;
    return left <= b.left && b.right <= right && top <= b.top && b.bottom <= bottom;
  });
}

void TextOverlaps::TakeInk(Drawn& text) const {
  const Box& b = text.box;
  text.ink.assign(static_cast<std::size_t>((b.right - b.left) * (b.bottom - b.top)), false);
  std::size_t i = 0;
  for (std::int32_t y = b.top; y < b.bottom; ++y)
    for (std::int32_t x = b.left; x < b.right; ++x) text.ink[i++] = LcdPixel(text.bitmap, x, y);
  text.inkTaken = true;
}

// Whether ink of the text inside `within` is still lit.
bool TextOverlaps::LitInk(const Drawn& text, const Box& within) const {
  const Box& b = text.box;
  const std::int32_t left = std::max(b.left, within.left), right = std::min(b.right, within.right);
  const std::int32_t top = std::max(b.top, within.top), bottom = std::min(b.bottom, within.bottom);
  // Both tests are needed: recorded ink may have been painted dark since, and a lit pixel alone
  // may belong to something else drawn there.
  for (std::int32_t y = top; y < bottom; ++y)
    for (std::int32_t x = left; x < right; ++x)
      if (text.ink[static_cast<std::size_t>((y - b.top) * (b.right - b.left) + (x - b.left))] &&
          LcdPixel(text.bitmap, x, y))
        return true;
  return false;
}

// Whether lit ink of the text lies outside the box.
bool TextOverlaps::InkOutside(const Drawn& text, const Box& box) const {
  const Box& b = text.box;
  std::size_t i = 0;
  for (std::int32_t y = b.top; y < b.bottom; ++y)
    for (std::int32_t x = b.left; x < b.right; ++x, ++i) {
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      if (!inside && text.ink[i] && LcdPixel(text.bitmap, x, y)) return true;
    }
  return false;
}

void TextOverlaps::Check(const TextLog::Entry& logged) {
  TakePendingInk();
  // Copied because `logged` refers to an element of the log, which the next line destroys.
  // Clearing keeps the log from growing, as the texts are kept here.
  const TextLog::Entry entry = logged;
  log_.clear();
  const int bitmap = BitmapOf(entry);
  if (bitmap < 0) return;
  // Measured now, while CurrentFont is the one the text starts in, and cut at the right and bottom
  // edges of the display. A text left without area is not watched.
  const std::int32_t width = static_cast<std::int32_t>(TextWidth(entry.bytes.c_str()));
  const Box box{entry.x, entry.y, std::min<std::int32_t>(entry.x + width, kLcdWidth),
                std::min<std::int32_t>(entry.y + CurrentFont.height, kLcdHeight)};
  if (box.right <= box.left || box.bottom <= box.top) return;
  std::erase_if(texts_, [&](Drawn& earlier) {
    if (earlier.bitmap != bitmap) return false;
    const Box& e = earlier.box;
    if (e.right <= box.left || box.right <= e.left || e.bottom <= box.top || box.bottom <= e.top) return false;
    if (!LitInk(earlier, box)) return false;
    // A narrower value written over a wider one from the same start is still reported if lit ink
    // of the old value sticks out beyond the new box.
    const bool ownField =
        earlier.entry.x == entry.x && earlier.entry.y == entry.y && earlier.entry.font == entry.font;
    if (!ownField || InkOutside(earlier, box)) {
      char plane[32];
      // Bitmap 4 reads as plane 1 of set 1, so the set printed here is the layer set divided by 3.
      std::snprintf(plane, sizeof plane, ", plane %d of set %d", bitmap % 3, bitmap / 3);
      const std::string pair = Describe(entry) + " over " + Describe(earlier.entry) + plane;
      if (std::find(found_.begin(), found_.end(), pair) == found_.end()) found_.push_back(pair);
    }
    // The new text's cells repaint what they cover; one covered whole is gone.
    DropInk(earlier, box);
    return box.left <= e.left && e.right <= box.right && box.top <= e.top && e.bottom <= box.bottom;
  });
  // Texts whose ink is gone (cleared planes) need no more watching.
  if (texts_.size() > 256)
    std::erase_if(texts_, [&](const Drawn& earlier) { return earlier.inkTaken && !LitInk(earlier, earlier.box); });
  // Stored with empty ink, since its glyphs are not drawn yet.
  texts_.push_back(Drawn{entry, bitmap, box, {}, false});
}

}  // namespace firmware::headless
