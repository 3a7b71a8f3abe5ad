// Text literals in the code page of the LCD fonts, converted at compile time.
//
// The source files are UTF-8; the firmware's texts are bytes of its fonts'
// code page: ASCII, the instrument's symbols below 32 and from 128, Latin-1
// letters from 192. The conversion happens once, in the compiler:
// "MÄR"_lcd yields a pointer to the converted, NUL-terminated bytes.
//
// Besides ASCII and the Latin-1 letters a literal may hold the signs
// µ δ Ω Δ φ ≈ ° ▶ ◀ ↑ ↓ → ← ⫽, which map to their font codes, and the
// fine spaces: '¦' followed by a digit 1-8 is the blank glyph of that many
// pixels. The help texts' markup bytes 9-13 pass unchanged. Any other
// character fails to compile.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace firmware {

template <std::size_t N>
struct LcdLiteral {
  char chars[N]{};
  consteval LcdLiteral(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
};

namespace lcd_literal {

// Not constexpr: reaching it while converting a literal stops the compiler,
// whose message names it.
inline void CharacterOutsideTheFonts() {}
inline void FineSpaceIsOneToEightPixels() {}

inline constexpr char32_t kFineSpaceMarker = U'\u00A6';

constexpr char32_t DecodeUtf8(const char* s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  auto cont = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
  if (b < 0x80) {
    i += 1;
    return b;
  }
  if ((b & 0xE0) == 0xC0) {
    const char32_t cp = (static_cast<char32_t>(b & 0x1F) << 6) | cont(1);
    i += 2;
    return cp;
  }
  if ((b & 0xF0) == 0xE0) {
    const char32_t cp = (static_cast<char32_t>(b & 0x0F) << 12) | (cont(1) << 6) | cont(2);
    i += 3;
    return cp;
  }
  CharacterOutsideTheFonts();
  return 0;
}

constexpr std::uint8_t FontCode(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return static_cast<std::uint8_t>(cp);
  // Bytes 9-13 are the markup of the help texts.
  if (cp >= 0x09 && cp <= 0x0D) return static_cast<std::uint8_t>(cp);
  if (cp >= 0xC0 && cp <= 0xFF) return static_cast<std::uint8_t>(cp);
  switch (cp) {
    case U'\u00B5': return 128;  // µ
    case U'\u03B4': return 129;  // δ
    case U'\u03A9': return 130;  // Ω
    case U'\u0394': return 131;  // Δ
    case U'\u03C6': return 132;  // φ
    case U'\u2248': return 133;  // ≈
    case U'\u00B0': return 134;  // °
    case U'\u25B6': return 16;   // ▶
    case U'\u25C0': return 17;   // ◀
    case U'\u2191': return 24;   // ↑
    case U'\u2193': return 25;   // ↓
    case U'\u2192': return 26;   // →
    case U'\u2190': return 27;   // ←
    case U'\u2AFD': return 146;  // ⫽
    default:
      CharacterOutsideTheFonts();
      return 0;
  }
}

// Calls out(byte) for every converted byte of the NUL-terminated text.
template <typename Out>
constexpr void Convert(const char* s, Out out) {
  std::size_t i = 0;
  while (s[i] != 0) {
    const char32_t cp = DecodeUtf8(s, i);
    if (cp == kFineSpaceMarker) {
      const char digit = s[i++];
      if (digit < '1' || digit > '8') FineSpaceIsOneToEightPixels();
      out(static_cast<char>(digit - '0'));
    } else {
      out(static_cast<char>(FontCode(cp)));
    }
  }
}

template <LcdLiteral S>
constexpr std::size_t ConvertedLength() {
  std::size_t n = 0;
  Convert(S.chars, [&](char) { ++n; });
  return n;
}

template <LcdLiteral S>
struct Converted {
  static constexpr std::array<char, ConvertedLength<S>() + 1> kBytes = [] {
    std::array<char, ConvertedLength<S>() + 1> bytes{};
    std::size_t n = 0;
    Convert(S.chars, [&](char c) { bytes[n++] = c; });
    return bytes;
  }();
};

}  // namespace lcd_literal

template <LcdLiteral S>
consteval const char* operator""_lcd() {
  return lcd_literal::Converted<S>::kBytes.data();
}

}  // namespace firmware
