// Decimal texts of numbers, byte for byte as the C library's "%.Nf", "%u"
// and "%d" write them, without going through printf: a decoded record turns
// thousands of values into text.
#pragma once

#include <cstddef>
#include <cstdint>

namespace common {

// The text of FormatText(dst, size, "%.*f", decimals, value), cut alike.
size_t FormatFixed(char* dst, size_t size, double value, int decimals);
// The texts of "%llu" and "%lld", cut alike.
size_t FormatUnsigned(char* dst, size_t size, uint64_t value);
size_t FormatSigned(char* dst, size_t size, int64_t value);

}  // namespace common
