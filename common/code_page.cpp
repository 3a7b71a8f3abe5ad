#include "common/code_page.h"

#include <cstddef>
#include <cstdint>

namespace common {
namespace {

// Characters of the bytes 0x80..0x9F of Windows-1252; 0xA0..0xFF are Latin-1.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Characters of the bytes 0x80..0xBF of Windows-1251; 0xC0..0xFF are the
// 64 letters U+0410..U+044F in order.
constexpr char16_t kHigh1251[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char32_t CharOfByte(uint8_t b, CodePage cp) {
  if (b < 0x80) return b;
  if (cp == CodePage::Windows1252) return b < 0xA0 ? kHigh1252[b - 0x80] : b;
  return b < 0xC0 ? kHigh1251[b - 0x80] : char32_t{0x0410} + (b - 0xC0);
}

// The byte of c in cp, or -1 when cp has none.
int ByteOfChar(char32_t c, CodePage cp) {
  if (c < 0x80) return static_cast<int>(c);
  if (cp == CodePage::Windows1252) {
    if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
      if (kHigh1252[i] == c) return 0x80 + i;
    }
    return -1;
  }
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410) + 0xC0;
  for (int i = 0; i < 64; ++i) {
    if (kHigh1251[i] == c) return 0x80 + i;
  }
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the UTF-8 sequence at utf8[pos]; sets length to the bytes it
// takes (1 for a malformed byte) and returns the character, or -1 when the
// sequence is malformed, overlong, a surrogate or beyond U+10FFFF.
int32_t DecodeUtf8(std::string_view utf8, size_t pos, size_t& length) {
  length = 1;
  const auto lead = static_cast<uint8_t>(utf8[pos]);
  if (lead < 0x80) return lead;
  size_t extra;
  char32_t c;
  char32_t least;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  if (utf8.size() - pos <= extra) return -1;
  for (size_t i = 1; i <= extra; ++i) {
    const auto next = static_cast<uint8_t>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) return -1;
    c = (c << 6) | (next & 0x3F);
  }
  length = extra + 1;
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
  return static_cast<int32_t>(c);
}

}  // namespace

std::string ToUtf8(std::string_view bytes, CodePage cp) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, CharOfByte(static_cast<uint8_t>(b), cp));
  return out;
}

std::string FromUtf8(std::string_view utf8, CodePage cp) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    size_t length;
    const int32_t c = DecodeUtf8(utf8, pos, length);
    const int b = c < 0 ? -1 : ByteOfChar(static_cast<char32_t>(c), cp);
    out += b < 0 ? '?' : static_cast<char>(b);
    pos += length;
  }
  return out;
}

}  // namespace common
