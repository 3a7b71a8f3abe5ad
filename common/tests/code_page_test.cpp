/*
 * Checks the conversion between 8-bit Windows code pages and UTF-8 in both directions: real texts,
 * all 256 byte values, characters the code page lacks and malformed UTF-8. Bytes must survive the
 * round trip, while text that cannot be expressed turns into question marks.
 */
#include "common/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::CodePage;
using common::FromUtf8;
using common::ToUtf8;

TEST(CodePage, ConvertsTheLanguagesTexts) {
  struct Case {
    const char* bytes;
    const char* utf8;
    CodePage cp;
  };
  // The first German text is split after \xFC because the following "be" are hex digits and would
  // be read as part of the escape.
  const Case cases[] = {
      {"File", "File", CodePage::Windows1252},
      {"Messergebnisse \xFC" "bertragen", "Messergebnisse übertragen", CodePage::Windows1252},
      {"\xC4\xD6\xDC\xE4\xF6\xFC\xDF", "ÄÖÜäöüß", CodePage::Windows1252},
      {"\x80 \x84\x93\x94 \x96\x97 \x99 \x9F", "€ „“” –— ™ Ÿ", CodePage::Windows1252},
      {"\xD4\xE0\xE9\xEB", "Файл", CodePage::Windows1251},
      {"\xC0\xDF\xE0\xFF \xA8\xB8", "АЯая Ёё", CodePage::Windows1251},
      {"\x80\x81\x88\xA5\xB4\xB9", "ЂЃ€Ґґ№", CodePage::Windows1251},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(c.bytes, c.cp), c.utf8) << c.utf8;
    EXPECT_EQ(FromUtf8(c.utf8, c.cp), c.bytes) << c.utf8;
  }
}

// Records are byte strings whatever they hold: every byte, the undefined
// positions and NUL included, survives the way to UTF-8 and back.
TEST(CodePage, EveryByteRoundTrips) {
  std::string all;
  // Built byte by byte, because a string literal would end at the NUL when converted to
  // std::string.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (CodePage cp : {CodePage::Windows1252, CodePage::Windows1251}) {
    const std::string utf8 = ToUtf8(all, cp);
    EXPECT_EQ(FromUtf8(utf8, cp), all);
  }
  // Positions the code page leaves undefined map to the code point of the same value, which is
  // what makes the round trip lossless.
  EXPECT_EQ(ToUtf8("\x81\x8D\x8F\x90\x9D", CodePage::Windows1252), "\u0081\u008D\u008F\u0090\u009D");
  EXPECT_EQ(ToUtf8("\x98", CodePage::Windows1251), "\u0098");
}

TEST(CodePage, WhatTheCodePageCannotHoldBecomesQuestionMark) {
  EXPECT_EQ(FromUtf8("Файл ü", CodePage::Windows1252), "???? \xFC");
  EXPECT_EQ(FromUtf8("Файл ü", CodePage::Windows1251), "\xD4\xE0\xE9\xEB ?");
  // The emoji takes four bytes in UTF-8 but gives one question mark, as it is one character.
  EXPECT_EQ(FromUtf8("a😀b", CodePage::Windows1252), "a?b");
}

TEST(CodePage, MalformedUtf8BecomesQuestionMarksWithoutOverrun) {
  struct Case {
    // std::string and not a char pointer, so that the case with an embedded NUL keeps its length
    // of 3.
    std::string input;
    std::string expected;
  };
  // A sequence of full length with a forbidden value gives one mark, as the two bytes C0 AF do; a
  // sequence cut short gives one mark for each of its bytes, so E2 82 gives two.
  const Case cases[] = {
      {"a\x80z", "a?z"},             // stray continuation byte
      {"a\xC3", "a?"},               // cut at the end
      {"\xE2\x82", "??"},            // cut three-byte sequence
      {"\xC0\xAF", "?"},             // overlong '/'
      {"\xED\xA0\x80", "?"},         // surrogate
      {"\xF4\x90\x80\x80", "?"},     // beyond U+10FFFF
      {"\xFF\xFEok", "??ok"},        // bytes that never start a sequence
      {std::string("x\0y", 3), std::string("x\0y", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromUtf8(c.input, CodePage::Windows1252), c.expected);
  }
}

}  // namespace
