/*
 * Moves 16-bit and 32-bit integers and IEEE singles between host values and byte arrays. The Read
 * and Write functions work by shifts on single bytes, so they give the same result whatever the
 * host's byte order and p needs no alignment. Signed and float variants reuse the unsigned ones
 * and only reinterpret the bits. Nothing checks p: the caller provides two or four bytes.
 */
#include "common/byte_order.h"

#include <bit>
#include <cstring>

namespace common {

// The shifts work on an int, so the cast must drop the upper bits: 0x1234 gives 0x123412, cut to
// 0x3412.
uint16_t BigEndianWord(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }

uint32_t BigEndianLong(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}

// The swap is done on the integer, before the bits become a float: raw 0x0000803F becomes
// 0x3F800000, which is 1.0.
float BigEndianFloat(uint32_t raw) { return std::bit_cast<float>(BigEndianLong(raw)); }

uint16_t ReadU16BE(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
int16_t ReadS16BE(const uint8_t* p) { return static_cast<int16_t>(ReadU16BE(p)); }
uint32_t ReadU32BE(const uint8_t* p) {
  // Each byte is widened first; as an int, a byte from 0x80 up would be shifted into the sign bit.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
int32_t ReadS32BE(const uint8_t* p) { return static_cast<int32_t>(ReadU32BE(p)); }
float ReadF32BE(const uint8_t* p) { return std::bit_cast<float>(ReadU32BE(p)); }

void WriteU16BE(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value >> 8);
  p[1] = static_cast<uint8_t>(value);
}
void WriteU32BE(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value >> 24);
  p[1] = static_cast<uint8_t>(value >> 16);
  p[2] = static_cast<uint8_t>(value >> 8);
  p[3] = static_cast<uint8_t>(value);
}
void WriteF32BE(uint8_t* p, float value) { WriteU32BE(p, std::bit_cast<uint32_t>(value)); }

uint16_t ReadU16LE(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int16_t ReadS16LE(const uint8_t* p) { return static_cast<int16_t>(ReadU16LE(p)); }
uint32_t ReadU32LE(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
int32_t ReadS32LE(const uint8_t* p) { return static_cast<int32_t>(ReadU32LE(p)); }
float ReadF32LE(const uint8_t* p) { return std::bit_cast<float>(ReadU32LE(p)); }

void WriteU16LE(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
}
void WriteU32LE(uint8_t* p, uint32_t value) {
  p[0] = static_cast<uint8_t>(value);
  p[1] = static_cast<uint8_t>(value >> 8);
  p[2] = static_cast<uint8_t>(value >> 16);
  p[3] = static_cast<uint8_t>(value >> 24);
}
void WriteF32LE(uint8_t* p, float value) { WriteU32LE(p, std::bit_cast<uint32_t>(value)); }

}  // namespace common
