#include "firmware/core/text_engine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "firmware/core/lcd_model.h"
#include "firmware/core/text_tables.h"
#include "firmware/headless/headless_host.h"

namespace firmware {
namespace {

class TextEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    InitTextEngine();
  }
  static std::string Text(TextId id) {
    char buffer[kTextBufferSize];
    GetTextById(id, buffer, sizeof buffer);
    return buffer;
  }
  static int LitPixels(int bitmap, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += LcdPixel(bitmap, x, y);
    return n;
  }
  headless::HeadlessHost host;
};

TEST_F(TextEngineTest, LanguageColumnAndTableRanges) {
  EXPECT_EQ(Text(kTextMar), "MAR");
  FirmwareLanguage = 2;
  EXPECT_EQ(Text(kTextMar), "M\xC4R");
  FirmwareLanguage = 1;  // the code-page test: German texts as well
  EXPECT_EQ(Text(kTextPsopho), "POTS");
  FirmwareLanguage = 0;
  EXPECT_EQ(Text(kTextPsopho), "PSOPHO");
  EXPECT_EQ(Text(1847), "01234 qwertyuiopasdfghjklzxcvbnm");
  // unused ranges, table C and ids past every table are empty
  for (TextId id : {882u, 999u, 1938u, 1999u, 2000u, 2001u, 2058u, 70000u}) EXPECT_EQ(Text(id), "") << id;
  // the fine space of the switch-adapter test names is code 3
  EXPECT_EQ(Text(kTextKluTest), "KLU\x03" "5MR TEST");
}

TEST_F(TextEngineTest, LookupIsCutToTheBuffer) {
  char buffer[6];
  std::memset(buffer, 'x', sizeof buffer);
  GetTextById(kTextEntryRowLower, buffer, 4);
  EXPECT_STREQ(buffer, "012");
  EXPECT_EQ(buffer[4], 'x');
}

TEST_F(TextEngineTest, TextsStayWithinTheInstrumentsLength) {
  const std::span<const TextPair> tables[] = {kTextTableA, kTextTableB, kTextTableC};
  for (const auto& table : tables) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_LE(std::strlen(table[i].english), 53u) << i;
      EXPECT_LE(std::strlen(table[i].german), 53u) << i;
    }
  }
}

TEST_F(TextEngineTest, FontMetricsAndSecondGlyphSet) {
  struct Case {
    std::uint8_t font, height, spacing, digit, space;
  } const cases[] = {{0, 9, 1, 5, 5}, {1, 10, 1, 5, 5}, {2, 12, 2, 8, 8}, {3, 9, 0, 5, 5}};
  for (const Case& c : cases) {
    SelectLcdFont(c.font);
    EXPECT_EQ(CurrentFont.height, c.height);
    EXPECT_EQ(CurrentFont.spacing, c.spacing);
    EXPECT_EQ(GlyphWidth('0'), c.digit);
    EXPECT_EQ(GlyphWidth(' '), c.space);
    EXPECT_EQ(CharWidth('7'), c.digit + c.spacing);
    // codes below 32 add no spacing
    EXPECT_EQ(CharWidth(16), GlyphWidth(16));
  }
  SelectLcdFont(kFontNormal);
  for (std::uint8_t code = 1; code <= 8; ++code) EXPECT_EQ(CharWidth(code), code);
  SelectLcdFont(kFontThin);
  EXPECT_EQ(GlyphWidth(3), 6);  // every code below 32 is 6 pixels in the thin font

  FirmwareLanguage = 1;
  SelectLcdFont(kFontNormal);
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
  EXPECT_EQ(CurrentFont.glyphsHigh.data(), kFontEntries[5].glyphsHigh.data());
  EXPECT_NE(kFontEntries[5].glyphsHigh.data(), kFontEntries[1].glyphsHigh.data());
  EXPECT_EQ(CurrentFont.glyphsLow.data(), kFontEntries[1].glyphsLow.data());
  SelectLcdFont(9);  // not a font: nothing changes
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
}

TEST_F(TextEngineTest, CentredAndRightAlignedPlacement) {
  // "ADSL2" is 5 x 6 = 30 pixels in font 1
  ASSERT_EQ(TextWidth(Text(kTextAdsl2).c_str()), 30u);
  TextX = 160;
  TextY = 40;
  DrawTextIdCentered(kTextAdsl2);
  EXPECT_EQ(TextX, 146 + 30);

  // "ADSL" is 4 x 10 = 40 pixels in the large font: ends with its spacing on
  // column 319, so drawing wraps exactly to the start of the next row
  SelectLcdFont(kFontLarge);
  TextX = 319;
  TextY = 60;
  DrawTextIdRight(kTextAdsl);
  EXPECT_EQ(TextX, 0);
  EXPECT_EQ(TextY, 61);
  EXPECT_EQ(LitPixels(0, 0, 60, 279, 75), 0);
  EXPECT_GT(LitPixels(0, 280, 60, 319, 75), 0);

  SelectLcdFont(kFontNormal);
  TextX = 10;  // wider than the room on the left: starts at 0
  DrawStringRight("ABCDEFGH");
  EXPECT_EQ(TextX, 48);
}

TEST_F(TextEngineTest, EmptyTextCentredGoesToZeroAndDrawsNothing) {
  TextX = 200;
  TextY = 100;
  DrawTextIdCentered(kTextEmpty);
  EXPECT_EQ(TextX, 0);
  EXPECT_EQ(LitPixels(0, 0, 0, 319, 239), 0);
  TextX = 200;
  DrawStringCentered("");
  EXPECT_EQ(TextX, 0);
}

TEST_F(TextEngineTest, SoftKeyLabelsCentreInTheirSlots) {
  struct Case {
    int slot;
    TextId id;
    std::int32_t start;
  } const cases[] = {
      {1, kTextTel, 3 + (51 - 18) / 2},   // 18 pixels
      {6, kTextOn, 268 + (51 - 12) / 2},  // 12 pixels
      {4, kTextReset, 162 + (51 - 30) / 2},
  };
  for (const Case& c : cases) {
    const std::uint32_t width = TextWidth(Text(c.id).c_str());
    DrawSoftKeyLabel(c.slot, c.id);
    EXPECT_EQ(TextY, kSoftKeyRow);
    EXPECT_EQ(TextX, c.start + static_cast<std::int32_t>(width)) << c.slot;
  }
}

TEST_F(TextEngineTest, ClearSoftKeyLabelBlanksOnlyItsSlot) {
  LcdFillRect(0, 227, 320, 237, true, 0);
  SelectLcdFont(kFontSmall);
  ClearSoftKeyLabel(4);
  EXPECT_EQ(LitPixels(0, 162, 227, 215, 236), 0);
  EXPECT_EQ(LitPixels(0, 161, 227, 161, 236), 10);
  EXPECT_EQ(LitPixels(0, 216, 227, 216, 236), 10);
  EXPECT_EQ(CurrentFontNumber, kFontSmall);
  ClearSoftKeyLabel(1);
  EXPECT_EQ(LitPixels(0, 0, 227, 55, 236), 0);
  const int before = LitPixels(0, 0, 227, 319, 236);
  ClearSoftKeyLabel(0);
  ClearSoftKeyLabel(7);
  EXPECT_EQ(LitPixels(0, 0, 227, 319, 236), before);
}

TEST_F(TextEngineTest, ScreenTemplateCodesFontAlignmentAndLanguage) {
  // x 13160: font 0, centred on 160; x 2319: font 1 right-aligned at 319
  const TemplateText list[] = {
      {{{13160, 30}, {13160, 30}, {13160, kTemplateHidden}}, kTextAdsl2},
      {{{2319, 50}, {2319, 50}, {2319, 50}}, kTextOn},
      {{{11010, 70}, {11010, 70}, {11010, 70}}, kTextTel},
      {{{0, 0}, {0, 0}, {0, 0}}, 0},
  };
  LcdFillRect(0, 0, 320, 223, true, 1);
  SelectLcdFont(kFontLarge);
  DrawScreenTemplate(list);
  EXPECT_EQ(LitPixels(1, 0, 0, 319, 222), 0);  // plane 1 cleared
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
  // "ADSL2" in font 0 is 30 pixels: columns 146-175
  EXPECT_EQ(LitPixels(0, 0, 30, 145, 38), 0);
  EXPECT_GT(LitPixels(0, 146, 30, 175, 38), 0);
  EXPECT_EQ(LitPixels(0, 176, 30, 319, 38), 0);
  // "ON" right-aligned at 319 in font 1: columns 308-319
  EXPECT_EQ(LitPixels(0, 0, 50, 307, 59), 0);
  EXPECT_GT(LitPixels(0, 308, 50, 319, 59), 0);
  // thousands digit 1: left in font 0 at 10
  EXPECT_GT(LitPixels(0, 10, 70, 27, 78), 0);
  EXPECT_EQ(LitPixels(0, 0, 79, 319, 80), 0);

  FirmwareLanguage = 2;
  DrawScreenTemplate(list);
  EXPECT_EQ(LitPixels(0, 0, 30, 319, 38), 0);  // hidden in German
  EXPECT_GT(LitPixels(0, 300, 50, 319, 59), 0);
}

}  // namespace
}  // namespace firmware
