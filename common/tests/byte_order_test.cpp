/*
 * Checks the byte swaps and the reads and writes at byte offsets, in both byte orders and for
 * signed, unsigned and float values.
 */
#include "common/byte_order.h"

#include <gtest/gtest.h>

namespace {

using namespace common;

TEST(ByteOrder, SwapsInstrumentNumbers) {
  EXPECT_EQ(BigEndianWord(0xB1E0), 0xE0B1);
  EXPECT_EQ(BigEndianLong(0x11223344u), 0x44332211u);
  // 1.0f is 3F 80 00 00 on the wire; read little-endian as 0x0000803F.
  EXPECT_FLOAT_EQ(BigEndianFloat(0x0000803Fu), 1.0f);
}

TEST(ByteOrder, ReadsAndWritesAtOffsets) {
  uint8_t b[8] = {};
  // Offset 1 is odd on purpose, to cover unaligned access. 0xB1E0 is 45536, which read as signed
  // 16 bits is 45536 - 65536 = -20000.
  WriteU16BE(b + 1, 0xB1E0);
  EXPECT_EQ(b[1], 0xB1);
  EXPECT_EQ(b[2], 0xE0);
  EXPECT_EQ(ReadS16BE(b + 1), -20000);
  WriteU32LE(b + 4, 0x01020304u);
  EXPECT_EQ(b[4], 0x04);
  EXPECT_EQ(ReadU32LE(b + 4), 0x01020304u);
  WriteF32BE(b, -2.5f);
  EXPECT_FLOAT_EQ(ReadF32BE(b), -2.5f);
  WriteF32LE(b, 3.25f);
  EXPECT_FLOAT_EQ(ReadF32LE(b), 3.25f);
  WriteU16LE(b, 0xFFFE);
  EXPECT_EQ(ReadS16LE(b), -2);
  WriteU32BE(b, 0x80000000u);
  EXPECT_EQ(ReadS32BE(b), INT32_MIN);
}

}  // namespace
