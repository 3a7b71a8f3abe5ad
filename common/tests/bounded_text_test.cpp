/*
 * Checks that the text helpers cut to the buffer they are given, terminate what they write and
 * return the length kept.
 */
#include "common/bounded_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace common;

TEST(BoundedText, CopyCutsAndTerminates) {
  char field[5];
  // Five bytes hold four characters and the terminator, which the returned count leaves out.
  EXPECT_EQ(CopyText(field, "abcdefgh"), 4u);
  EXPECT_STREQ(field, "abcd");
  EXPECT_EQ(CopyText(field, nullptr), 0u);
  EXPECT_STREQ(field, "");
}

TEST(BoundedText, FormatCutsAndUsesDecimalPoint) {
  char field[6];
  EXPECT_EQ(FormatText(field, sizeof field, "%.2f", 12.5), 5u);
  EXPECT_STREQ(field, "12.50");
  // The result is the 5 characters kept, not the 7 the whole number needs.
  EXPECT_EQ(FormatText(field, sizeof field, "%d", 1234567), 5u);
  EXPECT_STREQ(field, "12345");
}

TEST(BoundedText, FixedFieldWithoutTerminatorIsBounded) {
  const uint8_t id[4] = {'V', 'K', 'T', '2'};
  char text[16];
  EXPECT_EQ(ReadFixedText(id, sizeof id, text, sizeof text), 4u);
  EXPECT_STREQ(text, "VKT2");
  char small[3];
  EXPECT_EQ(ReadFixedText(id, sizeof id, small, sizeof small), 2u);
  EXPECT_STREQ(small, "VK");

  uint8_t field[4];
  // The 0xAA fill shows that the unused tail is really zeroed.
  memset(field, 0xAA, sizeof field);
  WriteFixedText(field, sizeof field, "ab");
  EXPECT_EQ(memcmp(field, "ab\0\0", 4), 0);
  WriteFixedText(field, sizeof field, "abcdef");
  EXPECT_EQ(memcmp(field, "abc\0", 4), 0);
}

}  // namespace
