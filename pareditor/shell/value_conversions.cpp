/*
 * Turns the two-byte words of a parameter set into numbers and back, tests and reads typed texts,
 * and orders cable rows. Reading swaps the word first and then interprets it; writing narrows the
 * value to 16 bits first and swaps last, so arithmetic sees host-order values only. Writers that
 * take a float go through TruncatedLowWord, except for FloatToBE, which keeps all four bytes. The
 * Check functions pass a failure to ReportError, while the plain tests only return it.
 */
#include "pareditor/shell/value_conversions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "common/byte_order.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

using common::BigEndianWord;

// The position in this table is the code stored in the record, so the order must not change.
constexpr int16_t kImpedances[] = {100, 120, 135, 150, 600};
constexpr uint16_t kSystemFilterCode = 100;
constexpr uint16_t kSystemFilterIndex = 10;

// Every cable row starts with its frequency as a single.
int CompareFirstFloat(const void* a, const void* b) {
  float x, y;
  // Copied rather than read through a float pointer, because a row arrives as untyped bytes.
  // Comparing instead of subtracting keeps small differences: 0.5 - 0.25 as an int would be 0.
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  if (x < y) return -1;
  if (x > y) return 1;
  return 0;
}

long long ReadDecimal(const char* text) {
  errno = 0;
  // strtoll saturates at the 64-bit limits by itself.
  return text ? std::strtoll(text, nullptr, 10) : 0;
}

}  // namespace

uint16_t ToneFromBE(uint16_t word) { return BigEndianWord(word); }
uint16_t ToneToBE(uint16_t tone) { return BigEndianWord(tone); }
uint16_t BitloadFromBE(uint16_t word) { return BigEndianWord(word); }
uint16_t BitloadToBE(uint16_t bitload) { return BigEndianWord(bitload); }
uint16_t UkFreqFromBE(uint16_t word) { return BigEndianWord(word); }

float ToneToKHz(uint16_t tone) { return static_cast<float>(tone) * 4.3125f; }

uint16_t TruncatedLowWord(double value) {
  // The limit is 2 to the 63rd; converting a larger double to int64_t would be undefined. Going
  // through int64_t also keeps negative values: -1.5 becomes -1 and then 0xFFFF.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2233720368547758e18) return 0;
  return static_cast<uint16_t>(static_cast<int64_t>(value));
}

float CentiFromBE(uint16_t word) {
  // The cast to int16_t must come before the scaling, or negative values are lost: 0xFFF6 is -10
  // and gives -0.1, not 655.26.
  return static_cast<float>(static_cast<int16_t>(BigEndianWord(word)) * 0.01);
}

uint16_t CentiWord(float value) {
  // A float is off its decimal value by at most 6e-8 of it; the bias toward
  // the magnitude is larger than that and far below one hundredth.
  const double hundredths = static_cast<double>(value) * 100.0;
  // The single nearest 0.29 gives about 28.999999 hundredths; the bias of 0.000029 lifts it past
  // 29 before truncation. copysign pushes negative values away from zero in the same way, so -0.29
  // gives -29.
  return TruncatedLowWord(hundredths + std::copysign(std::fabs(hundredths) * 1e-6, hundredths));
}

uint16_t CentiToBE(float value) { return BigEndianWord(CentiWord(value)); }

int32_t RateFromBE(uint16_t word) { return BigEndianWord(word); }
// Only the low 16 bits are kept, so rates outside 0..65535 wrap: 65536 is stored as 0.
uint16_t RateToBE(int32_t rate) { return BigEndianWord(static_cast<uint16_t>(rate)); }

float SignedFromBE(uint16_t word) { return static_cast<int16_t>(BigEndianWord(word)); }
// Shares its body with UnsignedToBE because two's complement gives -1 and 65535 the same word;
// only the readers differ.
uint16_t SignedToBE(float value) { return BigEndianWord(TruncatedLowWord(value)); }
float UnsignedFromBE(uint16_t word) { return BigEndianWord(word); }
uint16_t UnsignedToBE(float value) { return BigEndianWord(TruncatedLowWord(value)); }

// The argument only carries the record's bytes, so it has no meaning as a number until they are
// reversed. The swap is done on an integer copy.
float FloatFromBE(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  bits = common::BigEndianLong(bits);
  float result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

float FloatToBE(float value) { return FloatFromBE(value); }

int16_t ImpedanceFromCode(uint16_t word) {
  const uint16_t code = BigEndianWord(word);
  return code < std::size(kImpedances) ? kImpedances[code] : 0;
}

uint16_t ImpedanceToCode(int16_t ohm) {
  for (uint16_t code = 0; code < std::size(kImpedances); ++code) {
    if (kImpedances[code] == ohm) return BigEndianWord(code);
  }
  // Also the word for 100 Ohm, code 0.
  return 0;
}

uint16_t FilterFromCode(uint16_t word) {
  const uint16_t code = BigEndianWord(word);
  if (code <= 9) return code;
  // Code 10 itself is not a filter code and gives 0; index 10 is reached through code 100 alone.
  return code == kSystemFilterCode ? kSystemFilterIndex : 0;
}

uint16_t FilterToCode(uint16_t index) {
  if (index <= 9) return BigEndianWord(index);
  return index == kSystemFilterIndex ? BigEndianWord(kSystemFilterCode) : 0;
}

bool ScanNumberText(uint8_t mode, const char* text) {
  if (!text || text[0] == '\0') return false;
  if (mode == kUnsignedText) {
    for (const char* p = text; *p; ++p) {
      if (*p < '0' || *p > '9') return false;
    }
    return true;
  }
  if (mode == kDecimalText) {
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    bool point = false;
    for (; *p; ++p) {
      if (*p == '.' && !point) {
        point = true;
      } else if (*p < '0' || *p > '9') {
        // A second point ends here too, since '.' sorts below '0': "1.2.3" fails at its second
        // point.
        return false;
      }
    }
  }
  return true;
}

bool CheckNumberText(uint8_t mode, const char* text) {
  // Tested ahead of ScanNumberText, whose plain false would not tell an empty text from a wrong
  // character.
  if (!text || text[0] == '\0') {
    ReportError(kErrorNone);
    return false;
  }
  if (ScanNumberText(mode, text)) return true;
  ReportError(kErrorInvalidCharacter);
  return false;
}

bool InRange16(uint16_t value, uint16_t min, uint16_t max) { return min <= value && value <= max; }

bool CheckRange16(uint16_t value, uint16_t min, uint16_t max) {
  if (InRange16(value, min, max)) return true;
  ReportError(kErrorOutOfLimits);
  return false;
}

bool CheckRangeFloat(float value, float min, float max) {
  // Written as a positive test so that a NaN, which fails every comparison, is reported as out of
  // limits.
  if (min <= value && value <= max) return true;
  ReportError(kErrorOutOfLimits);
  return false;
}

bool CheckRange32(uint32_t value, uint32_t min, uint32_t max) {
  if (min <= value && value <= max) return true;
  ReportError(kErrorOutOfLimits);
  return false;
}

int32_t TextToInt(const char* text) {
  const long long value = ReadDecimal(text);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

uint32_t TextToUInt(const char* text) {
  const long long value = ReadDecimal(text);
  if (value > static_cast<long long>(UINT32_MAX)) return UINT32_MAX;
  // Negative values wrap only down to INT32_MIN; anything lower stays at 0x80000000.
  if (value < INT32_MIN) return static_cast<uint32_t>(INT32_MIN);
  return static_cast<uint32_t>(value);
}

float TextToFloat(const char* text) {
  float value = 0;
  if (!text || std::sscanf(text, "%f", &value) != 1) return 0;
  return value;
}

std::string ValueText(const char* format, double value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  // True when only zeros and points follow the minus sign: -0.04 through "%.1f" prints "-0.0" and
  // returns "0.0", while "-0.05" keeps its sign because the span stops at the 5.
  const bool zero = text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1);
  return zero ? text + 1 : text;
}

int CompareAdslFreq(const void* a, const void* b) { return CompareFirstFloat(a, b); }
int CompareDsl1Freq(const void* a, const void* b) { return CompareFirstFloat(a, b); }
int CompareDsl2Freq(const void* a, const void* b) { return CompareFirstFloat(a, b); }
int CompareVoiceFreq(const void* a, const void* b) { return CompareFirstFloat(a, b); }
int CompareUkFreq(const void* a, const void* b) { return CompareFirstFloat(a, b); }

}  // namespace pareditor
