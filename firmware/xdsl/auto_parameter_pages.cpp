/*
 * Draws the system parameters and cable limits of an automatic test and runs the keys that lead
 * between them. The values are read by byte offset from the parameter, limit and entry images, and
 * the entry's kind picks the layout. The pages nest: the system page opens the cable page, which
 * opens the loop and insulation page. F5 closes one level and the page below redraws, while Esc or
 * power closes them all, with the key left in CurrentKey for the caller.
 */
#include "firmware/xdsl/auto_parameter_pages.h"

#include <algorithm>
#include <cstdint>

#include "common/byte_order.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/transmit_mask.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

namespace {

// The cable page prints a value row per frequency and one after the last,
// never more rows than the columns hold.
constexpr int kCableRows = 12;
// Compared with byte 42 of the system parameters. It is above 127, so the comparison needs the
// unsigned ParamByte.
constexpr std::int32_t kTovaSystem = 141;

// Offsets count bytes from the start of the system parameters, so neighbouring 16-bit fields are 2
// apart.
std::int32_t Param(std::size_t offset) {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
std::uint8_t ParamByte(std::size_t offset) { return AutoParamsImage[auto_params::kSystemParams + offset]; }
std::int32_t Limit(std::size_t offset) { return common::ReadS16LE(AutoLimitsImage + offset); }
bool Missing(std::int32_t v) { return v == kNoValue || v == kListEndValue; }
// Kinds 1 and 10 share the ADSL layout, but only kind 1 has the level row.
bool IsAdsl() {
  const std::uint8_t kind = AutoEntryImage[auto_entry::kKind];
  return kind == 1 || kind == 10;
}

// Values that are not there leave their field blank.
void Integer(const char* format, std::int32_t v, std::int32_t x, std::int32_t y) {
  if (Missing(v)) return;
  SetTextPosition(x, y);
  LcdPrintf(format, v);
}
// Values are stored in hundredths: 1250 prints as 12.5 in a %.1f format. The divisor is a double,
// as an integer one would drop the fraction.
void Hundredths(const char* format, std::int32_t v, std::int32_t x, std::int32_t y) {
  if (Missing(v)) return;
  SetTextPosition(x, y);
  LcdPrintf(format, v / 100.0);
}
// Tones are 4.3125 kHz apart, so tone 64 prints as 276.0.
void ToneKhz(const char* format, std::int32_t tone, std::int32_t x, std::int32_t y) {
  if (Missing(tone)) return;
  SetTextPosition(x, y);
  LcdPrintf(format, tone * 4.3125);
}

void ImpedanceAndFilterBoxes(std::int32_t x, std::int32_t impedanceY, std::int32_t filterY, std::size_t impedanceField) {
  DrawFrame(x, impedanceY, 92, 28, 1);
  TextAt(kTextZLine, x + 4, impedanceY + 3);
  const std::int32_t code = Param(impedanceField);
  // The code is added to the first text's id, so the five impedance texts must have consecutive
  // ids. With a code outside 0 to 4 the frame and the ohm sign are drawn without a value.
  if (code >= 0 && code <= 4) TextAt(kTextImpedance100 + static_cast<TextId>(code), x + 4, impedanceY + 15);
  TextAt(kTextOhm, x + 40, impedanceY + 15);
  DrawFrame(x, filterY, 92, 28, 1);
  TextAt(kTextFilterKey, x + 4, filterY + 3);
  TextAt(kTextSystemFilter, x + 4, filterY + 15);
}

// A row of the ADSL system page: the downstream value at field, the
// upstream one at field + 2, each drawn in format.
struct DirectionRow {
  std::size_t field;
  // The three value printers share this signature, so a row can name the one that suits its unit.
  void (*draw)(const char* format, std::int32_t v, std::int32_t x, std::int32_t y);
  const char* format;
  std::int32_t y;
};
// Fields 8 and 12 are listed twice, once as a tone number and once as its frequency.
constexpr DirectionRow kDirectionRows[] = {
    {8, Integer, "%-2d", 70},     {8, ToneKhz, "%-6.1f", 82},      {12, Integer, "%-2d", 94},
    {12, ToneKhz, "%-6.1f", 106}, {16, Hundredths, "%-4.1f", 118}, {20, Integer, "%-4d", 130},
    {24, Hundredths, "%-4.1f", 147}, {28, Integer, "%-4d", 159},   {32, Hundredths, "%-4.1f", 171},
};
constexpr std::size_t kLevelField = 16;  // the per-tone levels, only an ADSL record has them

void DrawAdslSystemPage() {
  TextAt(kTextSystemParameters, 26, 13);
  TextAt(kTextParametersHead, 28, 53);
  TextAt(kTextDown, 133, 53);
  TextAt(kTextUp, 182, 53);
  TextAt(kTextTones, 17, 87);
  CentredAt(kTextToneNumber, 92, 70);
  CentredAt(kTextMinKhz, 92, 82);
  CentredAt(kTextToneNumber, 92, 94);
  CentredAt(kTextMaxKhz, 92, 106);
  // Without levels both the label and the value row are left out, and their line stays empty.
  const bool levels = AutoEntryImage[auto_entry::kKind] == 1;
  if (levels) CentredAt(kTextDbmPerTone, 92, 118);
  TextAt(kTextRates, 17, 130);
  CentredAt(kTextKbitPerSec, 92, 130);
  TextAt(kTextNoiseMargin, 18, 147);
  TextAt(kTextDb, 225, 147);
  TextAt(kTextMaxBitload, 18, 159);
  TextAt(kTextToneNumber, 225, 159);
  TextAt(kTextCodingGain, 18, 171);
  TextAt(kTextDb, 225, 171);
  for (const DirectionRow& row : kDirectionRows) {
    if (row.field == kLevelField && !levels) continue;
    row.draw(row.format, Param(row.field), 132, row.y);
    row.draw(row.format, Param(row.field + 2), 177, row.y);
  }
  ImpedanceAndFilterBoxes(220, 68, 104, 36);
  // Byte 43 is signed: 0xFA means -6.
  const std::int32_t margin = static_cast<std::int8_t>(ParamByte(43));
  if (ParamByte(42) == kTovaSystem) {
    RightAt(kTextTovaLabel, 50, 195);
    SetTextPosition(52, 195);
    if (margin == 0) {
      // LcdPrintf and DrawTextId go on from where the last text ended, so the order of the calls
      // here is the order on the line.
      LcdPrintf(" ");
      DrawTextId(kTextOff);
    } else {
      LcdPrintf("%4d", margin);
      DrawTextId(kTextDb);
    }
  }
  const std::int32_t reference = Limit(cable_limits::kTovaReferenceLevel);
  if (margin != 0 && reference != 0) {
    TextAt(kTextMusLabel, 150, 195);
    LcdPrintf("%5d", reference);
    DrawTextId(kTextDbmPerHz);
  }
  // Word 14 is the upstream value of the last-tone rows above (field 12 + 2); the note appears
  // only when the limits name the same tone.
  if (Limit(cable_limits::kAdluTone) == Param(14)) {
    TextAt(kTextAdlu, 256, 195);
    LcdPrintf(":%3d", Limit(cable_limits::kAdluTone));
  }
}

void DrawSystemPage() {
  TextAt(kTextSystemParameters, 43, 17);
  // A voice system has its bit rate in hundredths and its frequencies in Hz; the others use whole
  // kbit/s and kHz.
  const bool voice = Param(0) == 6;
  struct Row {
    TextId label;
    TextId unit;
    std::size_t field;
    bool hundredths;
  };
  const Row rows[] = {
      {kTextBitrate, kTextKbps, 8, voice},
      {kTextFMin, voice ? kTextHz : kTextKhz, 10, false},
      {kTextFMax, voice ? kTextHz : kTextKhz, 12, false},
      {kTextSystemLevel, kTextDbm, 14, true},
      {kTextCodingGain, kTextDb, 16, true},
      {kTextNoiseMargin, kTextDb, 18, true},
  };
  // Six rows of 12 pixels and 2 for the border; the rows' text starts at y 35, 47 and so on to 95.
  DrawFrame(7, 33, 200, 12 * 6 + 2, 1);
  std::int32_t y = 35;
  for (const Row& row : rows) {
    RightAt(row.label, 110, y);
    CentredAt(row.unit, 180, y);
    if (row.hundredths)
      Hundredths("%-5.1f", Param(row.field), 122, y);
    else
      Integer("%-4d", Param(row.field), 122, y);
    y += 12;
  }
  ImpedanceAndFilterBoxes(218, 33, 69, 20);
}

// The frequency list ends at its first 0, or after kCableRows entries when it is full.
int FrequencyCount() {
  int n = 0;
  while (n < kCableRows && Limit(cable_limits::kFrequencies + 2 * static_cast<std::size_t>(n)) != 0) ++n;
  return n;
}

void DrawCablePage() {
  TextAt(kTextCableParameters, 91, 5);
  const bool adsl = IsAdsl();
  const bool twoPair = AutoEntryImage[auto_entry::kKind] == 3;
  // Makes room for the tone number column, which only the ADSL page has, by moving the value
  // columns right.
  const std::int32_t shift = adsl ? 35 : 0;
  struct Column {
    TextId head;
    std::size_t offset;
    const char* format;
    bool hundredths;
  };
  // Impedance fills two columns, minimum and maximum, under one heading, so the second has head 0
  // and draws none. The two crosstalk columns come last, so that columnCount can cut them off for
  // kinds other than 3.
  const Column columns[] = {
      {kTextLossRow, cable_limits::kLossMaximum, "%5.1f", true},
      {kTextImpedanceRow, cable_limits::kImpedanceMinimum, "%4d", false},
      {0, cable_limits::kImpedanceMaximum, "%4d", false},
      {kTextReturnLossRow, cable_limits::kReturnLossMinimum, "%4.1f", true},
      {kTextBalanceRow, cable_limits::kBalanceMinimum, "%4.1f", true},
      {kTextNext, cable_limits::kNextMinimum, "%4.1f", true},
      {kTextFext, cable_limits::kFextMinimum, "%4.1f", true},
  };
  const int columnCount = twoPair ? 7 : 5;
  const int frequencies = FrequencyCount();
  // Ten frequencies give 11 value rows and a box 12 * 12 + 4 = 148 high; a full list of 12 stays
  // at 12 rows.
  const int valueRows = std::min(frequencies + 1, kCableRows);
  DrawRuledBox(4, 52, 312 - 4, 12 * (valueRows + 1) + 4, 12, 1);
  SelectLcdFont(kFontSmall);
  TextAt(kTextKhz, 8, 55);
  if (adsl) TextAt(kTextToneNumber, 45, 55);
  for (int c = 0; c < columnCount; ++c)
    if (columns[c].head) TextAt(columns[c].head, 40 + shift + 34 * c, 55);
  SelectLcdFont(kFontNormal);
  for (int r = 0; r < frequencies; ++r) {
    const std::int32_t f = Limit(cable_limits::kFrequencies + 2 * static_cast<std::size_t>(r));
    // Frequencies stand 6 pixels lower than the value rows, so each falls between two of them: the
    // first at 73, between the values at 67 and 79.
    const std::int32_t y = 73 + 12 * r;
    // An ADSL record holds tone numbers here. The frequency is cut to whole kHz: tone 33 is
    // 142.3125 kHz and shows as 142.
    Integer("%d", adsl ? static_cast<std::int32_t>(f * 4.3125) : f, 8, y);
    if (adsl) Integer("%d", f, 45, y);
  }
  for (int r = 0; r < valueRows; ++r) {
    const std::int32_t y = 67 + 12 * r;
    for (int c = 0; c < columnCount; ++c) {
      const std::int32_t v = Limit(columns[c].offset + 2 * static_cast<std::size_t>(r));
      const std::int32_t x = 40 + shift + 34 * c;
      if (columns[c].hundredths)
        Hundredths(columns[c].format, v, x, y);
      else
        Integer(columns[c].format, v, x, y);
    }
  }
}

void DrawLoopInsulationPage() {
  TextAt(kTextCableParameters, 91, 5);
  DrawFrame(60, 100, 200, 28, 1);
  const float insulation = common::ReadF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum);
  const float loop = common::ReadF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum);
  TextAt(kTextInsulationRow, 64, 103);
  // A missing limit is marked by the exact value kNoFloat; its label and unit are still drawn.
  if (insulation != kNoFloat) {
    SetTextPosition(130, 103);
    // The limit is stored in ohms: 5.0e7 shows as 50.0 megohms.
    LcdPrintf("%6.1f", insulation / 1.0e6);
  }
  TextAt(kTextMegohm, 210, 103);
  TextAt(kTextLoopResistanceRow, 64, 115);
  if (loop != kNoFloat) {
    SetTextPosition(130, 115);
    LcdPrintf("%6.0f", loop);
  }
  TextAt(kTextOhm, 210, 115);
}

// Leaves plane 0 and the normal font selected, which the page drawers count on for their first
// texts.
void NewPage() {
  ClearLayer(kPlane0);
  ClearLayer1Full();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
}

bool IsLeave(std::uint8_t key) { return key == kKeyEsc || key == kKeyPower; }

// The loop-resistance and insulation page until E (back) or Esc.
std::uint8_t RunLoopInsulationPage() {
  NewPage();
  DrawLoopInsulationPage();
  DrawSoftKeyLabel(5, kTextPageDownArrow);
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyF5 || IsLeave(CurrentKey)) return CurrentKey;
  }
}

// The cable pages until E (back) or Esc; returns the key that closed them.
std::uint8_t RunCablePages() {
  for (;;) {
    NewPage();
    DrawCablePage();
    DrawSoftKeyLabel(5, kTextPageDownArrow);
    if (DmmLayout) DrawSoftKeyLabel(6, kTextPageUpArrow);
    bool redraw = false;
    while (!redraw) {
      CurrentKey = GetKey();
      if (CurrentKey == kKeyF5 || IsLeave(CurrentKey)) return CurrentKey;
      if (CurrentKey == kKeyF6 && DmmLayout) {
        // Esc or power goes on down to the caller; F5 only returns to the cable page, which must
        // be drawn again.
        if (IsLeave(RunLoopInsulationPage())) return CurrentKey;
        redraw = true;
      }
    }
  }
}

}  // namespace

void ShowAutoParameterPages() {
  for (;;) {
    NewPage();
    if (IsAdsl())
      DrawAdslSystemPage();
    else
      DrawSystemPage();
    DrawSoftKeyLabel(5, kTextPageDownArrow);
    DrawSoftKeyLabel(6, kTextPageUpArrow);
    bool redraw = false;
    while (!redraw) {
      CurrentKey = GetKey();
      if (CurrentKey == kKeyF5 || IsLeave(CurrentKey)) return;
      // The mask page opens under the same two bytes that govern the foot of the ADSL page;
      // otherwise F3 does nothing.
      if (CurrentKey == kKeyF3 && (ParamByte(42) == kTovaSystem || ParamByte(43) != 0)) {
        ShowTransmitMaskPage();
        redraw = true;
      } else if (CurrentKey == kKeyF6) {
        if (IsLeave(RunCablePages())) return;
        redraw = true;
      }
    }
  }
}

}  // namespace firmware
