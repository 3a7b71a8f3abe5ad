/*
 * Drives the help screens with keys and probes scheduled on the host's virtual clock, then checks
 * the flags the probes have set. Keys and probes come before the call to the screen, because it
 * returns only after the scripted keys have closed it. Pages are recognised through a log of the
 * drawn texts, the menu arrow and blank pages through lit pixels of the overlay. The renderer and
 * word-substitution tests call their functions directly and need no keys.
 */
#include <string>

#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/help_pages.h"
#include "firmware/core/help_text_renderer.h"
#include "firmware/core/lcd_literal.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace firmware::testing {
namespace {

// Index in Lcd.bitmaps: 0 to 2 are the planes of the normal screen and the overlay's planes start
// at 3, the value LayerSetBase has while help is open.
constexpr int kOverlayPlane0 = 3;

class HelpPagesTest : public FirmwareScreenTest {
 protected:
  // Whether the help text with this title was the last page rendered.
  bool LastTitleIs(const std::string& title) const {
    // Searched from the newest entry back, so the latest text at the title position decides. Only
    // as many bytes as that entry holds are compared: a title logged in pieces matches by its
    // first piece, "MICRO" against the first five bytes of "MICRO INTERRUPTIONS".
    for (auto it = texts.entries().rbegin(); it != texts.entries().rend(); ++it)
      if (it->x == 64 && it->y == 4 && it->layerSet == 3) return it->bytes == title.substr(0, it->bytes.size());
    return false;
  }
  // The arrow lies in the eight columns left of the item's text: ArrowAt(160, 56) looks at x 152
  // to 159 and y 56 to 64, clear of the next row at 68.
  static bool ArrowAt(int x, int y) { return Lit(kOverlayPlane0, x - 8, y, x - 1, y + 8) > 0; }
  static bool OverlayBlank() { return Lit(kOverlayPlane0, 0, 0, 319, 239) == 0; }

  headless::TextLog texts;
};

TEST_F(HelpPagesTest, HelpMenuGoesDownTwoListsAndBackWithTheCursorsItLeft) {
  // A screen under the overlay that must come back unchanged.
  TextX = 10;
  TextY = 100;
  LcdPrintf("UNDER");
  // All three planes are copied, so a help screen that draws on the normal set instead of the
  // overlay is caught at the end.
  const LcdBitmap under0 = Lcd.bitmaps[0], under1 = Lcd.bitmaps[1], under2 = Lcd.bitmaps[2];
  // SINGLE -> the single-test list, down to RECEIVING -> its page.
  Keys(200, {kKeyEnter, kKeyDown, kKeyEnter, kKeyEsc});
  // The keys fall at 200, 350, 500 and 650 ms, so the probe at 600 sees the page between its Enter
  // and its Esc.
  bool receivingPage = false, listCursor = false, menuCursor = false, stillInHelp = false;
  host.At(600, [&] { receivingPage = LastTitleIs("RECEIVING"); });
  host.At(900, [&] { listCursor = ArrowAt(80, 56); });
  Keys(1000, {kKeyEsc});
  host.At(1100, [&] {
    menuCursor = ArrowAt(160, 56) && !ArrowAt(160, 68);
    stillInHelp = LayerSetBase == 3;
  });
  Keys(1200, {kKeyEsc});
  ShowHelpMenu();
  EXPECT_TRUE(receivingPage);
  EXPECT_TRUE(listCursor) << "back on the single-test list at RECEIVING";
  EXPECT_TRUE(menuCursor) << "back on the HELP MENU at SINGLE";
  EXPECT_TRUE(stillInHelp);
  EXPECT_EQ(LayerSetBase, 0);
  EXPECT_EQ(Lcd.layerSet, 0);
  // The Esc that closed help must not remain as the current key for the caller.
  EXPECT_EQ(CurrentKey, 0);
  EXPECT_TRUE(Lcd.bitmaps[0] == under0 && Lcd.bitmaps[1] == under1 && Lcd.bitmaps[2] == under2);
}

TEST_F(HelpPagesTest, TheHelpKeyInAMenuShowsACleanedOverlayUntilEsc) {
  Keys(6000, {kKeyHelp});
  bool overlay = false, blank = false;
  host.At(6500, [&] {
    // Lcd.layerSet is the set on display, 1 for the overlay; LayerSetBase is the base for drawing,
    // 3 for the same overlay.
    overlay = Lcd.layerSet == 1;
    blank = Lit(kOverlayPlane0, 0, 0, 319, 239) == 0;
  });
  Keys(7000, {kKeyEsc});
  bool menuBack = false;
  host.At(7500, [&] { menuBack = Lcd.layerSet == 0; });
  PowerOnUntil(8000);
  EXPECT_TRUE(overlay);
  EXPECT_TRUE(blank);
  EXPECT_TRUE(menuBack);
}

TEST_F(HelpPagesTest, AnUnknownPageIsACleanedOverlayUntilEsc) {
  // Enter, Down and F6 arrive by 500 ms and Esc at 650, so the probe at 600 shows that the first
  // three left the page blank.
  Keys(200, {kKeyEnter, kKeyDown, kKeyF6, kKeyEsc});
  bool blank = false;
  host.At(600, [&] { blank = OverlayBlank(); });
  ShowHelp(5000);
  EXPECT_TRUE(blank);
  EXPECT_GE(host.NowMs(), 650u) << "every key but Esc is read and ignored";
}

TEST_F(HelpPagesTest, TheHistoryKeepsTheLastTenPages) {
  // 2021 and 2137 link to each other by F6: eleven pages in a row.
  for (int i = 0; i < 10; ++i) Keys(200 + 100 * i, {kKeyF6});
  // The pages alternate, so the second of the eleven is 2137. Nine Esc, from 1500 to 2300 ms, lead
  // from the eleventh page back to the second, the oldest of the ten kept.
  for (int i = 0; i < 9; ++i) Keys(1500 + 100 * i, {kKeyEsc});
  bool oldestKept = false, stillInHelp = false;
  host.At(2450, [&] {
    oldestKept = LastTitleIs("MICRO INTERRUPTIONS");
    stillInHelp = LayerSetBase == 3;
  });
  Keys(2500, {kKeyEsc});
  // Spare keys that end the call if the tenth Esc does not; the time check below then fails.
  Keys(3000, {kKeyEsc, kKeyEsc});
  ShowHelp(2021);
  EXPECT_TRUE(oldestKept) << "the second page, the first was dropped";
  EXPECT_TRUE(stillInHelp);
  EXPECT_LT(host.NowMs(), 3000u) << "the tenth Esc leaves help";
}

TEST_F(HelpPagesTest, UpOnTheFirstRowWrapsToTheLast) {
  Keys(200, {kKeyUp, kKeyEnter});
  bool lastRow = false, batteryPage = false;
  host.At(300, [&] { lastRow = ArrowAt(160, 182) && !ArrowAt(160, 56); });
  host.At(500, [&] { batteryPage = LastTitleIs("BATTERY MANAGER"); });
  Keys(600, {kKeyEsc, kKeyEsc});
  ShowHelpMenu();
  EXPECT_TRUE(lastRow);
  EXPECT_TRUE(batteryPage);
}

TEST_F(HelpPagesTest, EveryPageRendersInsideTheDisplayInBothLanguages) {
  BeginOverlay();
  for (const std::uint8_t language : {0, 2}) {
    FirmwareLanguage = language;
    for (const HelpPage& page : kHelpPages.first(kHelpPages.size() - 1)) {
      texts.clear();
      ShowPage(page.id);
      EXPECT_EQ(CurrentFontNumber, kFontNormal) << page.id;
      for (const auto& entry : texts.entries()) {
        SelectLcdFont(entry.font);
        // A text at y covers rows y to y + height - 1, so a sum of 240 still ends on the last row,
        // 239.
        EXPECT_LE(entry.y + CurrentFont.height, 240) << page.id << " " << entry.bytes;
      }
      // The renderer gives back the font it found, so the normal font must be selected again
      // before the next page's font check.
      SelectLcdFont(kFontNormal);
    }
  }
  EndOverlay();
}

TEST_F(HelpPagesTest, RendererWrapsAtTheMarginAndFollowsTheMarkup) {
  SelectLcdFont(kFontNormal);
  const int line = CurrentFont.height + 2;
  const int width = static_cast<int>(TextWidth("ABCD"));
  // The markup takes three digits: \t sets x and \r the left margin. Were ABCD 32 pixels wide,
  // \t287 would end it at 319 and keep the line, while \t288 would reach 320 and move it to x 40
  // on the next line.
  const std::string fits = "\t" + std::to_string(319 - width) + "ABCD";
  const std::string reaches = "\r040\t" + std::to_string(320 - width) + "ABCD";
  RenderHelpText(fits.c_str());
  ASSERT_EQ(texts.entries().size(), 1u);
  EXPECT_EQ(texts.entries()[0].y, 4) << "ending at x 319 stays on the line";
  texts.clear();
  RenderHelpText(reaches.c_str());
  ASSERT_EQ(texts.entries().size(), 1u);
  EXPECT_EQ(texts.entries()[0].x, 40);
  EXPECT_EQ(texts.entries()[0].y, 4 + line);

  texts.clear();
  SelectLcdFont(kFontSmall);
  // \v sets y and \f the font. The first text comes out in the normal font although the caller had
  // the small one selected.
  RenderHelpText("\t100\v050AT \f3BIG");
  ASSERT_EQ(texts.entries().size(), 2u);
  EXPECT_EQ(texts.entries()[0].x, 100);
  EXPECT_EQ(texts.entries()[0].y, 50);
  EXPECT_EQ(texts.entries()[0].font, kFontNormal);
  EXPECT_EQ(texts.entries()[1].font, kFontLarge);
  EXPECT_EQ(CurrentFontNumber, kFontSmall) << "the caller's font comes back";
}

TEST_F(HelpPagesTest, AWordLongerThanTheBufferIsDrawnInPieces) {
  const std::string word(150, 'W');
  RenderHelpText(word.c_str());
  std::string drawn;
  for (const auto& entry : texts.entries()) drawn += entry.bytes;
  EXPECT_EQ(drawn, word);
  EXPECT_GT(texts.entries().size(), 2u);
}

TEST_F(HelpPagesTest, DeviceWordsArePutIn) {
  struct Case {
    const char* word;
    std::uint8_t variant;
    const char* shown;
  };
  // "2.10" stays as it is although it begins with "2.1": the whole word has to match.
  const Case cases[] = {
      {"2.1", 0, "2.2"},       {"2100", 0, "2200"},   {"minlev", 0, "-6"},
      {"minlev", 1, "-24"},    {"maximp", 0, "135"},  {"maximp", 1, "150"},
      {".imp.", 1, "100, 120, 135 or 150"_lcd},       {"2.10", 0, "2.10"},
  };
  Bandwidth = 2200;
  for (const Case& c : cases) {
    XdslVariant = c.variant;
    char out[64];
    SubstituteDeviceName(c.word, out, sizeof out);
    EXPECT_STREQ(out, c.shown) << c.word << " variant " << int(c.variant);
  }
  // The demo's own bandwidth on the impedance page.
  XdslVariant = 0;
  // Going through ShowPage shows that the renderer applies the substitution to page text.
  ShowPage(2013);
  EXPECT_FALSE(texts.Find("2.2").empty());
}

TEST_F(HelpPagesTest, TheTestModeBrowserStepsByTenAndRestoresTheLanguage) {
  // '0' jumps ten pages (2003 -> 2013), right switches to the German texts.
  Keys(200, {kKeyDigit0, kKeyRight, kKeyRight, kKeyRight, kKeyEsc});
  bool english = false, german = false;
  host.At(300, [&] { english = LastTitleIs("IMPEDANCE"); });
  // Falls after the third Right at 650 ms and before Esc at 800, while the language is still
  // switched.
  host.At(750, [&] { german = LastTitleIs("IMPEDANZ") && FirmwareLanguage == 2; });
  HelpTextBrowser();
  EXPECT_TRUE(english);
  EXPECT_TRUE(german);
  EXPECT_EQ(FirmwareLanguage, 0);
  EXPECT_EQ(LayerSetBase, 0);
}

}  // namespace
}  // namespace firmware::testing
