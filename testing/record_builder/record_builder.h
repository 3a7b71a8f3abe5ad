// Builds the bytes of an instrument record for a test: words, bytes and
// texts put at their offsets in the instrument's byte order, so that a test
// states a record field by field as the instrument lays it out. A write
// past the end of the record stops the test program: a fixture that does
// not fit its record is a fault of the test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace testing_records {

class RecordBuilder {
 public:
  RecordBuilder(uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  RecordBuilder& Byte(size_t offset, uint8_t value);
  RecordBuilder& Word(size_t offset, uint16_t value);          // big-endian
  RecordBuilder& SignedWord(size_t offset, int16_t value);     // big-endian
  // count words from offset on, each value.
  RecordBuilder& Words(size_t offset, size_t count, int16_t value);
  RecordBuilder& Float(size_t offset, float value);            // big-endian IEEE single
  // The characters of text, not terminated.
  RecordBuilder& Chars(size_t offset, const char* text);

 private:
  uint8_t* At(size_t offset, size_t length);
  uint8_t* bytes_;
  size_t size_;
};

}  // namespace testing_records
