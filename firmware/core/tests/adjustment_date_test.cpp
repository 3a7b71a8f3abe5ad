// One adjustment date on every page that shows it: SOFTWARE INFO's
// "Level cal:" line and STATUS & OPTIONS' LAST ADJUSTMENT.
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"

namespace firmware::testing {
namespace {

class AdjustmentDateTest : public FirmwareScreenTest {
 protected:
  bool Drawn(const char* bytes, std::int32_t x, std::uint8_t y) const {
    for (const auto& e : texts.Find(bytes))
      if (e.x == x && e.y == y) return true;
    return false;
  }
  headless::TextLog texts;
};

TEST_F(AdjustmentDateTest, AnUnadjustedBridgeUnitShowsTheBuildDateOnBothPages) {
  // STATUS & OPTIONS is the last MAIN MENU item: one up from the top.
  Keys(6000, {kKeyUp, kKeyEnter});
  Keys(7000, {kKeyEsc});
  PowerOnUntil(8000);
  ASSERT_EQ(CardConfig, kCardBridge);
  EXPECT_TRUE(Drawn("Jan  9 2014", 190, 26)) << "LAST ADJUSTMENT";
  texts.clear();
  SoftwareInfoPage();
  EXPECT_TRUE(Drawn("Level cal:", 10, 117));
  EXPECT_TRUE(Drawn("Jan  9 2014", 150, 117)) << "Level cal: the same date";
  EXPECT_TRUE(texts.Find("01-01-2000").empty());
}

}  // namespace
}  // namespace firmware::testing
