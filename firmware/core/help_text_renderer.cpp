/*
 * Turns a stored help text into drawn words on the page. A text id is looked up in one of three
 * blocks, the language picks one half of the pair, and a short-lived renderer then walks the bytes
 * once from front to back. Ordinary bytes are gathered into a word, while blanks, line feeds and
 * markup bytes first push the gathered word out and then take effect. Just before a word is drawn,
 * it is swapped for the device's own value if it is one of the keywords. The drawing position and
 * font are the text engine's globals, shared with other drawing code, so the order of these steps
 * decides where each word lands.
 */
#include "firmware/core/help_text_renderer.h"

#include <cstdio>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/help_texts.h"
#include "firmware/core/text_engine.h"

namespace firmware {
namespace {

// The furthest x at which a word or blank may end. Both fit tests use "greater than", so ending
// exactly on 319 still counts as fitting.
constexpr std::int32_t kRightEdge = 319;
// The x of the first line, and also the left margin of later lines until a text sets another one.
constexpr std::int32_t kFirstMargin = 18;
// The row of the first line. Later rows are reached in steps from it, unless the text sets the row
// itself.
constexpr std::uint8_t kTopRow = 4;
// A blank in the text is not drawn as character 32 but as this glyph number, through PutChar.
constexpr std::uint8_t kBlankGlyph = 3;
// The room a blank is assumed to need in the fit test. It belongs with the glyph above, so change
// the two together.
constexpr std::int32_t kBlankWidth = 3;
// This and the next four values are the C escapes \t, \n, \v, \f and \r, so a help text can write
// its markup directly in a string literal, as in "\t064".
constexpr char kTab = 9;
constexpr char kLineFeed = 10;
constexpr char kSetRow = 11;
constexpr char kSelectFont = 12;
constexpr char kSetMargin = 13;
// LcdPrintf draws up to 63 characters; a longer word goes out in pieces.
constexpr std::size_t kWordSize = 64;

// The text's word being collected, its width in the current font, and the
// line state of the page.
class Renderer {
 public:
  // The text must be non-null and end in a zero byte, because the loop reads through the pointer
  // without a test. An empty string draws nothing and only leaves the text position at the start
  // of the page.
  void Run(const char* text) {
    // Remembered because markup may change the font at any point in the text; the last line of
    // this method puts it back. The text position is not saved, so after the call it stays where
    // the text ended.
    const std::uint8_t font = CurrentFontNumber;
    SelectLcdFont(kFontNormal);
    // The margin and the position are set separately: the position starts the first line, while
    // the margin comes into play at the next line break.
    margin_ = kFirstMargin;
    SetTextPosition(kFirstMargin, kTopRow);
    // The pointer moves past each byte before the byte is acted on. ReadNumber and the font branch
    // therefore start directly at the argument that follows the markup byte.
    for (const char* p = text; *p;) {
      const char c = *p++;
      if (c == ' ') {
        // The word has to be drawn first, since it may wrap and so change the TextX that the next
        // test reads.
        Flush();
        // A blank that would pass the edge becomes a line break instead of being drawn, so the
        // next line starts at the margin without a gap. At TextX 316 the sum is 319 and the blank
        // is drawn; at 317 it is 320 and the line ends.
        if (TextX + kBlankWidth > kRightEdge)
          NewLine();
        else
          PutChar(kBlankGlyph);
      } else if (c == kLineFeed) {
        // The pending word still belongs to the line being ended. With no word pending this does
        // nothing, so two line feeds in a row leave one empty line between two paragraphs.
        Flush();
        NewLine();
      } else if (c == kTab || c == kSetRow || c == kSetMargin) {
        // Draws the pending word at the old position and with the old margin. Were the number
        // applied first, the word standing before the markup would jump to the new column or row,
        // or wrap to the new margin.
        Flush();
        // Read once for all three markup bytes, so the digits are consumed whichever of them it
        // was and never show up as text.
        const std::int32_t number = ReadNumber(p);
        // Moves within the current row only. The left margin stays as it was, so a line that wraps
        // after a tab continues at the margin and not at the tab column.
        if (c == kTab) TextX = number;
        // TextY is given an 8-bit value, so row numbers in a text have to stay within 0 to 255.
        if (c == kSetRow) TextY = static_cast<std::uint8_t>(number);
        // Takes effect at the next line break and leaves the current line alone. A text that wants
        // the new margin at once follows it with a line feed, as "\r030\n" does.
        if (c == kSetMargin) margin_ = number;
      } else if (c == kSelectFont) {
        // The word's width was added up in the font that was current while it was gathered, so it
        // must also be drawn before the font changes.
        Flush();
        // The digit counts from one and the font number from zero: '1' selects font 0 and '3'
        // selects font 2. Another character leaves the font unchanged.
        if (*p >= '1' && *p <= '3') SelectLcdFont(static_cast<std::uint8_t>(*p - '1'));
        // The character after the markup byte is consumed even if it selected no font. The test
        // keeps the pointer on the terminating zero when the text ends right here, so the loop can
        // still stop.
        if (*p) ++p;
      } else {
        // A byte that is not markup only joins the word. Nothing reaches the display until a
        // separator, a markup byte, a full buffer or the end of the text flushes it.
        Add(c);
      }
    }
    // A text normally ends in a letter or a full stop rather than a separator, so its last word is
    // still waiting here. It must go out before the font is restored, since it was measured in the
    // text's font.
    Flush();
    SelectLcdFont(font);
  }

 private:
  // Takes the pointer by reference and leaves it on the first byte that is not part of the number.
  // For "064HELP" the value grows 0, 6, 64 and the pointer stops at H. Without a digit the result
  // is 0 and nothing is consumed.
  static std::int32_t ReadNumber(const char*& p) {
    std::int32_t number = 0;
    // The limit of three lets text that itself begins with a digit follow directly: "0642 WIRE"
    // gives 64 and leaves "2 WIRE" to be drawn. A number with fewer than three digits is only
    // clear when a non-digit follows it.
    for (int i = 0; i < 3 && *p >= '0' && *p <= '9'; ++i) number = number * 10 + (*p++ - '0');
    return number;
  }
  void NewLine() {
    // The row step is the height of the font current at the break plus two rows of spacing. A font
    // change earlier in the line thus alters the distance to the next line, not the row already
    // drawn.
    SetTextPosition(margin_, TextY + CurrentFont.height + 2);
  }
  void Add(char c) {
    // Tested before the byte is stored, so the index stays at most 62 and the last place is kept
    // for the terminating zero. The 64th byte of an unbroken word sends out the first 63 and
    // begins a new piece, with no blank drawn between them.
    if (length_ == kWordSize - 1) Flush();
    word_[length_++] = c;
    // The cast matters where char is signed: bytes above 127, which the fonts' code page can use
    // for umlauts, would otherwise arrive as negative numbers.
    width_ += CharWidth(static_cast<std::uint8_t>(c));
  }
  void Flush() {
    // Separators and markup call this without checking for a word. Returning early keeps an empty
    // word from causing a line break or a drawing call.
    if (length_ == 0) return;
    // The buffer is reused without being cleared, so the zero marks off whatever a longer earlier
    // word left behind it.
    word_[length_] = 0;
    // Wraps whole words: the break comes before the word, never inside it. With TextX at 280 a
    // word 39 wide ends on 319 and stays, while one 40 wide moves to the margin of the next line.
    if (TextX + width_ > kRightEdge) NewLine();
    char shown[kWordSize];
    // Replacement happens on the complete word, which is why keywords can be compared as whole
    // strings. The result goes to a second buffer of the same size, so the collected word is not
    // overwritten while it is being read.
    SubstituteDeviceName(word_, shown, sizeof shown);
    // The word is passed as an argument and not as the format, so a percent sign in a help text is
    // drawn instead of being read as a conversion.
    LcdPrintf("%s", shown);
    // Length and width are cleared together, because the width must describe exactly the bytes now
    // in the buffer. A leftover width would make the next word wrap too early.
    length_ = 0;
    width_ = 0;
  }

  // Holds at most 63 bytes of text and the terminating zero. That matches what one LcdPrintf call
  // draws, so a full piece goes out in one call.
  char word_[kWordSize] = {};
  // Number of bytes gathered, and the index for the next one; zero means no word is pending.
  std::size_t length_ = 0;
  // Sum of the character widths of the pending word, built up as bytes arrive so that the wrap
  // test need not measure the word again.
  std::int32_t width_ = 0;
  // Left edge for each new line. It belongs to one rendering, so a margin set by one help text
  // does not carry over to the next.
  std::int32_t margin_ = kFirstMargin;
};

// The test against the first id comes before the subtraction, so an id below the block cannot turn
// into a huge index. In the block starting at 2001, id 2005 gives index 4. Language 0 takes the
// English text and every other language value the German one.
void Render(const HelpTextBlock& block, TextId id) {
  if (id < block.first || id - block.first >= block.texts.size()) return;
  const TextPair& pair = block.texts[id - block.first];
  RenderHelpText(FirmwareLanguage == 0 ? pair.english : pair.german);
}

// Chooses between two stored texts by device variant: the first id is used when XdslVariant is
// nonzero, the second when it is zero. For the keyword ".imp." that means text 863 or 862. Keep
// the argument order in mind when adding a keyword, since both ids have the same type.
void CopyTextOf(TextId wideVariant, TextId narrow, char* out, std::size_t size) {
  GetTextById(XdslVariant != 0 ? wideVariant : narrow, out, size);
}

}  // namespace

// Each call uses a fresh Renderer, so the word buffer, width and margin start from their initial
// values. Nothing but the text engine's position remains changed after one text.
void RenderHelpText(const char* text) { Renderer().Run(text); }

// The caller chooses the block; this does not search the others. Id 2101 here would give index
// 100, beyond the 79 entries of the table, and so draw nothing.
void RenderHelpTextA(TextId id) { Render(kHelpTextsA, id); }
// Block B counts from 2101, so 2137 gives index 36, the last of its 37 entries, and 2138 draws
// nothing.
void RenderHelpTextB(TextId id) { Render(kHelpTextsB, id); }
// Block C counts from 2201 and its range ends with its table: 2223 gives index 22, the last entry.
void RenderHelpTextC(TextId id) { Render(kHelpTextsC, id); }

// Numbers are formatted from the device's values at the moment of drawing, so one stored text fits
// several devices. With Bandwidth at 2200, "2.1" is drawn as "2.2" and "2100" as "2200"; "minlev"
// becomes -24 when XdslVariant is nonzero and -6 otherwise. The formatting calls cut the result to
// the given size and end it with a zero. The output must be a different buffer from the word.
void SubstituteDeviceName(const char* word, char* out, std::size_t size) {
  // The whole word has to match, including case and punctuation. "2.1" is replaced, but "2.1," or
  // "(2.1" is drawn as written, so a help text must put blanks around a keyword. For the same
  // reason a plain 2.1 or 2100 standing alone in a text is always taken as a keyword.
  auto is = [word](const char* keyword) { return std::strcmp(word, keyword) == 0; };
  if (is("VKT2+"))
    common::CopyText(out, size, DeviceIdentity.deviceType);
  else if (is("2.1"))
    std::snprintf(out, size, "%g", Bandwidth * 0.001);
  else if (is("2100"))
    std::snprintf(out, size, "%d", static_cast<int>(Bandwidth));
  else if (is("minlev"))
    std::snprintf(out, size, "%d", XdslVariant != 0 ? -24 : -6);
  else if (is(".imp."))
    CopyTextOf(863, 862, out, size);
  else if (is("maximp"))
    CopyTextOf(kTextImpedance150, kTextImpedance135, out, size);
  else if (is("spimp1"))
    CopyTextOf(865, 864, out, size);
  else if (is("spimp2"))
    CopyTextOf(867, 866, out, size);
  else if (is("spterm"))
    CopyTextOf(869, 868, out, size);
  else
    common::CopyText(out, size, word);
}

}  // namespace firmware
