// The text and font engine: text lookup by TextId in the current language,
// the eight font records and their selection, text widths, aligned drawing,
// the soft-key label slots of the bottom row and screen templates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bounded_text.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_ids.h"

namespace firmware {

// 0 English, 2 German; 1 is the code-page test's second glyph set (German
// texts, position column 1, fonts 4-7). Any value but 0 takes the German texts.
extern std::uint8_t FirmwareLanguage;

enum LcdFontNumber : std::uint8_t { kFontSmall = 0, kFontNormal = 1, kFontLarge = 2, kFontThin = 3 };
inline constexpr int kFontEntryCount = 8;
// Fonts 0-3, then 4-7: the same with the Cyrillic letters from 192.
extern const FontEntry kFontEntries[kFontEntryCount];
// The font number as last requested (0-3).
extern std::uint8_t CurrentFontNumber;

// Every TextId is copied here before it is drawn.
inline constexpr std::size_t kTextBufferSize = 128;
extern char TextBuffer[kTextBufferSize];

// English, font 1 selected, empty text buffer.
void InitTextEngine();

// Remembers n (0-3) and loads font n, or n + 4 when FirmwareLanguage is 1.
// Other numbers leave the font as it is.
void SelectLcdFont(std::uint8_t n);

// The text of id in the current language column, cut to size - 1 bytes.
// Ids of no table give the empty text.
void GetTextById(TextId id, char* buffer, std::size_t size);
void CopyTextA(TextId id, char* buffer, std::size_t size);
void CopyTextB(TextId id, char* buffer, std::size_t size);
void CopyTextC(TextId id, char* buffer, std::size_t size);

// Glyph width + spacing of one code in the current font.
int CharWidth(std::uint8_t code);
// The advance that drawing text produces in the current font.
std::uint32_t TextWidth(const char* text);

// Draw at (TextX, TextY) in the current font.
void DrawTextId(TextId id);
// In font 0, then the previous font again.
void DrawTextIdSmall(TextId id);
// Centred on TextX / ending at TextX; TextX goes to 0 when the text would
// start left of the screen.
void DrawTextIdCentered(TextId id);
void DrawTextIdRight(TextId id);

// The text of id as the printf format of the values: drawn with LcdPrintf at
// (TextX, TextY), or written into buffer (cut to size - 1 bytes).
template <typename... Values>
int PrintTextId(TextId id, Values... values) {
  char format[kTextBufferSize];
  GetTextById(id, format, sizeof format);
  return LcdPrintf(format, values...);
}
template <typename... Values>
void FormatTextId(char* buffer, std::size_t size, TextId id, Values... values) {
  char format[kTextBufferSize];
  GetTextById(id, format, sizeof format);
  common::FormatText(buffer, size, format, values...);
}
// The same placements for a plain string, drawn with LcdPrintf("%s").
void DrawStringCentered(const char* text);
void DrawStringRight(const char* text);

// The placements above from column x, pixel row y: a text or string starts
// there (TextAt), ends there (Right...) or is centred there (Centred...).
inline void TextAt(TextId id, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawTextId(id);
}
inline void RightAt(TextId id, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawTextIdRight(id);
}
inline void CentredAt(TextId id, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawTextIdCentered(id);
}
inline void CentredStringAt(const char* text, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawStringCentered(text);
}
inline void RightStringAt(const char* text, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  DrawStringRight(text);
}
// A plain string printed (LcdPrintf "%s") or one glyph drawn (PutChar) from
// column x, pixel row y.
inline void PrintAt(const char* text, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  LcdPrintf("%s", text);
}
inline void GlyphAt(std::uint8_t code, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  PutChar(code);
}

// Soft-key labels on row 227, slots 1-6 of 53 pixels; a label is centred in
// its slot's 51-pixel field.
inline constexpr std::uint8_t kSoftKeyRow = 227;
void DrawSoftKeyLabel(int slot, TextId id);
void DrawSoftKeyString(int slot, const char* text);
// Blanks the label area of slot 1-6 in font 1; other slots do nothing.
void ClearSoftKeyLabel(int slot);

// A positioned text of a screen template. Coding of x: 10000 and up selects
// font 0 (else font 1), then the thousands digit: 0 left, 1 left in font 0,
// 2 right-aligned ending at x - 2000, 3 centred on x - 3000. y 254: not
// drawn in that language.
struct TemplatePosition {
  std::int32_t x;
  std::uint8_t y;
};
struct TemplateText {
  TemplatePosition position[3];  // by FirmwareLanguage 0, 1, 2
  TextId id;                     // 0 ends the list
};
inline constexpr std::uint8_t kTemplateHidden = 254;
// Clears planes 0 and 1, draws the list in order in the current language,
// then selects font 1.
void DrawScreenTemplate(const TemplateText* list);

}  // namespace firmware
