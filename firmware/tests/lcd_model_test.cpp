/*
 * Checks the display model: drawing calls write one bitmap chosen by index, and ComposeDisplay
 * merges the three planes of the selected layer set into one value per pixel. Bitmaps 0 to 2 form
 * set 0, the normal screen, and 3 to 5 form set 1. All of it lives in the global Lcd, which the
 * fixture resets through InitHardwareLayer before each test.
 */
#include "firmware/core/lcd_model.h"

#include <gtest/gtest.h>

#include "firmware/core/hardware.h"
#include "firmware/core/power_loop.h"

namespace {

using namespace firmware;

class LcdModelTest : public ::testing::Test {
 protected:
  void SetUp() override { InitHardwareLayer(); }
  // Composes the whole display anew for one pixel, so it reflects the planes and layer set in
  // force at the call. The pixels lie row by row, and x and y must be on the panel because the
  // index is not checked here.
  static bool Shown(int x, int y) {
    ComposedDisplay out;
    ComposeDisplay(out);
    return out[static_cast<std::size_t>(y * kLcdWidth + x)] != 0;
  }
};

// A pixel shows as (plane 0 xor plane 1) or plane 2, and a disabled plane counts as clear. With
// all three set, 1 xor 1 is 0, and or 1 gives 1.
TEST_F(LcdModelTest, PlanesComposeByXorThenOr) {
  LcdPutPixel(5, 5, true, 0);
  EXPECT_TRUE(Shown(5, 5));
  LcdPutPixel(5, 5, true, 1);
  EXPECT_FALSE(Shown(5, 5));  // plane 1 inverts plane 0
  LcdPutPixel(5, 5, true, 2);
  EXPECT_TRUE(Shown(5, 5));   // plane 2 adds what neither removes
  LcdPutPixel(5, 5, false, 2);
  LcdEnableLayer(0, false);
  EXPECT_TRUE(Shown(5, 5));   // plane 1 alone
  LcdEnableLayer(1, false);
  EXPECT_FALSE(Shown(5, 5));
}

TEST_F(LcdModelTest, LineLeavesOutItsEndPoint) {
  LcdLine(10, 5, 20, 5, true, 0);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(LcdPixel(0, x, 5), x >= 10 && x <= 19) << x;
  // The end point is left out on a diagonal too: (2, 2) is the last pixel drawn.
  LcdLine(0, 0, 3, 3, true, 1);
  EXPECT_TRUE(LcdPixel(1, 2, 2));
  EXPECT_FALSE(LcdPixel(1, 3, 3));
}

TEST_F(LcdModelTest, FillExcludesRightAndBottomEdges) {
  LcdFillRect(0, 0, 320, 223, true, 0);
  EXPECT_TRUE(LcdPixel(0, 319, 222));
  for (int y = 223; y < kLcdHeight; ++y) EXPECT_FALSE(LcdPixel(0, 0, y));
}

TEST_F(LcdModelTest, ColoursFollowBacklightAndContrast) {
  struct Case {
    int backlight, contrast;
    LcdColour off, on;
  } cases[] = {
      {0, 0, {128, 128, 128}, {0, 0, 0}},
      {0, 1, {128, 128, 128}, {64, 64, 64}},
      {1, 0, {255, 255, 255}, {0, 0, 0}},
      {1, 1, {255, 255, 255}, {128, 128, 128}},
  };
  // The backlight sets the off colour, and contrast 1 lifts the on colour from black to about half
  // of it. The last case leaves both at 1, which the image check below relies on.
  for (const Case& c : cases) {
    LcdBacklight(c.backlight);
    LcdContrast(c.contrast);
    EXPECT_EQ(Lcd.offColour, c.off);
    EXPECT_EQ(Lcd.onColour, c.on);
  }
  LcdPutPixel(0, 0, true, 0);
  DisplayImage image;
  ComposeDisplayImage(image);
  EXPECT_EQ(image[0], 0xFF808080u);  // on pixel grey ...
  EXPECT_EQ(image[1], 0xFFFFFFFFu);  // ... on white
  // The two setters treat bad values differently: 2 turns the backlight off, from 1 to 0, while
  // the contrast keeps its 1.
  LcdBacklight(2);
  LcdContrast(7);  // ignored
  EXPECT_EQ(Lcd.backlight, 0);
  EXPECT_EQ(Lcd.contrast, 1);
}

TEST_F(LcdModelTest, OtherLayerSetLeavesNormalScreenUnchanged) {
  LcdPutPixel(1, 1, true, 0);
  LcdSelectLayerSet(1);
  LcdPutPixel(2, 2, true, 3);
  EXPECT_FALSE(Shown(1, 1));
  EXPECT_TRUE(Shown(2, 2));
  LcdSelectLayerSet(5);  // ignored
  LcdSelectLayerSet(0);
  EXPECT_TRUE(Shown(1, 1));
  EXPECT_FALSE(Shown(2, 2));
}

TEST_F(LcdModelTest, OutsideCoordinatesAndIndexesAreIgnored) {
  LcdModel before = Lcd;
  LcdPutPixel(-1, 0, true, 0);
  LcdPutPixel(320, 239, true, 0);
  LcdPutPixel(0, 240, true, 0);
  LcdPutPixel(0, 0, true, 6);
  // Eight pixels from column 316 are cut to the four that fit. This call does change bitmap 0,
  // which is why bitmap 1 is the one compared with the copy.
  LcdPutBits(316, 0, 0xFF, 0, 8);
  LcdFillRect(-50, -50, 1000, 1000, true, 9);
  LcdLine(-100, 300, 400, -20, true, -1);
  LcdEnableLayer(3, false);
  EXPECT_EQ(Lcd.bitmaps[1], before.bitmaps[1]);
  EXPECT_EQ(Lcd.planeEnabled, before.planeEnabled);
  for (int x = 316; x < 320; ++x) EXPECT_TRUE(LcdPixel(0, x, 0));
  // Both ends lie outside, yet the part that crosses the panel is drawn from edge to edge.
  LcdLine(-100, 120, 400, 120, true, 2);
  EXPECT_TRUE(LcdPixel(2, 0, 120));
  EXPECT_TRUE(LcdPixel(2, 319, 120));
}

TEST_F(LcdModelTest, PowerCycleResetClearsNormalScreenOnly) {
  LcdBacklight(1);
  LcdFillRect(0, 0, 320, 240, true, 0);
  LcdFillRect(0, 0, 320, 240, true, 3);
  LcdEnableLayer(2, false);
  LcdSelectLayerSet(1);
  SetLed(0, true);
  ResetDisplayForPowerCycle();
  EXPECT_EQ(Lcd.backlight, 0);
  EXPECT_FALSE(LcdPixel(0, 100, 100));
  // Pixels of the second set outlive the reset, so they would show again if that set were selected
  // without clearing it.
  EXPECT_TRUE(LcdPixel(3, 100, 100));
  EXPECT_TRUE(Lcd.planeEnabled[2]);
  EXPECT_EQ(Lcd.layerSet, 0);
  EXPECT_FALSE(Lcd.leds[0]);
}

}  // namespace
