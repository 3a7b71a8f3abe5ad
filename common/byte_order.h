// Byte order of the records that cross a file or the wire.
//
// The instrument's numbers are big-endian, the settings file's little-endian.
// Records are byte arrays of their exact size; fields are read and written at
// their offsets through these functions, never by casting a struct onto bytes.
#pragma once

#include <cstdint>

namespace common {

// Swap the bytes of an instrument value read as a host number.
uint16_t BigEndianWord(uint16_t value);
uint32_t BigEndianLong(uint32_t value);
// Reverse the four bytes of a raw value and read them as an IEEE single.
float BigEndianFloat(uint32_t raw);

uint16_t ReadU16BE(const uint8_t* p);
int16_t ReadS16BE(const uint8_t* p);
uint32_t ReadU32BE(const uint8_t* p);
int32_t ReadS32BE(const uint8_t* p);
float ReadF32BE(const uint8_t* p);
void WriteU16BE(uint8_t* p, uint16_t value);
void WriteU32BE(uint8_t* p, uint32_t value);
void WriteF32BE(uint8_t* p, float value);

uint16_t ReadU16LE(const uint8_t* p);
int16_t ReadS16LE(const uint8_t* p);
uint32_t ReadU32LE(const uint8_t* p);
int32_t ReadS32LE(const uint8_t* p);
float ReadF32LE(const uint8_t* p);
void WriteU16LE(uint8_t* p, uint16_t value);
void WriteU32LE(uint8_t* p, uint32_t value);
void WriteF32LE(uint8_t* p, float value);

}  // namespace common
