/*
 * Draws through the hardware layer's routines and reads single pixels back with LcdPixel(bitmap,
 * x, y). The drawing state is global: DrawPlane picks the target plane, TextX and TextY hold the
 * text position, and CurrentFont holds the glyphs that PutChar uses. Tests change this state and
 * leave it changed, so the fixture calls InitHardwareLayer before each one. Bitmaps 0 to 2 are the
 * normal screen's planes, and the overlay's planes start at bitmap 3.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"

namespace {

using namespace firmware;

class HardwareDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { InitHardwareLayer(); }
};

TEST_F(HardwareDrawTest, HorizontalLineDrawsLengthPixels) {
  DrawHLine(0, 0, 320, 1);
  for (int x = 0; x < 320; ++x) ASSERT_TRUE(LcdPixel(0, x, 0)) << x;
  EXPECT_FALSE(LcdPixel(0, 0, 1));
  DrawHLine(10, 5, 0, 1);
  EXPECT_FALSE(LcdPixel(0, 10, 5));
  // The length counts pixels: 10 from column 10 covers 10 to 19, and 20 stays clear.
  DrawHLine(10, 5, 10, 1);
  EXPECT_TRUE(LcdPixel(0, 19, 5));
  EXPECT_FALSE(LcdPixel(0, 20, 5));
  DrawPlane = kPlane2;
  DrawHLine(0, 9, 4, 1);
  EXPECT_TRUE(LcdPixel(2, 3, 9));
  DrawPlane = 5;  // no plane: nothing drawn anywhere
  DrawHLine(0, 20, 4, 1);
  PixelOn(0, 21);
  for (int b = 0; b < kLcdBitmapCount; ++b) EXPECT_FALSE(LcdPixel(b, 0, 20) || LcdPixel(b, 0, 21));
}

TEST_F(HardwareDrawTest, ClearLayerKeepsStatusLineOfPlaneOne) {
  for (int b = 0; b < 3; ++b) LcdFillRect(0, 0, 320, 240, true, b);
  ClearLayer(kPlane1);
  // Row 223 is the first that ClearLayer spares on plane 1; only ClearLayer1Full removes the rows
  // below.
  EXPECT_FALSE(LcdPixel(1, 0, 222));
  EXPECT_TRUE(LcdPixel(1, 0, 223));
  ClearLayer1Full();
  EXPECT_FALSE(LcdPixel(1, 0, 239));
  ClearLayer(kPlane0);
  ClearLayer(kPlane2);
  EXPECT_FALSE(LcdPixel(0, 0, 239));
  EXPECT_FALSE(LcdPixel(2, 319, 239));
  ClearLine(0);  // 11 rows
  DrawPlane = kPlane0;
  LcdFillRect(0, 0, 320, 20, true, 0);
  // Eleven rows from 3 are rows 3 to 13, so the filled rows 2 and 14 on either side must survive.
  ClearLine(3);
  EXPECT_TRUE(LcdPixel(0, 0, 2));
  EXPECT_FALSE(LcdPixel(0, 0, 3));
  EXPECT_FALSE(LcdPixel(0, 319, 13));
  EXPECT_TRUE(LcdPixel(0, 0, 14));
  ClearLine(235);  // runs off the bottom without harm
}

// Lives outside the test because the status line callback is a lambda without captures.
int statusFrames = 0;

TEST_F(HardwareDrawTest, OverlayDrawsOnSecondSetAndLeavesScreen) {
  statusFrames = 0;
  SetStatusLineFrameFunction([] {
    ++statusFrames;
    DrawPlane = kPlane1;
    DrawHLine(0, 230, 320, 1);
    DrawPlane = kPlane0;
  });
  PixelOn(7, 7);
  // Bitmap 4 is plane 1 of the second set, 3 + 1. Filling it first shows that BeginOverlay wipes
  // what an earlier overlay left there.
  LcdFillRect(0, 0, 320, 240, true, 4);
  BeginOverlay();
  EXPECT_EQ(LayerSetBase, 3);
  EXPECT_EQ(Lcd.layerSet, 1);
  EXPECT_EQ(statusFrames, 1);
  EXPECT_FALSE(LcdPixel(4, 0, 0));
  EXPECT_TRUE(LcdPixel(4, 0, 230));
  // The same call that reached bitmap 0 before the overlay now lands in bitmap 3, as LayerSetBase
  // is 3 and DrawPlane is back at plane 0.
  PixelOn(8, 8);
  EXPECT_TRUE(LcdPixel(3, 8, 8));
  EndOverlay();
  EXPECT_EQ(Lcd.layerSet, 0);
  EXPECT_TRUE(LcdPixel(0, 7, 7));
  EXPECT_FALSE(LcdPixel(0, 8, 8));
}

// A narrow test font: every glyph row has all eight columns on.
struct TestFont {
  // One byte per row and four rows per glyph, so a glyph starts at code * 4. The 192 glyphs here
  // and the 64 in high make up the 256 character codes.
  std::vector<std::uint8_t> glyphs = std::vector<std::uint8_t>(192 * 4, 0xFF);
  std::vector<std::uint8_t> high = std::vector<std::uint8_t>(64 * 4, 0xFF);
  std::array<std::uint8_t, 192> widths{};
  std::array<std::uint8_t, 64> highWidths{};
  TestFont() {
    widths.fill(6);
    widths[10] = 4;
    widths['A'] = 5;
    highWidths.fill(3);
  }
  void Select(std::uint8_t spacing) {
    CurrentFont = FontEntry{glyphs, high, widths, highWidths, 4, spacing, DrawGlyphNarrow};
  }
};

TEST_F(HardwareDrawTest, GlyphAdvanceAddsSpacingFromCode32) {
  TestFont font;
  font.Select(1);
  TextX = 10;
  TextY = 20;
  // Width 5 plus spacing 1 moves TextX from 10 to 16. The glyph fills columns 10 to 14 and rows 20
  // to 23.
  PutChar('A');
  EXPECT_EQ(TextX, 16);
  EXPECT_TRUE(LcdPixel(0, 14, 23));
  EXPECT_FALSE(LcdPixel(0, 15, 20));  // the spacing column is set off
  // Codes below 32 get no spacing: 16 + 4 = 20. Code 200 takes its width from the high table and
  // gets spacing again: 20 + 3 + 1 = 24.
  PutChar(10);
  EXPECT_EQ(TextX, 20);
  PutChar(200);
  EXPECT_EQ(TextX, 24);
}

TEST_F(HardwareDrawTest, GlyphOverwritesItsCell) {
  TestFont font;
  font.glyphs['B' * 4] = 0x80;  // first row: only the leftmost column
  font.Select(1);
  // The lit background shows that clear glyph bits and the spacing column are written as off
  // pixels, not skipped.
  LcdFillRect(0, 0, 40, 10, true, 0);
  TextX = 0;
  TextY = 0;
  PutChar('B');
  EXPECT_TRUE(LcdPixel(0, 0, 0));
  EXPECT_FALSE(LcdPixel(0, 1, 0));
  EXPECT_FALSE(LcdPixel(0, 6, 0));  // spacing
  EXPECT_TRUE(LcdPixel(0, 7, 0));   // beyond the cell untouched
}

TEST_F(HardwareDrawTest, GlyphWrapsPastRightEdgeOneRowLower) {
  TestFont font;
  font.Select(1);
  TextX = 316;
  TextY = 50;
  // Six columns from 316 put four on row 50 and wrap two to columns 0 and 1 of row 51. The spacing
  // takes column 2, which leaves TextX at 316 + 7 - 320 = 3.
  PutChar('W');
  EXPECT_TRUE(LcdPixel(0, 319, 50));
  EXPECT_TRUE(LcdPixel(0, 0, 51));
  EXPECT_TRUE(LcdPixel(0, 1, 51));
  EXPECT_FALSE(LcdPixel(0, 2, 51));
  EXPECT_EQ(TextX, 3);
  EXPECT_EQ(TextY, 51);
}

TEST_F(HardwareDrawTest, GlyphsAtTheBottomAreClipped) {
  TestFont font;
  font.Select(1);
  TextX = 319;
  TextY = 238;
  PutChar('W');  // rows below 239 and the wrapped columns below fall away
  EXPECT_TRUE(LcdPixel(0, 319, 239));
  EXPECT_TRUE(LcdPixel(0, 0, 239));
}

TEST_F(HardwareDrawTest, WideGlyphUsesSixteenColumns) {
  std::vector<std::uint8_t> glyphs(192 * 2 * 2, 0);
  glyphs['X' * 4] = 0x00;
  // Each row is two bytes, left half first, so the lowest bit of the second byte is column 15.
  glyphs['X' * 4 + 1] = 0x01;  // row 0: only column 15
  std::array<std::uint8_t, 192> widths{};
  widths['X'] = 16;
  CurrentFont = FontEntry{glyphs, {}, widths, {}, 2, 2, DrawGlyphWide};
  TextX = 0;
  TextY = 0;
  PutChar('X');
  EXPECT_TRUE(LcdPixel(0, 15, 0));
  EXPECT_FALSE(LcdPixel(0, 14, 0));
  EXPECT_EQ(TextX, 18);
}

TEST_F(HardwareDrawTest, PrintfCutsAtSixtyThreeCharacters) {
  TestFont font;
  font.Select(0);
  TextX = 0;
  TextY = 0;
  EXPECT_EQ(LcdPrintf("%d-%s", 42, "x"), 4);
  EXPECT_EQ(TextX, 4 * 6);
  const std::string longText(100, 'q');
  // The result counts the characters kept, not the 100 that were passed.
  EXPECT_EQ(LcdPrintf("%s", longText.c_str()), 63);
}

TEST_F(HardwareDrawTest, PackedImageRunsAndEscapes) {
  // 16 x 2 image, mask 0xF0, marker 0xA0: a run of 3 x 0xFF crosses the row
  // end; 0xA0 with count 0 escapes the value 0xA5 once.
  const std::uint8_t image[] = {16, 0, 2, 0, 0xF0, 0xA0, 0xA2, 0xFF, 0xA0, 0xA5};
  // The horizontal position counts bytes of eight pixels, so 1 starts at column 8. A byte whose
  // masked bits equal the marker is a run of its low bits plus one: 0xA2 repeats 0xFF three times,
  // twice on row 10 and once on row 11. 0xA5 would itself read as a run, hence its escape.
  DrawPackedBitmap(image, 1, 10, kPlane2);
  for (int x = 8; x < 24; ++x) EXPECT_TRUE(LcdPixel(2, x, 10)) << x;
  for (int x = 8; x < 16; ++x) EXPECT_TRUE(LcdPixel(2, x, 11)) << x;
  const bool a5[8] = {true, false, true, false, false, true, false, true};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LcdPixel(2, 16 + i, 11), a5[i]) << i;
  EXPECT_FALSE(LcdPixel(0, 8, 10));
}

TEST_F(HardwareDrawTest, PackedImageIsBoundedByItsBytesAndThePanel) {
  // Claims 255 rows of 320 pixels but holds two bytes; drawn at the bottom
  // right corner, with a run byte missing its value at the end.
  const std::uint8_t image[] = {0x40, 0x01, 255, 0, 0xF0, 0xA0, 0xFF, 0xA7};
  // Byte column 39 is pixel 312, so just one byte fits before the edge. 0xFF masked is 0xF0, not
  // the marker, and is drawn as it stands.
  DrawPackedBitmap(image, 39, 239, kPlane0);
  EXPECT_TRUE(LcdPixel(0, 312, 239));
  EXPECT_TRUE(LcdPixel(0, 319, 239));
  // Three bytes are less than the six-byte header, so nothing is drawn.
  DrawPackedBitmap(std::span<const std::uint8_t>(image, 3), 0, 0, kPlane0);
  DrawPackedBitmap(image, 0, 0, 1234);
  EXPECT_FALSE(LcdPixel(0, 0, 0));
}

}  // namespace
