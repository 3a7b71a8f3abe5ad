/*
 * Turns text ids into pixels: an id picks one of three tables, the language picks the column, and
 * the text is copied to a buffer, measured in the current font, placed and drawn glyph by glyph.
 * The calls share the global position, font, language and TextBuffer. Aligned calls measure with
 * the font selected at that moment, so the font must be chosen before them. A change of language
 * reaches the glyphs only at the next SelectLcdFont.
 */
#include "firmware/core/text_engine.h"

#include "common/bounded_text.h"
#include "firmware/core/font_glyphs.h"
#include "firmware/core/text_tables.h"

namespace firmware {

std::uint8_t FirmwareLanguage = 0;
std::uint8_t CurrentFontNumber = kFontNormal;
char TextBuffer[kTextBufferSize] = {};

namespace {

// Codes below this are blanks of exact width; added spacing would make them move the position too
// far.
constexpr std::uint8_t kFirstSpacedCode = 32;
constexpr int kSlotPitch = 53;
constexpr int kLabelField = 51;

}  // namespace

// The order matters: SelectLcdFont uses the font number as index and adds 4 for the Cyrillic set,
// so entry n + 4 must be the counterpart of entry n.
const FontEntry kFontEntries[kFontEntryCount] = {
    {kSmallGlyphsLow, kSmallGlyphsLatin, kSmallWidthsLow, kSmallWidthsLatin, kSmallFontRows, 1, DrawGlyphNarrow},
    {kNormalGlyphsLow, kNormalGlyphsLatin, kNormalWidthsLow, kNormalWidthsLatin, kNormalFontRows, 1, DrawGlyphNarrow},
    {kLargeGlyphsLow, kLargeGlyphsLatin, kLargeWidthsLow, kLargeWidthsLatin, kLargeFontRows, 2, DrawGlyphWide},
    {kThinGlyphsLow, kThinGlyphsLatin, kThinWidthsLow, kThinWidthsLatin, kThinFontRows, 0, DrawGlyphNarrow},
    {kSmallGlyphsLow, kSmallGlyphsCyrillic, kSmallWidthsLow, kSmallWidthsCyrillic, kSmallFontRows, 1, DrawGlyphNarrow},
    {kNormalGlyphsLow, kNormalGlyphsCyrillic, kNormalWidthsLow, kNormalWidthsCyrillic, kNormalFontRows, 1,
     DrawGlyphNarrow},
    {kLargeGlyphsLow, kLargeGlyphsCyrillic, kLargeWidthsLow, kLargeWidthsCyrillic, kLargeFontRows, 2, DrawGlyphWide},
    {kThinGlyphsLow, kThinGlyphsCyrillic, kThinWidthsLow, kThinWidthsCyrillic, kThinFontRows, 0, DrawGlyphNarrow},
};

void InitTextEngine() {
  FirmwareLanguage = 0;
  TextBuffer[0] = 0;
  // Comes after the language is set, because the choice of glyph set depends on it.
  SelectLcdFont(kFontNormal);
}

void SelectLcdFont(std::uint8_t n) {
  // Also refuses 4 to 7: the second set is reached through the language, never by number.
  if (n > kFontThin) return;
  CurrentFontNumber = n;
  CurrentFont = kFontEntries[FirmwareLanguage == 1 ? n + 4 : n];
}

namespace {

template <std::size_t N>
void CopyFromTable(const std::array<TextPair, N>& table, TextId first, TextId id, char* buffer, std::size_t size) {
  // With size 0 there is no room even for the terminator, so the buffer is not touched.
  if (size == 0) return;
  const TextId index = id - first;
  if (id < first || index >= N) {
    buffer[0] = 0;
    return;
  }
  const TextPair& pair = table[index];
  common::CopyText(buffer, size, FirmwareLanguage == 0 ? pair.english : pair.german);
}

}  // namespace

void CopyTextA(TextId id, char* buffer, std::size_t size) {
  CopyFromTable(kTextTableA, kTableAFirst, id, buffer, size);
}
void CopyTextB(TextId id, char* buffer, std::size_t size) {
  CopyFromTable(kTextTableB, kTableBFirst, id, buffer, size);
}
void CopyTextC(TextId id, char* buffer, std::size_t size) {
  CopyFromTable(kTextTableC, kTableCFirst, id, buffer, size);
}

void GetTextById(TextId id, char* buffer, std::size_t size) {
  // Only the first ids of tables B and C are compared here. An id in a gap after a table's end
  // still goes to that table, whose range check gives the empty text.
  if (id < kTableBFirst)
    CopyTextA(id, buffer, size);
  else if (id >= kTableCFirst)
    CopyTextC(id, buffer, size);
  else
    CopyTextB(id, buffer, size);
}

int CharWidth(std::uint8_t code) {
  return GlyphWidth(code) + (code >= kFirstSpacedCode ? CurrentFont.spacing : 0);
}

std::uint32_t TextWidth(const char* text) {
  std::uint32_t width = 0;
  // The cast keeps codes from 128 up positive where char is signed. The sum includes the spacing
  // after the last glyph: five glyphs of 5 + 1 pixels give 30.
  for (const char* p = text; *p; ++p) width += static_cast<std::uint32_t>(CharWidth(static_cast<std::uint8_t>(*p)));
  return width;
}

void DrawTextId(TextId id) {
  GetTextById(id, TextBuffer, sizeof TextBuffer);
  // Reported before the first PutChar, while TextX and TextY still hold the start of the text.
  ReportTextDrawn(TextBuffer);
  for (const char* p = TextBuffer; *p; ++p) PutChar(static_cast<std::uint8_t>(*p));
}

void DrawTextIdSmall(TextId id) {
  const std::uint8_t previous = CurrentFontNumber;
  SelectLcdFont(kFontSmall);
  DrawTextId(id);
  SelectLcdFont(previous);
}

namespace {

// The start moves left by `amount`, unsigned as in the instrument: an empty
// text's amount wraps to a huge value and the start becomes 0.
void MoveTextStartLeft(std::uint32_t amount) {
  if (amount < static_cast<std::uint32_t>(TextX))
    TextX -= static_cast<std::int32_t>(amount);
  else
    TextX = 0;
}

// A width of 30 moves the start by 14, so a text centred on 160 covers columns 146 to 175.
void PlaceCentered(const char* text) { MoveTextStartLeft(TextWidth(text) / 2 - 1); }
// A width of 40 ending at 319 starts at 280. The trailing spacing is part of the width, so the
// last glyph itself ends a little before TextX.
void PlaceRight(const char* text) { MoveTextStartLeft(TextWidth(text) - 1); }

}  // namespace

void DrawTextIdCentered(TextId id) {
  // Looked up here only to be measured; DrawTextId fills the buffer again with the same text.
  GetTextById(id, TextBuffer, sizeof TextBuffer);
  PlaceCentered(TextBuffer);
  DrawTextId(id);
}

void DrawTextIdRight(TextId id) {
  GetTextById(id, TextBuffer, sizeof TextBuffer);
  PlaceRight(TextBuffer);
  DrawTextId(id);
}

void DrawStringCentered(const char* text) {
  PlaceCentered(text);
  LcdPrintf("%s", text);
}

void DrawStringRight(const char* text) {
  PlaceRight(text);
  LcdPrintf("%s", text);
}

void DrawSoftKeyLabel(int slot, TextId id) {
  GetTextById(id, TextBuffer, sizeof TextBuffer);
  DrawSoftKeyString(slot, TextBuffer);
}

void DrawSoftKeyString(int slot, const char* text) {
  // Only the low byte of the width counts.
  const int width = static_cast<int>(TextWidth(text) % 256);
  // Slot 4 has its field at 4 * 53 - 50 = 162; a label of 30 pixels is moved in by (51 - 30) / 2 =
  // 10 and starts at 172. A label wider than 51 starts left of its field.
  SetTextPosition(slot * kSlotPitch - 50 + (kLabelField - width) / 2, kSoftKeyRow);
  LcdPrintf("%s", text);
}

void ClearSoftKeyLabel(int slot) {
  struct Area {
    std::int32_t x, width;
  };
  // The areas join without gaps from column 0 to 319, so clearing all six slots blanks the full
  // row.
  static constexpr Area kAreas[6] = {{0, 56}, {56, 53}, {109, 53}, {162, 54}, {215, 53}, {268, 52}};
  if (slot < 1 || slot > 6) return;
  const std::uint8_t previous = CurrentFontNumber;
  // The loop relies on the blank widths of this font; in the thin font these codes have another
  // width. A slot of 53 pixels takes six blanks of 8 and one of 5.
  SelectLcdFont(kFontNormal);
  SetTextPosition(kAreas[slot - 1].x, kSoftKeyRow);
  // The blank glyphs 1-8 are as wide as their code and add no spacing.
  for (std::int32_t left = kAreas[slot - 1].width; left > 0; left -= 8)
    PutChar(static_cast<std::uint8_t>(left < 8 ? left : 8));
  SelectLcdFont(previous);
}

void DrawScreenTemplate(const TemplateText* list) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  // Languages above 2 use the last column, so the index stays within the three positions.
  const int column = FirmwareLanguage < 2 ? FirmwareLanguage : 2;
  for (const TemplateText* t = list; t->id != 0; ++t) {
    const TemplatePosition& at = t->position[column];
    if (at.y == kTemplateHidden) continue;
    std::int32_t x = at.x;
    // For 13160 the small font is chosen and 3160 remains; its thousands digit 3 then means
    // centred on 160.
    if (x >= 10000) {
      SelectLcdFont(kFontSmall);
      x -= 10000;
    } else {
      // Selected anew for each entry, since the one before may have left the small font.
      SelectLcdFont(kFontNormal);
    }
    // Set for each entry, because drawing past the right edge moves TextY on.
    TextY = at.y;
    switch (x / 1000) {
      case 1:
        SelectLcdFont(kFontSmall);
        TextX = x - 1000;
        DrawTextId(t->id);
        break;
      case 2:
        TextX = x - 2000;
        DrawTextIdRight(t->id);
        break;
      case 3:
        TextX = x - 3000;
        DrawTextIdCentered(t->id);
        break;
      default:
        TextX = x;
        DrawTextId(t->id);
        break;
    }
  }
  // Leaves the same font whatever the last entry used, even when the list is empty.
  SelectLcdFont(kFontNormal);
}

}  // namespace firmware
