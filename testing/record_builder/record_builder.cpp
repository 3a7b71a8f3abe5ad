/*
 * Every setter gets its address from At, which checks the span, and returns the builder for
 * chaining. The builder doesn't own the buffer, so copies write to the same record.
 */
#include "testing/record_builder/record_builder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/byte_order.h"

namespace testing_records {

uint8_t* RecordBuilder::At(size_t offset, size_t length) {
  // Comparing with the space left avoids overflow in offset + length; the first test keeps the
  // subtraction from wrapping.
  if (offset > size_ || length > size_ - offset) {
    std::fprintf(stderr, "record fixture writes %zu bytes at %zu past its %zu bytes\n", length, offset, size_);
    std::abort();
  }
  return bytes_ + offset;
}

RecordBuilder& RecordBuilder::Byte(size_t offset, uint8_t value) {
  *At(offset, 1) = value;
  return *this;
}

RecordBuilder& RecordBuilder::Word(size_t offset, uint16_t value) {
  common::WriteU16BE(At(offset, 2), value);
  return *this;
}

RecordBuilder& RecordBuilder::SignedWord(size_t offset, int16_t value) {
  // The cast keeps the two's complement bits: -20000 is stored as B1 E0.
  return Word(offset, static_cast<uint16_t>(value));
}

RecordBuilder& RecordBuilder::Words(size_t offset, size_t count, int16_t value) {
  // Checks the whole run first, so nothing is written when it doesn't fit.
  At(offset, 2 * count);
  for (size_t i = 0; i < count; ++i) SignedWord(offset + 2 * i, value);
  return *this;
}

RecordBuilder& RecordBuilder::Float(size_t offset, float value) {
  common::WriteF32BE(At(offset, 4), value);
  return *this;
}

RecordBuilder& RecordBuilder::Chars(size_t offset, const char* text) {
  const size_t n = std::strlen(text);
  std::memcpy(At(offset, n), text, n);
  return *this;
}

}  // namespace testing_records
