#include "firmware/core/lcd_model.h"

#include <gtest/gtest.h>

#include "firmware/core/hardware.h"

namespace {

using namespace firmware;

class LcdModelTest : public ::testing::Test {
 protected:
  void SetUp() override { InitHardwareLayer(); }
  static bool Shown(int x, int y) {
    ComposedDisplay out;
    ComposeDisplay(out);
    return out[static_cast<std::size_t>(y * kLcdWidth + x)] != 0;
  }
};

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

}  // namespace
