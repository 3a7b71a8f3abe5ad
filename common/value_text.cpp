#include "common/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/bounded_text.h"

namespace common {

namespace {

// The longest fixed text: the 309 integer digits of the largest double, a
// sign, a point and the decimals.
constexpr int kMaxDecimals = 40;
constexpr size_t kFixedTextSize = 312 + kMaxDecimals;

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kScaledDecimals = 9;
// Scaled values below this convert to uint64_t exactly.
constexpr double kScaledLimit = 9007199254740992.0;  // 2^53

size_t Put(char* dst, size_t size, const char* text, size_t length) {
  if (size == 0) return 0;
  const size_t n = std::min(length, size - 1);
  std::memcpy(dst, text, n);
  dst[n] = '\0';
  return n;
}

// A value that a float holds exactly, times 10^decimals, is exact in a
// double (24 significant bits and at most 21 of 5^9), so rounding the
// product to an integer rounds the decimal value as printf does: to the
// nearest, ties to even.
bool ScaledExactly(double value, int decimals, uint64_t* scaled) {
  if (decimals > kScaledDecimals || !std::isfinite(value)) return false;
  if (static_cast<double>(static_cast<float>(value)) != value) return false;
  const double product = std::nearbyint(std::fabs(value) * static_cast<double>(kPowersOfTen[decimals]));
  if (product >= kScaledLimit) return false;
  *scaled = static_cast<uint64_t>(product);
  return true;
}

// "-"?, the integer part, then "." and exactly decimals digits.
size_t ScaledText(char* text, bool negative, uint64_t scaled, int decimals) {
  char digits[24];
  const int count = static_cast<int>(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
  // Leading zeros up to one integer digit before the decimals.
  const int length = std::max(count, decimals + 1);
  const int integers = length - decimals;
  char* out = text;
  if (negative) *out++ = '-';
  std::memset(out, '0', static_cast<size_t>(length - count));
  std::memcpy(out + (length - count), digits, static_cast<size_t>(count));
  out += integers;
  if (decimals > 0) {
    std::memmove(out + 1, out, static_cast<size_t>(decimals));
    *out = '.';
    out += 1 + decimals;
  }
  return static_cast<size_t>(out - text);
}

}  // namespace

size_t FormatFixed(char* dst, size_t size, double value, int decimals) {
  if (decimals < 0 || decimals > kMaxDecimals) return FormatText(dst, size, "%.*f", decimals, value);
  char text[kFixedTextSize];
  uint64_t scaled = 0;
  if (ScaledExactly(value, decimals, &scaled)) {
    return Put(dst, size, text, ScaledText(text, std::signbit(value), scaled, decimals));
  }
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return FormatText(dst, size, "%.*f", decimals, value);
  return Put(dst, size, text, static_cast<size_t>(result.ptr - text));
}

size_t FormatUnsigned(char* dst, size_t size, uint64_t value) {
  char text[24];
  return Put(dst, size, text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

size_t FormatSigned(char* dst, size_t size, int64_t value) {
  char text[24];
  return Put(dst, size, text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text));
}

}  // namespace common
