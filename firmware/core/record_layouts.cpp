/*
 * Adds bytes modulo 256 and negates that sum, so bytes adding up to 0x1F0 get the checksum 0x10.
 */
#include "firmware/core/record_layouts.h"

namespace firmware {

std::uint8_t ByteSum(const std::uint8_t* bytes, std::size_t count) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  return sum;
}

std::uint8_t ChecksumOf(const std::uint8_t* bytes, std::size_t count) {
  return static_cast<std::uint8_t>(-ByteSum(bytes, count));
}

}  // namespace firmware
