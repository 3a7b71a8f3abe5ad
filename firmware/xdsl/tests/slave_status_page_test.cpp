/*
 * Fills the link result area with unterminated text, runs the slave status page against an
 * incompatible far end, then checks the logged drawing for four field-sized texts.
 */
#include "firmware/xdsl/slave_status_page.h"

#include <cstring>
#include <string>

#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/master_slave_link.h"

namespace firmware::testing {
namespace {

using SlaveStatusPageTest = FirmwareScreenTest;

TEST_F(SlaveStatusPageTest, TheFarEndsTextsStayWithinTheirFields) {
  // A far end whose texts fill their fields without an end.
  std::memset(LinkResultArea, 'A', kLinkResultWords * sizeof(std::int32_t));
  FarEndAnswer = kFarEndIncompatible;
  headless::TextLog log;
  // Queued ahead because the checks run only after ShowSlaveStatus returns.
  Keys(100, {kKeyEnter, kKeyEsc});
  ShowSlaveStatus();
  EXPECT_EQ(CurrentKey, kKeyEsc);
  const std::string field(link_identity::kTextSize, 'A');
  for (const std::uint8_t y : {56, 68, 80, 92}) {
    bool drawn = false;
    // All four rows hold the same text, so only the position tells them apart.
    for (const auto& e : log.Find(field)) drawn = drawn || (e.x == 190 && e.y == y);
    EXPECT_TRUE(drawn) << "row " << int(y);
  }
  EXPECT_TRUE(ShowsText(kTextIncompatible, 175, 30, Align::kRight));
  EXPECT_TRUE(ShowsText(kTextLastAdjustment, 175, 44, Align::kRight));
}

}  // namespace
}  // namespace firmware::testing
