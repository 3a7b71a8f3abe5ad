/*
 * Shows the numbers behind a drawn curve, either as a readout under the graph cursor or as a paged
 * table of values. Other code sets the shown step, the curve pointers and the graph frame.
 * ShowCurveReadout turns the cursor into an array index, a frequency and a screen column, prints
 * the values with limit marks and moves the cursor lines. ShowCurveValueTable runs its own key
 * loop and redraws a page at a time. Both format values through FormatCurveValue, which takes the
 * step from ShownStepCode, so that must be set before either is called.
 */
#include "firmware/xdsl/curve_readout.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_order.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_screen_helpers.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

// Selects units, clamping and tone spacing in the formatting functions. ShowCurveReadout also
// takes a step argument, which has to agree with this one or value and unit would follow different
// steps.
std::uint8_t ShownStepCode = 0;
// Null means there is no curve to show. Nothing here frees the arrays, and readers accept indexes
// up to 519.
const std::int16_t* StepCurveA = nullptr;
const std::int16_t* StepCurveB = nullptr;
CurveGraphFrame CurveGraphLayout;

namespace {

constexpr std::uint8_t kNarrowBlank = 4;
constexpr std::uint8_t kPassMark = 8;
constexpr std::uint8_t kFailMark = '*';

std::int32_t Param(std::size_t offset) {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
std::int32_t BandWord() { return common::ReadS16LE(AutoBodyImage + auto_body::kBandWord); }
std::uint8_t Kind() { return AutoEntryImage[auto_entry::kKind]; }

bool IsTonePage(std::uint8_t step) { return (step >= 18 && step <= 22) || step == 31 || step == 32; }
bool IsPointTonePage(std::uint8_t step) { return step >= 23 && step <= 25; }
bool IsImpedance(std::uint8_t step) { return step == 5 || step == 24; }
// Steps whose negative readings are shown as 0. FormatCurveValue clamps the remaining steps the
// other way, except impedance.
bool NegativeShownAsZero(std::uint8_t step) {
  switch (step) {
    case 1: case 4: case 6: case 7: case 8: case 18: case 20: case 22: case 23: case 25: case 31: return true;
    default: return false;
  }
}
bool HasLimit(std::uint8_t step) {
  switch (step) {
    case 1: case 4: case 5: case 6: case 7: case 8: case 18: case 23: case 24: case 25: case 31: return true;
    default: return false;
  }
}
bool HasCurveB(std::uint8_t step) {
  switch (step) {
    case 2: case 4: case 5: case 6: case 7: case 8: case 20: case 22: case 23: case 24: case 25: return true;
    default: return false;
  }
}
TextId UnitOf(std::uint8_t step) {
  if (IsImpedance(step)) return kTextOhm;
  if (step == 2 || step == 19 || step == 21) return kTextDbm;
  if (step == 32) return kTextDbmPerHz;
  return kTextDb;
}

// The 2000 kHz band of a system reaching above 2000 kHz: points from 40 on
// take two pixels each.
bool CompressedBand() {
  const std::int32_t highest = static_cast<std::uint16_t>(Param(12));
  return BandWord() == 2000 && highest >= 2001 && highest <= 2299;
}

std::int32_t PointColumn(std::int32_t x, std::int32_t cursor) {
  if (CompressedBand() && cursor >= 40) return x + 2 * cursor + 40;
  return x + 3 * cursor + 1;
}

std::int32_t CursorColumn(std::uint8_t step, std::int32_t x, std::int32_t cursor) {
  return IsTonePage(step) ? x + cursor : PointColumn(x, cursor);
}

// The index of the value under the cursor.
std::int32_t CursorIndex(std::int32_t cursor) { return HalvedToneCurve() ? 2 * cursor : cursor; }

// Gives the tone number, counted from 1, that belongs to CursorIndex. On a halved curve cursor 10
// reads index 20, which is tone 21; on a full one it reads index 10, tone 11.
std::int32_t CursorTone(std::uint8_t step, std::int32_t cursor) {
  if (IsPointTonePage(step)) return PointTone(cursor);
  const bool doubled = step == 31 || (HalvedToneCurve() && step != 21 && step != 22);
  return std::min(doubled ? 2 * cursor + 1 : cursor + 1, 511);
}

// The frequency of a point in the unit of the limit breakpoints.
std::int32_t LimitFrequency(std::uint8_t step, std::int32_t index) {
  if (IsTonePage(step)) return index + 1;
  if (IsPointTonePage(step)) return PointTone(index);
  return (index + 1) * CurveStep;
}

// Judges the value returned by FormatCurveValue, so clamping affects the verdict too. The stored
// value is passed as well because a missing one comes back as 0, which could not be told from a
// real 0.
void Mark(std::uint8_t step, std::int32_t index, std::int16_t stored, std::int32_t judged) {
  if (!HasLimit(step) || stored == kNoValue) return;
  PutChar(kNarrowBlank);
  PutChar(CheckCurveValue(step, LimitFrequency(step, index), judged) ? kPassMark : kFailMark);
}

struct Pos {
  std::int32_t x, y;
};
Pos FrequencyField(std::uint8_t step) {
  switch (step) {
    case 1: return {182, 196};
    case 2: return {159, 173};
    case 4: case 6: return {159, 170};
    case 5: case 7: case 8: return {159, 186};
    case 20: case 22: return {166, 179};
    case 23: case 24: case 25: return {159, 182};
    default: return {152, 192};
  }
}
Pos ValueFieldA(std::uint8_t step) {
  switch (step) {
    case 1: return {176, 209};
    case 2: return {20, 193};
    case 4: case 6: return {39, 185};
    case 5: return {39, 197};
    case 7: case 8: return {39, 201};
    case 20: case 22: return {163, 190};
    case 23: case 24: case 25: return {59, 195};
    default: return {158, 206};
  }
}
Pos ValueFieldB(std::uint8_t step) {
  switch (step) {
    case 2: return {250, 193};
    case 4: case 6: return {236, 185};
    case 5: return {236, 197};
    case 20: case 22: return {176, 201};
    case 23: case 24: case 25: return {231, 195};
    default: return {236, 201};
  }
}

// Clears the field before printing, since a shorter text would leave the end of the previous one
// behind.
void At(Pos p, std::int32_t clearWidth) {
  FillBox(p.x, p.y, clearWidth, CurrentFont.height + 1, 0);
  SetTextPosition(p.x, p.y);
}

void CursorLine(std::int32_t column, std::int32_t top, std::int32_t bottom, int colour) {
  DrawVLine(column, top, bottom - top + 1, colour);
}

void DrawCursorLines(std::uint8_t step, std::int32_t cursor, int colour) {
  const CurveGraphFrame& g = CurveGraphLayout;
  CursorLine(CursorColumn(step, g.xA, cursor), g.top, g.bottom, colour);
  // An xB of 0 means there is no second graph. Steps 20 and 22 have a bar strip instead, and in
  // step 22 it uses three pixels per point: cursor 10 is at xA + 10 in the graph but xA + 30 in
  // the bars.
  if (g.xB != 0 && step != 20 && step != 22) CursorLine(CursorColumn(step, g.xB, cursor), g.top, g.bottom, colour);
  if (step == 20) CursorLine(g.xA + cursor, g.barTop, g.barBottom, colour);
  if (step == 22) CursorLine(g.xA + 3 * cursor, g.barTop, g.barBottom, colour);
}

}  // namespace

void InitCurveReadout() {
  ShownStepCode = 0;
  StepCurveA = StepCurveB = nullptr;
  CurveGraphLayout = CurveGraphFrame{};
}

// Such curves have two tones per pixel column, so the cursor visits only even indexes. The value
// table still lists every index in its range.
bool HalvedToneCurve() {
  const std::uint8_t step = ShownStepCode;
  if (step == 31) return true;
  return (step == 18 || step == 19 || step == 20 || step == 32) && Param(12) >= 256;
}

// Prints a stored value and returns the one to be judged: whole ohms for impedance, otherwise
// hundredths after clamping. A stored 1234 prints as 123 and returns 123 for impedance, but prints
// as 12.3 and returns 1234 for a loss. ServiceDisplay turns the clamping off and adds a decimal.
// NoValue prints nothing and returns 0.
std::int32_t FormatCurveValue(std::int16_t value, std::uint8_t withUnit) {
  const std::uint8_t step = ShownStepCode;
  if (value == kNoValue) return 0;
  std::int32_t v = value;
  if (!ServiceDisplay) {
    if (NegativeShownAsZero(step) && v < 0) v = 0;
    if (!NegativeShownAsZero(step) && !IsImpedance(step) && v > 0) v = 0;
  }
  std::int32_t result = v;
  if (IsImpedance(step)) {
    LcdPrintf("%4.0f", v / 10.0);
    result = v / 10;
  } else {
    LcdPrintf(ServiceDisplay ? "%5.2f" : "%5.1f", v * 0.01);
  }
  if (withUnit) {
    PutChar(kNarrowBlank);
    DrawTextId(UnitOf(step));
  }
  return result;
}

// The index counts from 1. Outside the tone pages the band is split into 50 steps, so band 2000
// gives 40 kHz at index 1 and 2000 kHz at index 50. The result drops fractions, except for kind 6,
// where it is scaled by 1000.
std::int32_t FormatPointFrequency(std::int32_t index) {
  const std::uint8_t step = ShownStepCode;
  if (IsTonePage(step)) {
    LcdPrintf("%4.0f", static_cast<double>(index));
    return index;
  }
  if (IsPointTonePage(step)) {
    const std::int32_t tone = PointTone(index - 1);
    LcdPrintf("%4.0f", static_cast<double>(tone));
    return tone;
  }
  const double f = index * BandWord() * 0.02;
  LcdPrintf(BandWord() <= 20 ? "%5.1f" : "%4.0f", f);
  return static_cast<std::int32_t>(Kind() == 6 ? f * 1000 : f);
}

void ShowCurveReadout(std::uint8_t step) {
  if (step == 3) return;
  CurveGraphFrame& g = CurveGraphLayout;
  const std::uint8_t font = CurrentFontNumber;
  const std::int32_t plane = DrawPlane;
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  At(FrequencyField(step), 120);
  if (IsTonePage(step) || IsPointTonePage(step)) {
    const std::int32_t tone = CursorTone(step, g.cursor);
    LcdPrintf("%4.0f", tone * 4.3125);
    DrawTextId(kTextKhz);
    LcdPrintf(" (%d)  ", tone);
  } else {
    const double f = (g.cursor + 1) * static_cast<double>(g.frequencyPerPoint);
    LcdPrintf(g.frequencyPerPoint >= 1.0f ? "%4.0f" : "%4.1f", f);
    DrawTextId(kTextKhz);
  }
  const std::int32_t index = CursorIndex(g.cursor);
  if (StepCurveA != nullptr && index >= 0 && index < 520) {
    At(ValueFieldA(step), 90);
    const std::int16_t a = StepCurveA[index];
    // The inner call runs first, so the value and unit are already on the screen when Mark appends
    // its sign.
    Mark(step, index, a, FormatCurveValue(a, 1));
  }
  if (HasCurveB(step) && StepCurveB != nullptr && index >= 0 && index < 520) {
    const std::int16_t b = StepCurveB[index];
    At(ValueFieldB(step), step == 20 || step == 22 ? 30 : 80);
    // The second value of these steps is a plain count without unit, clamping or mark.
    if (step == 20 || step == 22)
      LcdPrintf("%3d", b);
    else
      Mark(step, index, b, FormatCurveValue(b, 1));
  }
  // The cursor lines have a plane of their own, so erasing one leaves the text on plane 0 alone.
  // The old line goes first; in the reverse order an unmoved cursor would erase itself. A negative
  // previousCursor means nothing has been drawn yet.
  DrawPlane = kPlane2;
  if (g.previousCursor >= 0) DrawCursorLines(step, g.previousCursor, 0);
  DrawCursorLines(step, g.cursor, 1);
  g.previousCursor = g.cursor;
  DrawPlane = plane;
  SelectLcdFont(font);
}

namespace {

constexpr int kTableRows = 17;
constexpr int kTableValues = 3 * kTableRows;

// The same steps as in HasLimit; a change to one list belongs in the other too.
bool MarkedInTable(std::uint8_t step) {
  return step == 1 || (step >= 4 && step <= 8) || step == 18 || IsPointTonePage(step) || step == 31;
}

// Fills three columns of 17 downwards. With offset 51, j = 20 lands in the second column, fourth
// row, and shows index start + 71. Unlike the readout, the table marks failures only.
void DrawTablePage(std::uint8_t which, const std::int16_t* curve, std::int32_t start, std::int32_t count,
                   std::int32_t offset) {
  const std::uint8_t step = ShownStepCode;
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  if (Dump) DrawSoftKeyLabel(1, kTextDump);
  SetTextPosition(160, 3);
  DrawTextIdCentered(step == 32 ? kTextTxPsdTitle : which == 0 ? kTextMaster : kTextSlave);
  DrawSoftKeyLabel(which == 0 || step == 32 ? 2 : 3, kTextGraphKey);
  for (int c = 0; c < 3; ++c) {
    SetTextPosition(100 * c + (IsTonePage(step) ? 16 : 20), 18);
    if (IsTonePage(step))
      LcdPrintf("  n");
    else
      DrawTextId(kTextKhz);
    const TextId unit = IsImpedance(step) ? kTextOhm : step == 32 ? kTextDbmPerHz : kTextDb;
    TextX = 100 * c + (IsImpedance(step) ? 66 : step == 32 ? 54 : 72);
    DrawTextId(unit);
  }
  DrawHLine(5, 29, 310, 1);
  DrawVLine(105, 18, 200, 1);
  DrawVLine(205, 18, 200, 1);
  const bool marks = Kind() != 7 && MarkedInTable(step);
  for (int j = 0; j < kTableValues && offset + j < count; ++j) {
    const std::int32_t index = start + offset + j;
    if (index < 0 || index >= 520) break;
    // Eight bits hold the last row's position only up to a font height of 12: 16 * 13 + 32 = 240.
    const auto y = static_cast<std::uint8_t>((j % kTableRows) * (CurrentFont.height + 1) + 32);
    const std::int32_t x = 100 * (j / kTableRows);
    SetTextPosition(x + 10, y);
    FormatPointFrequency(index + 1);
    TextX = x + 60;
    const std::int16_t v = curve[index];
    const std::int32_t judged = FormatCurveValue(v, 0);
    if (marks && v != kNoValue && !CheckCurveValue(step, LimitFrequency(step, index), judged)) {
      TextX += 2;
      PutChar(kFailMark);
    }
  }
  if (offset != 0) DrawSoftKeyLabel(5, kTextPageUpArrow);
  if (offset + kTableValues < count) DrawSoftKeyLabel(6, kTextPageDownArrow);
}

// Starts at index 0 rather than CurveFirst, so the line number always gives the array index.
// Values go out as stored, unclamped and with NoValue as its number.
void DumpCurve(const std::int16_t* curve) {
  const std::int32_t end = std::min<std::int32_t>(CurveFirst + CurveCount, 520);
  for (std::int32_t i = 0; i < end; ++i) {
    char line[16];
    const int n = std::snprintf(line, sizeof line, "%d\n", curve[i]);
    for (int k = 0; k < n && k < static_cast<int>(sizeof line) - 1; ++k) LcdTextPutChar(static_cast<std::uint8_t>(line[k]));
  }
}

}  // namespace

void ShowCurveValueTable(std::uint8_t which) {
  const std::int16_t* curve = which == 0 ? StepCurveA : StepCurveB;
  if (curve == nullptr) return;
  // Sets CurveFirst and CurveCount, which are read next and again by DumpCurve.
  SetCurveRange(ShownStepCode);
  std::int32_t start = CurveFirst, count = CurveCount;
  // Kind 6 leaves out the point at index 0; the count shrinks with it so the last page still ends
  // at the same point.
  if (Kind() == 6 && start == 0) {
    start = 1;
    --count;
  }
  std::int32_t offset = 0;
  DrawTablePage(which, curve, start, count, offset);
  for (;;) {
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case kKeyF6:
        // Offsets stay multiples of 51, so paging back ends exactly at 0. With 120 values the
        // pages start at 0, 51 and 102, and the last holds 18.
        if (offset + kTableValues < count) {
          offset += kTableValues;
          DrawTablePage(which, curve, start, count, offset);
        }
        break;
      case kKeyF5:
        if (offset != 0) {
          offset -= kTableValues;
          DrawTablePage(which, curve, start, count, offset);
        }
        break;
      case kKeyF1:
        if (Dump) DumpCurve(curve);
        break;
      // F2 is used up here, so the caller finds no key. F3, Esc and Power stay in CurrentKey for
      // the caller to act on.
      case kKeyF2:
        CurrentKey = 0;
        return;
      case kKeyF3: case kKeyEsc: case kKeyPower: return;
      default: break;
    }
  }
}

}  // namespace firmware
