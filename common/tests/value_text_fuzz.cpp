// Arbitrary numbers through the fast value texts and through printf: the
// texts, their lengths and the bytes past them are the same.
//
// Byte 0: bit 0 reads the value as a float (the decoders' values, which take
// the integer path), else as a double; the rest of it the decimals, 0 to 20.
// Byte 1: the size of the destination, 0 to 63. Then the value's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"
#include "common/value_text.h"

namespace {

constexpr size_t kField = 64;

void Compare(const char* fast, size_t fastLength, const char* printed, size_t printedLength) {
  if (fastLength != printedLength || std::memcmp(fast, printed, kField) != 0) {
    std::fprintf(stderr, "fast \"%s\" (%zu), printf \"%s\" (%zu)\n", fast, fastLength, printed, printedLength);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const bool asFloat = (data[0] & 1) != 0;
  const int decimals = (data[0] >> 1) % 21;
  const size_t fieldSize = data[1] % kField;
  double value = 0;
  if (asFloat) {
    float f = 0;
    std::memcpy(&f, data + 2, std::min(size - 2, sizeof f));
    value = f;
  } else {
    std::memcpy(&value, data + 2, std::min(size - 2, sizeof value));
  }
  char fast[kField];
  char printed[kField];
  std::memset(fast, 0x5A, sizeof fast);
  std::memset(printed, 0x5A, sizeof printed);
  Compare(fast, common::FormatFixed(fast, fieldSize, value, decimals), printed,
          common::FormatText(printed, fieldSize, "%.*f", decimals, value));

  int64_t word = 0;
  std::memcpy(&word, data + 2, std::min(size - 2, sizeof word));
  std::memset(fast, 0x5A, sizeof fast);
  std::memset(printed, 0x5A, sizeof printed);
  Compare(fast, common::FormatSigned(fast, fieldSize, word), printed,
          common::FormatText(printed, fieldSize, "%lld", static_cast<long long>(word)));
  std::memset(fast, 0x5A, sizeof fast);
  std::memset(printed, 0x5A, sizeof printed);
  Compare(fast, common::FormatUnsigned(fast, fieldSize, static_cast<uint64_t>(word)), printed,
          common::FormatText(printed, fieldSize, "%llu", static_cast<unsigned long long>(word)));
  return 0;
}
