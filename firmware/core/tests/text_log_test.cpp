/*
 * Checks that the text log records each drawn text once, with its bytes, start position, font,
 * plane and layer set. One test sends a table of drawing calls through the log and draws every
 * entry again from its logged values, comparing the pictures. The others cover aligned positions,
 * output that must not be logged, and a whole power-on run. A log sees what is drawn while it
 * exists, so it is created just before the drawing under test.
 */
#include "firmware/headless/text_log.h"

#include <gtest/gtest.h>

#include <functional>

#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/power_loop.h"
#include "firmware/core/power_on.h"
#include "firmware/core/text_engine.h"
#include "firmware/headless/headless_host.h"

namespace firmware {
namespace {

using headless::TextLog;

// Clears every bitmap, not just the one in use, because the pictures are compared over all of them
// and a leftover in another plane or layer set would count as a difference.
void ClearAllBitmaps() {
  for (int b = 0; b < kLcdBitmapCount; ++b) LcdFillRect(0, 0, kLcdWidth, kLcdHeight, false, b);
}

class TextLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitHardwareLayer();
    InitTextEngine();
  }
  headless::HeadlessHost host;
};

TEST_F(TextLogTest, EachPlacementLogsItsTextOnceWhereItsGlyphsStart) {
  struct Case {
    const char* name;
    // The anchor given to the call: the start, centre or right end of the text, depending on the
    // call. The soft-key and template cases set their own position, so theirs stays 0.
    std::int32_t x;
    std::uint8_t y;
    std::int32_t plane;
    std::uint8_t layerSet;
    std::function<void()> draw;
    const char* bytes;
    std::uint8_t font;
  };
  const Case cases[] = {
      {"by id", 120, 16, kPlane0, 0, [] { DrawTextId(kTextMainMenu); }, "MAIN MENU", kFontNormal},
      {"centred id", 160, 25, kPlane0, 0, [] { DrawTextIdCentered(kTextSelftest); }, "SELFTEST", kFontNormal},
      {"right id", 175, 185, kPlane1, 0, [] { DrawTextIdRight(kTextPassed); }, "PASSED", kFontNormal},
      {"small id", 40, 100, kPlane2, 0, [] { DrawTextIdSmall(kTextSingleTests); }, "SINGLE TESTS", kFontSmall},
      {"centred string", 160, 60, kPlane0, 3, [] { DrawStringCentered("######"); }, "######", kFontNormal},
      {"right string", 300, 90, kPlane1, 3, [] { DrawStringRight("5.58IE2"); }, "5.58IE2", kFontNormal},
      {"printf", 190, 200, kPlane0, 0, [] { LcdPrintf("%d%%", 95); }, "95%", kFontNormal},
      {"soft-key label", 0, 0, kPlane0, 0, [] { DrawSoftKeyLabel(5, kTextTel); }, "TEL", kFontNormal},
      {"in a template", 0, 0, kPlane0, 0,
       [] {
         // 13100 is 10000 for the small font, 3000 for centred and the column 100. The empty
         // second element has id 0 and ends the list.
         static constexpr TemplateText kList[] = {{{{13100, 70}, {13100, 70}, {13100, 70}}, kTextPassed}, {}};
         DrawScreenTemplate(kList);
       },
       "PASSED", kFontSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SelectLcdFont(kFontNormal);
    ClearAllBitmaps();
    TextX = c.x;
    TextY = c.y;
    DrawPlane = c.plane;
    LayerSetBase = c.layerSet;
    TextLog log;
    c.draw();
    ASSERT_EQ(log.entries().size(), 1u);
    // A copy, because the log is still recording and the redraw below adds an entry of its own.
    const TextLog::Entry entry = log.entries()[0];
    EXPECT_EQ(entry.bytes, c.bytes);
    EXPECT_EQ(entry.font, c.font);
    EXPECT_EQ(entry.plane, c.plane);
    EXPECT_EQ(entry.layerSet, c.layerSet);

    // The logged bytes, drawn plainly at the logged place in the logged font,
    // give the same picture.
    const auto drawn = Lcd.bitmaps;
    ClearAllBitmaps();
    SelectLcdFont(entry.font);
    TextX = entry.x;
    TextY = entry.y;
    // Printed through "%s" so that the percent sign in "95%" is drawn and not read as a format.
    LcdPrintf("%s", entry.bytes.c_str());
    EXPECT_TRUE(Lcd.bitmaps == drawn) << "drawn from x " << entry.x << ", y " << int{entry.y};
    LayerSetBase = 0;
  }
}

TEST_F(TextLogTest, CentredPositionsAndWhatIsNoText) {
  TextLog log;
  // "ABCDE" is 5 glyphs of 5 pixels and 1 of spacing each: 30 pixels, centred
  // on 160 from 146; too wide for the room left of the centre, it starts at 0.
  TextX = 160;
  DrawStringCentered("ABCDE");
  TextX = 20;
  // Half the width of this text less one exceeds the 20 columns to the left of the centre, so the
  // start is held at 0.
  DrawTextIdCentered(kTextStatusOptions);
  // Single glyphs, a blanked label and empty texts are not texts drawn.
  PutChar('#');
  // Blanks its slot with single glyphs through PutChar, which is why nothing is logged.
  ClearSoftKeyLabel(2);
  LcdPrintf("%s", "");
  DrawTextId(kTextEmpty);
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].x, 146);
  EXPECT_EQ(log.entries()[1].bytes, "STATUS & OPTIONS");
  EXPECT_EQ(log.entries()[1].x, 0);
}

TEST_F(TextLogTest, PowerOnDrawsTheMainMenuTitleAtItsPlace) {
  InitFirmware();
  host.SetTimeLimitMs(120000);
  TextLog log;
  // Both clicks are queued before ShellPowerCycle, as the test gets control back only when that
  // call returns.
  host.ClickKey(100, kPanelPower);
  host.ClickKey(5000, kPanelPower);
  ShellPowerCycle(FirmwareMain, false);

  const std::vector<TextLog::Entry> titles = log.Find("MAIN MENU");
  // Exactly one entry also means that the title is not drawn again while the menu stands.
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].x, 120);
  EXPECT_EQ(titles[0].y, 16);
  EXPECT_EQ(titles[0].font, kFontNormal);
  EXPECT_EQ(titles[0].plane, kPlane0);
  EXPECT_EQ(titles[0].layerSet, 0);
  const std::vector<TextLog::Entry> passed = log.Find("PASSED");
  ASSERT_EQ(passed.size(), 1u);
  EXPECT_EQ(passed[0].y, 90);
}

}  // namespace
}  // namespace firmware
