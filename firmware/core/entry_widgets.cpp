/*
 * Runs blocking key loops that build text or numbers in the shared InputBuffer, or step through a
 * choice list without touching that buffer. The text and number loops store characters by index
 * and write the closing NUL only on ending, so InputBuffer may not be a finished string in
 * between. CurrentKey carries the key that ended the loop back to the caller. ReadTypedNumber
 * parses whatever the last entry left, so it must run before another widget reuses the buffer.
 */
#include "firmware/core/entry_widgets.h"

#include <clocale>
#include <cstdio>
#include <cstring>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

char InputBuffer[kInputBufferSize] = {};

const MultiTapTable kLettersFirstTable = {"0 ",    "1()",   "ABC2", "DEF3",  "GHI4", "JKL5",
                                          "MNO6",  "PQRS7", "TUV8", "WXYZ9", "-.+"};
const MultiTapTable kDigitsFirstTable = {"0 ",    "1()",   "2ABC", "3DEF",  "4GHI", "5JKL",
                                         "6MNO",  "7PQRS", "8TUV", "9WXYZ", "/-.+"};

namespace {

constexpr int kTextCell = 8;
constexpr int kDigitCell = 6;
// A second press of the same key within this many ticks cycles the character.
constexpr std::uint32_t kMultiTapTicks = 20;
constexpr std::uint8_t kBlankCell = 8;
// Marks a full field as holding a pending character that no key continues.
constexpr std::uint8_t kNoKeyPending = 0xFF;
constexpr int kMinusGroup = 10;

// Gives -1 for keys without a group, which EditText uses to tell character keys from editing keys.
int CharacterGroup(std::uint8_t key) {
  if (key == kKeyMinus) return kMinusGroup;
  const std::uint8_t digit = DigitOfKey(key);
  return digit == 255 ? -1 : digit;
}

// The size bound ends the scan for a group that fills its 6 bytes and has no NUL.
int GroupLength(const MultiTapTable& table, int group) {
  int n = 0;
  while (n < kMultiTapGroupSize && table[group][n] != 0) ++n;
  return n;
}

// Keeps one byte back for the closing NUL, so at most 63 characters fit.
int CapToBuffer(int characters) {
  constexpr int kMax = static_cast<int>(kInputBufferSize) - 1;
  return characters > kMax ? kMax : characters;
}

}  // namespace

void InitEntryWidgets() { InputBuffer[0] = 0; }

// While pendingKey is 0, p is the empty cell to write next. Otherwise p holds the latest
// character, which may still cycle, and the cursor stands one cell further on if there is room.
// Text already in InputBuffer is the starting value, so the buffer must be NUL-terminated on
// entry.
void EditText(std::int32_t x, std::int32_t y, int length, const MultiTapTable& table) {
  const int n = CapToBuffer(length - 1);
  if (n < 1) {
    InputBuffer[0] = 0;
    return;
  }
  const int height = CurrentFont.height;
  FillBox(x, y, n * kTextCell, height, 0);
  int p = 0;
  while (p < n && InputBuffer[p] != 0) {
    GlyphAt(static_cast<std::uint8_t>(InputBuffer[p]), x + p * kTextCell, y);
    ++p;
  }
  std::uint8_t pendingKey = 0;
  // A full field has no free cell, so p steps back onto the last character. The marker makes Enter
  // keep that character, Left erase it and character keys do nothing.
  if (p == n) {
    p = n - 1;
    pendingKey = kNoKeyPending;
  }
  int pendingIndex = 0;
  std::uint32_t lastTick = 0;
  HighlightBar(x, y, n * kTextCell);

  auto write = [&](char c, std::uint8_t key, int index) {
    lastTick = TickCounter;
    GlyphAt(kBlankCell, x + p * kTextCell, y);
    GlyphAt(static_cast<std::uint8_t>(c), x + p * kTextCell, y);
    InputBuffer[p] = c;
    pendingKey = key;
    pendingIndex = index;
  };

  for (;;) {
    const int cell = (pendingKey != 0 && p < n - 1) ? p + 1 : p;
    BlinkCursor(x + cell * kTextCell, y, 6, height - 1, 1);
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    const int group = CharacterGroup(key);
    if (group >= 0) {
      // Unsigned subtraction stays right when TickCounter wraps. Each write restarts the window,
      // so quick presses of key 2 in the letters-first table give A, B, C, 2 and then A again.
      if (key == pendingKey && TickCounter - lastTick < kMultiTapTicks) {
        int index = pendingIndex + 1;
        if (index >= GroupLength(table, group)) index = 0;
        write(table[group][index], key, index);
      } else if (pendingKey != 0 && p < n - 1) {
        // Another key, or the same key after the window, fixes the character at p and starts the
        // next cell. In the last cell such a key is ignored.
        ++p;
        write(table[group][0], key, 0);
      } else if (pendingKey == 0) {
        write(table[group][0], key, 0);
      }
    } else if (key == kKeyLeft || key == kKeyLeftLong) {
      // A pending character is erased in place; otherwise p first steps back. The old byte stays
      // in InputBuffer, but the NUL written at p on ending cuts it off.
      if (pendingKey == 0 && p > 0) --p;
      pendingKey = 0;
      GlyphAt(kBlankCell, x + p * kTextCell, y);
    } else if (key == kKeyEnter || key == kKeyEsc) {
      // Counts the pending character as part of the text, so that the NUL lands behind it.
      if (pendingKey != 0) ++p;
      if (key == kKeyEsc) p = 0;
      InputBuffer[p] = 0;
      FillBox(x, y, n * kTextCell, height, 0);
      SetTextPosition(x, y);
      LcdPrintf("%s", InputBuffer);
      HighlightBar(0, 0, 0);
      return;
    }
  }
}

void EditTextLettersFirst(std::int32_t x, std::int32_t y, int length) { EditText(x, y, length, kLettersFirstTable); }
void EditTextDigitsFirst(std::int32_t x, std::int32_t y, int length) { EditText(x, y, length, kDigitsFirstTable); }

namespace {

// Entry state shared by both number widgets; i is the next free position and there is no way to
// step back.
struct NumberEntry {
  std::int32_t x, y;
  int count;
  bool masked;
  int i = 0;

  // Returns true when the entry is complete.
  bool Accept(char c) {
    GlyphAt(static_cast<std::uint8_t>(masked ? '*' : c), x + i * kDigitCell, y);
    InputBuffer[i++] = c;
    if (i < count) return false;
    // Filling the last position ends the entry as if Enter had been pressed: with count 3, the
    // third character completes it.
    CurrentKey = kKeyEnter;
    return true;
  }
  bool Finish() {
    InputBuffer[i] = 0;
    HighlightBar(0, 0, 0);
    return CurrentKey != kKeyEsc;
  }
  void Wait() {
    BlinkCursor(x + i * kDigitCell, y, 4, CurrentFont.height - 1, 1);
    CurrentKey = GetKey();
  }
};

}  // namespace

bool EditNumber(std::int32_t x, std::int32_t y, int count, std::uint8_t flags) {
  NumberEntry entry{x, y, CapToBuffer(count), flags == kEditNumberMasked};
  if (entry.count < 1) return entry.Finish();
  HighlightField(x, y, entry.count);
  SetTextPosition(x - 1, y);
  for (int k = 0; k < entry.count * 7; ++k) PutChar(1);
  for (;;) {
    entry.Wait();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEnter || key == kKeyEsc) return entry.Finish();
    char c = 0;
    if (DigitOfKey(key) != 255) {
      c = static_cast<char>(key);
    } else if (key == kKeyMinus && (flags & kEditNumberMinus) && entry.i == 0) {
      c = '-';
      flags &= static_cast<std::uint8_t>(~kEditNumberMinus);
    } else if (key == kKeyMinus && (flags & kEditNumberPoint) && entry.i > 0 && InputBuffer[entry.i - 1] != '-') {
      c = '.';
      flags &= static_cast<std::uint8_t>(~kEditNumberPoint);
    }
    if (c != 0 && entry.Accept(c)) return entry.Finish();
  }
}

bool EditNumberFromKey(std::int32_t x, std::int32_t y, int count, std::uint8_t flags) {
  NumberEntry entry{x, y, CapToBuffer(count), false};
  if (entry.count < 1) return entry.Finish();
  HighlightField(x, y, entry.count);
  // With count 1 this digit already completes the entry and no further key is read.
  if (DigitOfKey(CurrentKey) != 255 && entry.Accept(static_cast<char>(CurrentKey))) return entry.Finish();
  for (;;) {
    entry.Wait();
    const std::uint8_t key = CurrentKey;
    if (key == kKeyEnter || key == kKeyEsc) return entry.Finish();
    char c = 0;
    if (DigitOfKey(key) != 255) {
      c = static_cast<char>(key);
    } else if (key == kKeyMinus && (flags & kEditNumberPoint) && entry.i > 0) {
      c = '.';
      flags &= static_cast<std::uint8_t>(~kEditNumberPoint);
    }
    if (c != 0 && entry.Accept(c)) return entry.Finish();
  }
}

std::uint16_t EditChoice(std::int32_t x, std::int32_t y, std::int32_t width, std::uint16_t value,
                         const ChoiceItem* list) {
  int count = 0;
  while (list[count].id != 0) ++count;
  if (count == 0) return value;
  int index = 0;
  for (int i = 0; i < count; ++i)
    if (list[i].value == value) {
      index = i;
      break;
    }
  const int start = index;
  auto show = [&](int i) {
    SetTextPosition(x, y);
    DrawTextId(list[i].id);
  };
  show(index);
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyUp, kKeyDown, kKeyEnter});
    // Up moves forward in the list and both directions wrap: with three entries, Up from index 2
    // gives 0 and Down from 0 gives 2.
    if (key == kKeyUp) index = index + 1 < count ? index + 1 : 0;
    if (key == kKeyDown) index = index > 0 ? index - 1 : count - 1;
    FillBox(x, y, width, CurrentFont.height, 0);
    if (key == kKeyEnter) {
      show(index);
      return list[index].value;
    }
    // Esc is not in the list above, but WaitForKeys returns it regardless. The original value goes
    // back even if it was not in the list and the first entry is shown.
    if (key == kKeyEsc) {
      show(start);
      return value;
    }
    show(index);
  }
}

std::uint8_t WaitForKeys(std::initializer_list<std::uint8_t> keys) {
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc) return CurrentKey;
    for (const std::uint8_t key : keys)
      if (CurrentKey == key) return CurrentKey;
  }
}

double ReadTypedNumber() {
  const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  // sscanf follows the thread's locale; under a decimal comma "1.5" would read as 1. The previous
  // locale must be restored before this one is freed.
  const locale_t previous = c ? uselocale(c) : nullptr;
  double value = 0;
  if (std::sscanf(InputBuffer, "%lf", &value) != 1) value = 0;
  if (c) {
    uselocale(previous);
    freelocale(c);
  }
  return value;
}

std::uint8_t DigitOfKey(std::uint8_t key) {
  return key >= '0' && key <= '9' ? static_cast<std::uint8_t>(key - '0') : 255;
}

void ValidateName(char* name, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (name[i] == 0) return;
    bool inSet = false;
    for (const auto& group : kLettersFirstTable)
      if (std::memchr(group, name[i], kMultiTapGroupSize)) inSet = true;
    // Lowercase letters and '/' are outside the set, so "AB/1" is emptied although the
    // digits-first table can produce it.
    if (!inSet) break;
  }
  name[0] = 0;
}

}  // namespace firmware
