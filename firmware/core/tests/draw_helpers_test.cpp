/*
 * Checks drawing helpers by counting lit pixels in the two LCD planes, with text and marks on
 * plane 0 and highlight bars on plane 1. LitPixels takes a plane and a rectangle whose corners are
 * included. Positions and states such as SpinnerX, BatteryStatus and Measuring are globals, so
 * they are set before the helper is called.
 */
#include "firmware/core/draw_helpers.h"

#include "firmware/core/tests/screen_test_fixture.h"
#include "firmware/headless/text_log.h"

namespace firmware::testing {
namespace {

using DrawHelpersTest = ScreenTest;

TEST_F(DrawHelpersTest, BatteryGauge) {
  BatteryStatus = 0x06;
  BatteryLevel = 96;
  BatteryFull = 100;
  RefreshBatteryGauge();  // the first poll draws it
  EXPECT_EQ(GaugePercent, 96);
  // The bar has 20 columns, 294 to 313; 96 percent of them is 19.2, cut to 19.
  EXPECT_EQ(LitPixels(0, 294, 5, 313, 5), 19);
  EXPECT_EQ(LitPixels(0, 294, 8, 313, 8), 19);
  EXPECT_TRUE(LcdPixel(0, 293, 3));
  EXPECT_TRUE(LcdPixel(0, 316, 4));

  // Bit 0 set marks the level as unknown, so 50 is not used.
  BatteryStatus = 0x07;  // level unknown
  BatteryLevel = 50;
  DrawBatteryGauge();
  EXPECT_EQ(GaugePercent, kGaugeNotShown);
  EXPECT_EQ(LitPixels(0, 294, 5, 313, 5), 19);  // nothing drawn over the old gauge

  BatteryStatus = 0x06;
  BatteryFull = 0;  // an empty capacity shows no gauge instead of dividing by zero
  DrawBatteryGauge();
  EXPECT_EQ(GaugePercent, kGaugeNotShown);
}

TEST_F(DrawHelpersTest, SpinnerCyclesEveryTwoTicksAndLeavesABlank) {
  // Reads a 6 by 10 character cell, so a spinner picture can be compared with a glyph pixel by
  // pixel.
  auto cell = [](int x, int y) {
    std::vector<bool> pixels;
    for (int r = 0; r < 10; ++r)
      for (int k = 0; k < 6; ++k) pixels.push_back(LcdPixel(0, x + k, y + r));
    return pixels;
  };
  // Draws the code at a place away from the spinner and returns its pixels as the reference.
  auto glyph = [&](std::uint8_t code) {
    TextX = 0;
    TextY = 100;
    PutChar(code);
    return cell(0, 100);
  };
  BusySpinner(0);
  SpinnerX = 125;
  SpinnerY = 60;
  std::vector<std::vector<bool>> shown;
  for (int tick = 0; tick < 10; ++tick) {
    BusySpinner(1);
    // Sampled on ticks 0, 2, 4, 6 and 8; four pictures repeat, so the fifth sample equals the
    // first.
    if (tick % 2 == 0) shown.push_back(cell(125, 60));
    TimerTick();
  }
  const std::uint8_t expected[] = {138, 139, 140, 137, 138};
  ASSERT_EQ(shown.size(), std::size(expected));
  for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], glyph(expected[i])) << i;
  // Position 0, 0 switches the spinner off. The next calls blank the old cell, and three ticks are
  // enough to pass its two-tick rhythm.
  SpinnerX = 0;
  SpinnerY = 0;
  for (int i = 0; i < 3; ++i) {
    BusySpinner(1);
    TimerTick();
  }
  EXPECT_EQ(LitPixels(0, 125, 60, 132, 69), 0);
}

TEST_F(DrawHelpersTest, TightLabelsStayInTheirWidth) {
  // 10000 and negative values need more than four bytes; only width characters show
  headless::TextLog log;
  // The labels are 12 rows apart and in thousands: 10000 gives 10., and 10000 - 10500 = -500 gives
  // -0., both cut to three characters.
  DrawTightLabelsK(100, 20, 12, 10000, -10500, 3, 2);
  EXPECT_GT(LitPixels(0, 99, 20, 117, 28), 0);
  EXPECT_EQ(LitPixels(0, 118, 20, 160, 45), 0);
  EXPECT_GT(LitPixels(0, 99, 32, 117, 40), 0);
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].bytes, "10.");
  EXPECT_EQ(log.entries()[0].x, 101);
  EXPECT_EQ(log.entries()[0].y, 20);
  EXPECT_EQ(log.entries()[0].font, kFontSmall);
  EXPECT_EQ(log.entries()[1].bytes, "-0.");
  EXPECT_EQ(log.entries()[1].y, 32);
}

TEST_F(DrawHelpersTest, BoxesAndLines) {
  DrawFrame(10, 10, 5, 4, 1);
  // The outline of a 5 by 4 frame has 2 * 5 + 2 * 4 - 4 = 14 pixels, the corners being shared.
  EXPECT_EQ(LitPixels(0, 10, 10, 14, 13), 14);
  EXPECT_EQ(LitPixels(0, 11, 11, 13, 12), 0);
  DrawDottedHLineGap(0, 30, 11, 4, 1);  // 0, 5 (10 is the last pixel: not drawn)
  EXPECT_EQ(LitPixels(0, 0, 30, 20, 30), 2);
  DrawRuledBox(50, 50, 10, 20, 10, 1);  // rules at 50, 60, 70
  // Columns 51 to 58 leave out the box sides, so the count is that of the three rules alone.
  EXPECT_EQ(LitPixels(0, 51, 50, 58, 70), 3 * 8);
  FillBox(100, 100, 4, 3, 1);
  EXPECT_EQ(LitPixels(0, 100, 100, 103, 102), 12);
}

TEST_F(DrawHelpersTest, HighlightBarIsOneAtATimeOnPlaneOne) {
  HighlightBar(20, 30, 40);
  // The bar starts one pixel left of and above the given point and is 11 rows high.
  EXPECT_EQ(LitPixels(1, 19, 29, 58, 39), 40 * 11);
  HighlightField(100, 30, 3);
  EXPECT_EQ(LitPixels(1, 19, 29, 58, 39), 0);
  // Three characters of 6 pixels and one more make 19 columns. The previous bar is gone without a
  // call to remove it.
  EXPECT_EQ(LitPixels(1, 99, 29, 117, 39), 19 * 11);
  // A width of 0 removes the bar and draws none.
  HighlightField(0, 0, 0);
  EXPECT_EQ(LitPixels(1, 0, 0, 319, 239), 0);
  EXPECT_EQ(DrawPlane, kPlane0);
}

TEST_F(DrawHelpersTest, StartPromptAndMeasLed) {
  ShowStartPrompt(true);
  EXPECT_GT(LitPixels(0, 100, 200, 220, 209), 0);
  EXPECT_EQ(LedPortImage & 0x04, 0);
  // While measuring, the prompt is erased even though true is passed, and the LED bit is set.
  Measuring = true;
  ShowStartPrompt(true);
  EXPECT_EQ(LitPixels(0, 0, 200, 319, 210), 0);
  EXPECT_NE(LedPortImage & 0x04, 0);
}

TEST_F(DrawHelpersTest, ImpedanceFitsTheBand) {
  struct Case {
    std::int32_t index;
    bool voice;
    // For voice an index below 4 is raised to 4; otherwise 4 and 5 fall back to 2, while 3 stays.
    std::int32_t expected;
  } const cases[] = {{0, true, 4}, {4, true, 4}, {5, true, 5}, {4, false, 2}, {5, false, 2}, {3, false, 3}};
  for (const Case& c : cases) {
    ImpedanceIndex = c.index;
    FitImpedanceToBand(c.voice);
    EXPECT_EQ(ImpedanceIndex, c.expected) << c.index << c.voice;
  }
}

TEST_F(DrawHelpersTest, StatusLineFrameOnPlaneOne) {
  DrawStatusLineFrame(kPlane1);
  EXPECT_EQ(LitPixels(1, 0, 223, 319, 223), 320);
  EXPECT_EQ(LitPixels(1, 0, 239, 319, 239), 320);
  EXPECT_EQ(LitPixels(1, 3, 227, 53, 236), 0);  // slot 1's label field is free
  EXPECT_EQ(LitPixels(0, 0, 0, 319, 239), 0);
}

}  // namespace
}  // namespace firmware::testing
