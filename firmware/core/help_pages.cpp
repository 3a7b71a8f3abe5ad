/*
 * Shows the on-screen help: text pages with pictures and soft-key links, list pages with
 * selectable rows, and the browser that moves between them. Positive page ids are looked up in a
 * table built at compile time, while negative ids select a fixed list table. RunPage draws a page,
 * then reads keys until a soft key, Enter or Esc leads to another, keeping a history of pages and
 * cursor rows for Esc. ShowHelpMenu and ShowHelp run it inside an overlay and restore the font
 * afterwards.
 */
#include "firmware/core/help_pages.h"

#include <array>

#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/help_pictures.h"
#include "firmware/core/help_text_renderer.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Slots 1-6 belong to F1-F6 and 0 means no link; slot 0 stays unused. RunPage clears the array
// before each page, because ShowPage writes just the keys that have a label.
std::int32_t SoftKeyTargets[7] = {};

void DrawHelpPicture(PackedImage picture, std::int32_t column, std::int32_t row, std::int32_t plane) {
  DrawPackedBitmap(picture, column, row, plane);
}

namespace {

// --- The page table: one page per help text, with its own pictures and
// links where a page has them.

constexpr std::int32_t kMicroInterruptionPictures = 2021;
constexpr std::int32_t kMicroInterruptionText = 2137;
constexpr std::int32_t kLastPageIdA = 2079, kFirstPageIdB = 2101, kLastPageIdB = 2137;
constexpr std::int32_t kFirstPageIdC = 2201, kLastPageIdC = 2223;
constexpr std::int32_t kFirstPageId = 2003;
// The ranges hold 77 + 37 + 23 = 137 pages. BuildPages fills the same ranges, so a new range has
// to be added in both places.
constexpr std::size_t kPageCount =
    (kLastPageIdA - kFirstPageId + 1) + (kLastPageIdB - kFirstPageIdB + 1) + (kLastPageIdC - kFirstPageIdC + 1);

constexpr HelpPage TextPage(std::int32_t id) { return HelpPage{id, static_cast<TextId>(id), {}, {}, {}}; }

constexpr void Link(HelpPage& page, int key, TextId label, std::int32_t target) {
  page.softKeyText[key - 1] = label;
  page.softKeyTarget[key - 1] = target;
}

// The entry after the last page stays blank as an end mark, which is why the array is one longer
// than kPageCount.
constexpr std::array<HelpPage, kPageCount + 1> BuildPages() {
  std::array<HelpPage, kPageCount + 1> pages{};
  std::size_t n = 0;
  for (std::int32_t id = kFirstPageId; id <= kLastPageIdA; ++id) pages[n++] = TextPage(id);
  for (std::int32_t id = kFirstPageIdB; id <= kLastPageIdB; ++id) pages[n++] = TextPage(id);
  for (std::int32_t id = kFirstPageIdC; id <= kLastPageIdC; ++id) pages[n++] = TextPage(id);
  pages[n] = HelpPage{};
  for (HelpPage& page : pages) {
    if (page.id == kMicroInterruptionPictures) {
      // The screens of the micro-interruption test, continued by its text.
      page.text = 0;
      page.calls[0] = {0, 16, MicroInterruptionLevelPicture, DrawHelpPicture};
      page.calls[1] = {0, 120, MicroInterruptionTablePicture, DrawHelpPicture};
      page.calls[2] = {0, 192, MicroInterruptionKeysPicture, DrawHelpPicture};
      Link(page, 6, kTextPageDownKey, kMicroInterruptionText);
    }
    if (page.id == kMicroInterruptionText) Link(page, 6, kTextPageUpKey, kMicroInterruptionPictures);
  }
  return pages;
}

constexpr auto kPages = BuildPages();

// --- The list pages.

constexpr ListPageRow Row(std::int32_t x, std::uint8_t y, TextId text, std::int32_t target = 0) {
  // The same position serves the three language columns, and a row is selectable exactly when it
  // has a target.
  return ListPageRow{{{x, y}, {x, y}, {x, y}}, static_cast<std::uint8_t>(target != 0), text, target};
}
// Page -1 sets its rows 10 pixels further left in German.
constexpr ListPageRow MenuRow(std::uint8_t y, TextId text, std::int32_t target) {
  return ListPageRow{{{160, y}, {150, y}, {150, y}}, 1, text, target};
}
constexpr ListPageRow MenuCaption(std::uint8_t y, TextId text) {
  // A negative x marks text set through DrawTextIdRight at the positive column, here 150 or 140.
  // Each caption shares its y with the first row of its group.
  return ListPageRow{{{-150, y}, {-140, y}, {-140, y}}, 0, text, 0};
}
// A row with text 0 ends a table; DrawListPage and RunPage scan until they meet it, so a table
// without it would be read past its end.
constexpr ListPageRow kEnd{};

constexpr std::uint8_t kListTitleRow = 20;

constexpr ListPageRow kHelpMenuRows[] = {
    Row(125, kListTitleRow, kTextHelpMenu),
    MenuCaption(56, kTextBasicModes),
    MenuRow(56, kTextSingle, -2),
    MenuRow(68, kTextAuto, -3),
    MenuCaption(86, kTextOptionalModes),
    MenuRow(86, kTextTdr, -4),
    MenuRow(98, kTextDmm, -6),
    MenuRow(110, kTextBridge, -7),
    MenuRow(122, kTextMicroInterruptions, 2137),
    MenuCaption(140, kTextOptionalPcSw),
    MenuRow(140, kTextDataTransfer, 2221),
    MenuRow(152, kTextPcParameterEditor, 2222),
    MenuCaption(170, kTextOther),
    MenuRow(170, kTextCableLibrary, 2070),
    MenuRow(182, kTextBatteryManager, 2074),
    kEnd,
};

// The DMM unit with the switch adapter: no TDR, bridge or cable library.
constexpr ListPageRow kAdapterHelpMenuRows[] = {
    Row(125, kListTitleRow, kTextHelpMenu),
    MenuRow(56, kTextSingle, -2),
    MenuRow(68, kTextAuto, -3),
    MenuRow(80, kTextDmm, -6),
    MenuRow(92, kTextMicroInterruptions, 2137),
    MenuRow(104, kTextAdapterKlu5mr, 2133),
    MenuRow(116, kTextDataTransfer, 2221),
    MenuRow(128, kTextPcParameterEditor, 2222),
    MenuRow(140, kTextBatteryManager, 2074),
    kEnd,
};

// A help list page: its title, then one row per entry down from y 44, each
// leading to its page; an entry without a page is a caption, set further left.
struct ListEntry {
  TextId text;
  std::int32_t target;
};
constexpr std::int32_t kListX = 80, kCaptionX = 60;

// The two extra rows are the title and a blank row that ends the table. Entry 13 lies at y 44 + 12
// * 13 = 200; y is 8 bits wide, so a nineteenth entry (44 + 216 = 260) would wrap to 4.
template <std::size_t N>
constexpr std::array<ListPageRow, N + 2> ListPage(TextId title, const ListEntry (&entries)[N]) {
  std::array<ListPageRow, N + 2> rows{};
  rows[0] = Row(kListX, kListTitleRow, title);
  for (std::size_t i = 0; i < N; ++i) {
    const ListEntry& e = entries[i];
    rows[i + 1] = Row(e.target != 0 ? kListX : kCaptionX, static_cast<std::uint8_t>(44 + 12 * i), e.text, e.target);
  }
  return rows;
}

constexpr auto kSingleTestRows = ListPage(kTextHelpForSingleTests, {
    {kTextTransmitting, 2017}, {kTextReceiving, 2016}, {kTextInsertionLoss, 2018},
    {kTextNearEndXtalk, 2020}, {kTextBalance, 2019}, {kTextReturnLoss, 2014},
    {kTextImpedance, 2013}, {kTextWidebandNoise, 2101}, {kTextSpectrum, 2015},
    {kTextImpulseNoise, 2102}, {kTextLoadCoilDetection, 2103},
});

constexpr auto kAutoModeRows = ListPage(kTextHelpForAutoModes, {
    {kTextTestSequences, 2104}, {kTextNoiseMargin, 2007}, {kTextCodingGainTable, 2008},
    {kTextLineCapacity, 2009},
});

constexpr auto kTdrRows = ListPage(kTextHelpForTdr, {
    {kTextSinglePairTest, 2214}, {kTextXtalkLocation, 2217}, {kTextPairComparison, 2215},
    {kTextBeforeAfter, 2216}, {kTextTypicalWaveforms, -5}, {kTextPropagationVelocity, 2206},
});

constexpr auto kWaveformRows = ListPage(kTextTypicalWaveforms, {
    {kTextShort, 2212}, {kTextBreak, 2213}, {kTextMismatch, 2211},
    {kTextSplitResplit, 2217}, {kTextJoints, 2207}, {kTextTapping, 2218},
    {kTextLoadcoil, 2219}, {kTextOpenSheath, 2210}, {kTextWetSection, 2209},
    {kTextCapacitanceNetwork, 2208},
});

constexpr auto kDmmRows = ListPage(kTextHelpForDmmTests, {
    {kTextDcVoltage, 2105}, {kTextInsulationResistance, 2109}, {kTextLoopResistance, 2115},
    {kTextDcCurrent, 2113}, {kTextMutualCapacitance, 2130},
});

// The entries with target 0 are captions: the cursor starts on table row 2, the voltage entry, and
// steps over row 10.
constexpr auto kBridgeRows = ListPage(kTextHelpForBridge, {
    {kTextCableTests, 0}, {kTextVoltage, 2119}, {kTextInsulationResistance, 2122},
    {kTextLoopResistance, 2124}, {kTextResistance2Wire, 2077}, {kTextResistanceDifference, 2078},
    {kTextMutualCapacitance, 2121}, {kTextCapacitiveUnbalance, 2079}, {kTextCableTemperature, 2120},
    {kTextFaultLocation, 0}, {kTextMurray, 2129}, {kTextKuepfmueller, 2127},
    {kTextBreakWithoutLeakage, 2126}, {kTextBreakWithLeakage, 2125},
});

// Row positions have three columns, so a language above 2 uses the last.
int LanguageColumn() { return FirmwareLanguage > 2 ? 2 : FirmwareLanguage; }

// --- The browser.

constexpr std::uint8_t kArrowGlyph = 16;
constexpr std::uint8_t kBlankGlyph = 32;
constexpr int kHistorySize = 10;

void DrawArrow(const ListPageRow& row, std::uint8_t glyph) {
  const ListPagePosition& at = row.position[LanguageColumn()];
  SetTextPosition(at.x - 8, at.y);
  PutChar(glyph);
}

bool IsUp(std::uint8_t key) { return key == kKeyUp || key == kKeyUpLong; }
bool IsDown(std::uint8_t key) { return key == kKeyDown || key == kKeyDownLong; }

// Steps with wrap-around between first and last. That range must hold a selectable row, or the
// loop would not end. In the bridge list, down from row 9 passes the caption at 10 and stops at
// 11; up from row 2 wraps to row 14.
int NextSelectable(const ListPageRow* table, int from, int step, int first, int last) {
  int row = from;
  do {
    row += step;
    if (row < first) row = last;
    if (row > last) row = first;
  } while (!table[row].selectable);
  return row;
}

struct HistoryEntry {
  std::int32_t page;
  int cursor;
};

// Overlay, font 1, the browser; a power code read by the browser stays in
// CurrentKey so the menus close in turn.
void BrowseInOverlay(std::int32_t page) {
  const std::uint8_t font = CurrentFontNumber;
  BeginOverlay();
  SelectLcdFont(kFontNormal);
  RunPage(page);
  EndOverlay();
  SelectLcdFont(font);
  if (CurrentKey != kKeyPower) CurrentKey = 0;
}

}  // namespace

const std::span<const HelpPage> kHelpPages{kPages};

const HelpPage* FindHelpPage(std::int32_t id) {
  // Leaves out the blank end entry. An id in a gap between the ranges, such as 2090, finds
  // nothing.
  for (const HelpPage& page : kHelpPages.first(kHelpPages.size() - 1))
    if (page.id == id) return &page;
  return nullptr;
}

const ListPageRow* ListPageTable(std::int32_t id) {
  switch (id) {
    case -1: return XdslVariant == 1 && CardConfig == kCardDmm ? kAdapterHelpMenuRows : kHelpMenuRows;
    case -2: return kSingleTestRows.data();
    case -3: return kAutoModeRows.data();
    case -4: return kTdrRows.data();
    case -5: return kWaveformRows.data();
    case -6: return kDmmRows.data();
    case -7: return kBridgeRows.data();
    default: return nullptr;
  }
}

void DrawListPage(const ListPageRow* table) {
  ClearLayer(kPlane0);
  for (const ListPageRow* row = table; row->text != 0; ++row) {
    const ListPagePosition& at = row->position[LanguageColumn()];
    if (at.y == kSoftKeyRow) {
      DrawSoftKeyLabel(at.x, row->text);
    } else if (at.x < 0) {
      SetTextPosition(-at.x, at.y);
      DrawTextIdRight(row->text);
    } else {
      SetTextPosition(at.x, at.y);
      DrawTextId(row->text);
    }
  }
}

// Clears the layer even for an unknown id, which leaves an empty page. Pictures are drawn before
// the text, into DrawPlane.
void ShowPage(std::int32_t id) {
  ClearLayer(kPlane0);
  const HelpPage* page = FindHelpPage(id);
  if (page == nullptr) return;
  for (const HelpDrawCall& call : page->calls)
    if (call.picture != nullptr) call.draw(call.picture(), call.column, call.row, DrawPlane);
  // The highest range is tested first because each test has just a lower bound: text 2137 fails
  // the first and goes to RenderHelpTextB. Text 0, as on page 2021, draws none.
  if (page->text > 2200)
    RenderHelpTextC(page->text);
  else if (page->text > 2100)
    RenderHelpTextB(page->text);
  else if (page->text > 2000)
    RenderHelpTextA(page->text);
  for (int key = 0; key < 6; ++key) {
    if (page->softKeyText[key] == 0) continue;
    DrawSoftKeyLabel(key + 1, page->softKeyText[key]);
    SoftKeyTargets[key + 1] = page->softKeyTarget[key];
  }
}

// Runs until the power key, Esc on the first page or a negative id without a table, leaving the
// last key read in CurrentKey. Each pass of the outer loop shows one page; the inner loop handles
// keys until another page is chosen.
void RunPage(std::int32_t id) {
  HistoryEntry history[kHistorySize];
  int depth = 0;
  std::int32_t page = id;
  int returnCursor = -1;
  for (;;) {
    for (std::int32_t& target : SoftKeyTargets) target = 0;
    const ListPageRow* table = nullptr;
    int first = -1, last = -1, cursor = -1;
    if (page < 0) {
      table = ListPageTable(page);
      if (table == nullptr) return;
      for (int row = 0; table[row].text != 0; ++row) {
        if (!table[row].selectable) continue;
        if (first < 0) first = row;
        last = row;
      }
      DrawListPage(table);
      cursor = first;
    } else {
      ShowPage(page);
    }
    if (returnCursor >= 0) cursor = returnCursor;
    returnCursor = -1;
    // A full history drops its oldest page, so after an eleventh page Esc leads back to the second
    // at most.
    if (depth == kHistorySize) {
      for (int i = 1; i < kHistorySize; ++i) history[i - 1] = history[i];
      --depth;
    }
    history[depth++] = {page, cursor};
    if (table != nullptr && cursor >= 0) DrawArrow(table[cursor], kArrowGlyph);
    CurrentKey = 0;
    for (;;) {
      // Kept up to date before each key, so the entry holds the right row when a link or Enter
      // leaves the page.
      history[depth - 1].cursor = cursor;
      const std::uint8_t key = GetKey();
      CurrentKey = key;
      if (key == kKeyPower) return;
      // The key code less kKeyPower gives the slot, which relies on the F1-F6 codes following
      // kKeyPower directly.
      if (key >= kKeyF1 && key <= kKeyF6 && SoftKeyTargets[key - kKeyPower] != 0) {
        page = SoftKeyTargets[key - kKeyPower];
        break;
      }
      if (key == kKeyEsc) {
        if (depth == 1) return;
        // Drops the current page and takes the previous one off too, since the outer loop adds it
        // again: depth 3 goes to 1 and then back to 2.
        --depth;
        const HistoryEntry previous = history[--depth];
        page = previous.page;
        returnCursor = previous.cursor;
        break;
      }
      if (table == nullptr || cursor < 0) continue;
      if (key == kKeyEnter) {
        page = table[cursor].target;
        break;
      }
      if (first == last || !(IsUp(key) || IsDown(key))) continue;
      DrawArrow(table[cursor], kBlankGlyph);
      cursor = NextSelectable(table, cursor, IsUp(key) ? -1 : 1, first, last);
      DrawArrow(table[cursor], kArrowGlyph);
    }
  }
}

void ShowHelpMenu() { BrowseInOverlay(-1); }

void ShowHelp(std::int32_t page) { BrowseInOverlay(page); }

// Steps through the page table in order, without following links or keeping a history; left and
// right switch the language of the page shown. The language and font found on entry are put back
// on leaving.
void HelpTextBrowser() {
  const std::uint8_t font = CurrentFontNumber;
  const std::uint8_t language = FirmwareLanguage;
  // 138 entries less the blank one leave indexes 0-136.
  const int lastPage = static_cast<int>(kHelpPages.size()) - 2;
  int index = 0;
  BeginOverlay();
  for (;;) {
    SelectLcdFont(font);
    ShowPage(kHelpPages[static_cast<std::size_t>(index)].id);
    const std::uint8_t key = GetKey();
    CurrentKey = key;
    if (key == kKeyEsc || key == kKeyPower) break;
    // Jumps of ten stop at the ends: from 130 to 136, and from 4 to 0.
    if (key == kKeyDigit0) index = index + 10 > lastPage ? lastPage : index + 10;
    if (key == kKeyMinus) index = index < 10 ? 0 : index - 10;
    if (IsDown(key) && index < lastPage) ++index;
    if (IsUp(key) && index > 0) --index;
    if (key == kKeyRight && FirmwareLanguage < 2) ++FirmwareLanguage;
    if (key == kKeyLeft && FirmwareLanguage > 0) --FirmwareLanguage;
  }
  EndOverlay();
  FirmwareLanguage = language;
  SelectLcdFont(font);
}

}  // namespace firmware
