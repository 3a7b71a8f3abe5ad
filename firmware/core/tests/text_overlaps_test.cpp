/*
 * Checks the detector that reports a text drawn over an earlier text still standing on the same
 * plane. Each case draws a small readout row with the normal helpers while a detector exists, then
 * compares its messages with the expected list. An empty list means that the row is correct, for
 * instance because the label was erased first or ends before the value.
 */
#include "firmware/headless/text_overlaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/headless_host.h"

namespace firmware {
namespace {

class TextOverlapsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    InitTextEngine();
  }
  headless::HeadlessHost host;
};

// A readout row: the label "CURSOR:" and then what the screen draws after it.
TEST_F(TextOverlapsTest, ATextOverALabelIsFoundUnlessTheLabelWasClearedOrTheValueStandsBesideIt) {
  struct Case {
    const char* name;
    std::function<void()> draw;
    // Expected messages: the new text and its position, the covered text and its position, then
    // plane and layer set.
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"value over the label", [] {
         TextAt(kTextCursorLabel, 250, 72);
         PrintAt(" 0.2", 256, 72);
       },
       {"\" 0.2\" (256, 72) over \"CURSOR:\" (250, 72), plane 0 of set 0"}},
      {"label ending where the value starts",
       [] {
         // Same column as in the case above, but here the label ends at 250, leaving the value at
         // 256 free.
         RightAt(kTextCursorLabel, 250, 72);
         PrintAt(" 0.2", 256, 72);
         TextAt(kTextKhz, 287, 72);
       },
       {}},
      {"erase box first",
       [] {
         TextAt(kTextCursorLabel, 250, 72);
         FillBox(250, 72, 50, 10, 0);
         PrintAt(" 0.2", 256, 72);
       },
       {}},
      {"plane cleared first",
       [] {
         TextAt(kTextCursorLabel, 250, 72);
         ClearLayer(kPlane0);
         // Lit pixels where the label stood must not be mistaken for the label once the plane has
         // been cleared.
         DrawHLine(250, 75, 60, 1);  // a line of the next screen where the label was
         PrintAt(" 0.2", 256, 72);
       },
       {}},
      {"value rewritten in its field", [] {
         PrintAt(" 0.2", 256, 72);
         PrintAt(" 0.4", 256, 72);
       }, {}},
      {"shorter value leaving digits of the old", [] {
         PrintAt("1200", 256, 72);
         // One digit replaces only the first of four, so "200" of the old value would remain
         // readable. The equally long value in the case before leaves nothing behind.
         PrintAt("5", 256, 72);
       },
       {"\"5\" (256, 72) over \"1200\" (256, 72), plane 0 of set 0"}},
      {"another plane",
       [] {
         TextAt(kTextCursorLabel, 250, 72);
         DrawPlane = kPlane1;
         PrintAt(" 0.2", 256, 72);
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing comes before the detector is created, so texts of the previous case cannot count as
    // covered.
    ClearLayer(kPlane0);
    ClearLayer(kPlane1);
    DrawPlane = kPlane0;
    SelectLcdFont(kFontNormal);
    headless::TextOverlaps overlaps;
    c.draw();
    EXPECT_EQ(overlaps.found(), c.found);
  }
}

}  // namespace
}  // namespace firmware
