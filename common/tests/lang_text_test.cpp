/*
 * Checks how one text in three languages is packed into a byte record and how LangIndex picks an
 * entry out of it. The entries lie in the order English, German, Russian, each ended by a zero
 * byte and the later two led by 0x07, while LangIndex 1 selects Russian and 2 German. LangIndex is
 * a global that the tests leave changed, so each test sets it before it selects a text.
 */
#include "common/lang_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/common_init.h"

namespace {

using common::GetLangText;
using common::LangIndex;
using common::MultiLangText;

class LangText : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
};

TEST_F(LangText, RecordHasTheCodePageBytesOfEachEntry) {
  const MultiLangText file{"File", "Datei", "Файл"};
  // The Cyrillic word takes eight bytes in UTF-8 but four here, one per letter in Windows-1251.
  const uint8_t expected[] = {0x46, 0x69, 0x6C, 0x65, 0x00, 0x07, 0x44, 0x61, 0x74,
                              0x65, 0x69, 0x00, 0x07, 0xD4, 0xE0, 0xE9, 0xEB, 0x00};
  EXPECT_EQ(memcmp(file.Record(), expected, sizeof expected), 0);

  const MultiLangText title{"VKT2+ Transfer Program"};
  // 22 characters, then zero, 0x07 and a blank twice over, make 28 bytes: a language that was not
  // given is stored as a single blank.
  EXPECT_EQ(memcmp(title.Record(), "VKT2+ Transfer Program\0\x07 \0\x07 ", 28), 0);
  const MultiLangText umlaut{"Get result from instrument", "Messergebnisse übertragen vom Messgerät"};
  LangIndex = 2;
  // The literal is split after \xFC because the b and e that follow are hex digits and would be
  // read into the escape.
  EXPECT_STREQ(GetLangText(umlaut), "Messergebnisse \xFC" "bertragen vom Messger\xE4t");
}

TEST_F(LangText, SelectsTheEntryOfTheLanguageOrFallsBackToEnglish) {
  const MultiLangText file{"File", "Datei", "Файл"};
  const MultiLangText auxiliary{"Auxilliary information", "Weitere Informationen", " "};
  const MultiLangText title{"VKT2+ Transfer Program"};
  const MultiLangText germanBlank{"Close", " ", "Закрыть"};
  const MultiLangText twoBlanks{"Gap", "  ", " x"};  // only a single blank falls back
  struct Case {
    const MultiLangText* text;
    uint8_t lang;
    std::string expected;
  };
  const Case cases[] = {
      {&file, 0, "File"},
      {&file, 2, "Datei"},
      {&file, 1, "\xD4\xE0\xE9\xEB"},
      {&file, 5, "File"},      // a damaged settings file
      {&file, 255, "File"},
      {&auxiliary, 1, "Auxilliary information"},
      {&auxiliary, 2, "Weitere Informationen"},
      {&title, 2, "VKT2+ Transfer Program"},
      {&title, 1, "VKT2+ Transfer Program"},
      {&germanBlank, 2, "Close"},
      {&germanBlank, 1, "\xC7\xE0\xEA\xF0\xFB\xF2\xFC"},
      {&twoBlanks, 2, "  "},
      {&twoBlanks, 1, " x"},
  };
  for (const Case& c : cases) {
    LangIndex = c.lang;
    const char* record = c.text->Record();
    const char* entry = GetLangText(*c.text);
    EXPECT_EQ(entry, c.expected) << int(c.lang) << " " << record;
    // A pointer into the record itself, never a copy.
    EXPECT_GE(entry, record);
    EXPECT_LT(entry, record + 200);
  }
}

TEST_F(LangText, PlainLiteralsComeBackUnchanged) {
  for (uint8_t lang : {0, 1, 2, 5}) {
    LangIndex = lang;
    EXPECT_EQ(GetLangText(common::kEmptyText), common::kEmptyText);
    EXPECT_EQ(GetLangText(common::kBlankText), common::kBlankText);
    // EXPECT_EQ compares C strings by address, so the very pointer passed in must come back.
    EXPECT_EQ(GetLangText(common::kFourBlanks), common::kFourBlanks);
  }
  EXPECT_STREQ(common::kFourBlanks, "    ");
}

// Records that arrive as bytes (tables of fixed slots) select the same way.
TEST_F(LangText, WalksARawRecord) {
  // Split before the F, which is a hex digit. The third entry is a single blank, so Russian falls
  // back to "Filter".
  const char slot[50] = "Filter\0\x07" "Filtr\0\x07 ";
  LangIndex = 2;
  EXPECT_STREQ(GetLangText(slot), "Filtr");
  LangIndex = 1;
  EXPECT_STREQ(GetLangText(slot), "Filter");
}

TEST_F(LangText, RussianTextsAreHeldInCodePage1251) {
  LangIndex = 1;
  EXPECT_EQ(common::LangCodePage(), common::CodePage::Windows1251);
  LangIndex = 2;
  EXPECT_EQ(common::LangCodePage(), common::CodePage::Windows1252);
}

}  // namespace
