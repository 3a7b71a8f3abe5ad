// SZDD-packed files (the LZSS format of the MS-DOS "COMPRESS" tool), as the
// upgrade image may be shipped, expanded in memory through libmspack.
#pragma once

#include <cstddef>
#include <cstdint>

namespace upgrade {

inline constexpr size_t kSzddSignatureSize = 8;

bool HasSzddSignature(const uint8_t* data, size_t size);

// Expands the packed file data[size] into out[capacity]; output past the
// capacity is dropped. Returns the number of bytes placed in out, which is
// all that was expanded before any error in the packed stream.
size_t ExpandSzdd(const uint8_t* data, size_t size, uint8_t* out, size_t capacity);

}  // namespace upgrade
