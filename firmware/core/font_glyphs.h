// Glyph and width tables of the four LCD fonts, generated from the
// misc-fixed fonts by firmware/tools/make_font_glyphs.py.
//
// Each font has one table for codes 0-191 and two for codes 192-255: the
// Latin-1 letters of the normal glyph set and the Windows-1251 Cyrillic
// letters of the second set. Glyphs follow each other, one row per byte
// (two bytes, high first, for the 16-bit rows of the large font).
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kSmallFontRows = 9;
inline constexpr int kNormalFontRows = 10;
inline constexpr int kLargeFontRows = 12;
inline constexpr int kThinFontRows = 9;

extern const std::uint8_t kSmallGlyphsLow[192 * kSmallFontRows];
extern const std::uint8_t kSmallGlyphsLatin[64 * kSmallFontRows];
extern const std::uint8_t kSmallGlyphsCyrillic[64 * kSmallFontRows];
extern const std::uint8_t kSmallWidthsLow[192];
extern const std::uint8_t kSmallWidthsLatin[64];
extern const std::uint8_t kSmallWidthsCyrillic[64];

extern const std::uint8_t kNormalGlyphsLow[192 * kNormalFontRows];
extern const std::uint8_t kNormalGlyphsLatin[64 * kNormalFontRows];
extern const std::uint8_t kNormalGlyphsCyrillic[64 * kNormalFontRows];
extern const std::uint8_t kNormalWidthsLow[192];
extern const std::uint8_t kNormalWidthsLatin[64];
extern const std::uint8_t kNormalWidthsCyrillic[64];

extern const std::uint8_t kLargeGlyphsLow[192 * kLargeFontRows * 2];
extern const std::uint8_t kLargeGlyphsLatin[64 * kLargeFontRows * 2];
extern const std::uint8_t kLargeGlyphsCyrillic[64 * kLargeFontRows * 2];
extern const std::uint8_t kLargeWidthsLow[192];
extern const std::uint8_t kLargeWidthsLatin[64];
extern const std::uint8_t kLargeWidthsCyrillic[64];

extern const std::uint8_t kThinGlyphsLow[192 * kThinFontRows];
extern const std::uint8_t kThinGlyphsLatin[64 * kThinFontRows];
extern const std::uint8_t kThinGlyphsCyrillic[64 * kThinFontRows];
extern const std::uint8_t kThinWidthsLow[192];
extern const std::uint8_t kThinWidthsLatin[64];
extern const std::uint8_t kThinWidthsCyrillic[64];

}  // namespace firmware
