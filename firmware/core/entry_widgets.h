// The entry widgets every screen takes its values with: multi-tap text on
// the digit keys, numbers, choices from a list of texts, and key waits.
// All read keys with GetKey and wait through KeyPending, so the window keeps
// being served while a widget waits. CurrentKey holds the key that ended a
// widget (Enter 39, Esc 40).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "firmware/core/text_ids.h"

namespace firmware {

// The characters a widget collected, NUL-terminated.
inline constexpr std::size_t kInputBufferSize = 64;
extern char InputBuffer[kInputBufferSize];

// One group of up to 6 characters per digit key 0-9 and, as group 10, the
// minus/point key, each in cycling order and ended by the first NUL.
inline constexpr int kMultiTapGroups = 11;
inline constexpr int kMultiTapGroupSize = 6;
using MultiTapTable = char[kMultiTapGroups][kMultiTapGroupSize];
// Names: letters first. Its characters are also the name set of ValidateName.
extern const MultiTapTable kLettersFirstTable;
// Numbers and identity fields: digits first.
extern const MultiTapTable kDigitsFirstTable;

// Alphanumeric field of length - 1 characters in 8-pixel cells at (x, y) on
// InputBuffer, which it shows when it starts; ends on Enter or Esc (empty
// text). A length beyond the buffer is cut to it.
void EditText(std::int32_t x, std::int32_t y, int length, const MultiTapTable& table);
void EditTextLettersFirst(std::int32_t x, std::int32_t y, int length);
void EditTextDigitsFirst(std::int32_t x, std::int32_t y, int length);

// Numeric field of up to count characters in 6-pixel cells. Flags bit 0
// allows one decimal point, bit 1 a leading minus; exactly 0xF0 echoes '*'.
// Returns false when ended by Esc (what was typed is kept).
inline constexpr std::uint8_t kEditNumberPoint = 0x01;
inline constexpr std::uint8_t kEditNumberMinus = 0x02;
inline constexpr std::uint8_t kEditNumberMasked = 0xF0;
bool EditNumber(std::int32_t x, std::int32_t y, int count, std::uint8_t flags);
// The same, with the digit key in CurrentKey as the first character; no
// minus and no masking.
bool EditNumberFromKey(std::int32_t x, std::int32_t y, int count, std::uint8_t flags);
// The number in InputBuffer, with the '.' of the C locale whatever the
// host's; 0 when it holds none.
double ReadTypedNumber();

// 7-byte choice record: value, TextId shown, flags carried for the caller.
struct ChoiceItem {
  std::uint16_t value;
  TextId id;  // 0 ends a list
  std::uint8_t flags;
};
// Steps through the list with up and down, Enter takes the value shown, Esc
// returns `value`. A value outside the list starts on the first entry.
std::uint16_t EditChoice(std::int32_t x, std::int32_t y, std::int32_t width, std::uint16_t value,
                         const ChoiceItem* list);

// The first key read that is one of keys; Esc always ends the wait.
std::uint8_t WaitForKeys(std::initializer_list<std::uint8_t> keys);
// 0-9 for the digit keys, 255 for any other key.
std::uint8_t DigitOfKey(std::uint8_t key);
// Empties (NUL in byte 0) a stored name holding a character outside the name
// set before its terminator, or without a terminator in length bytes.
void ValidateName(char* name, std::size_t length);

// Widget state as at power-on.
void InitEntryWidgets();

}  // namespace firmware
