/*
 * Shows an automatic test's record as a list of measurements and opens each one as a graph, a rate
 * page or a DMM page. ShowAutoTestResult derives the list from the record's kind, line flag and
 * completeness; OpenRow turns the chosen row into a step code and curves; ShowAutoTestSummary
 * draws that step and runs its keys. The open page lives in globals: ShownStepCode, the two
 * StepCurve pointers and CurveGraphLayout. SetCurveRange has to precede each page drawing, which
 * works from CurveFirst and CurveCount. CurrentKey carries the closing key back up, so that power
 * can close every level.
 */
#include "firmware/xdsl/auto_result_viewer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/core/clock.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_parameter_pages.h"
#include "firmware/xdsl/bitrate_prediction.h"
#include "firmware/xdsl/curve_readout.h"
#include "firmware/xdsl/measurement_engine.h"
#include "firmware/xdsl/quick_xtalk.h"
#include "firmware/xdsl/result_graph_pages.h"
#include "firmware/xdsl/tova_result.h"
#include "firmware/xdsl/transmit_mask.h"

namespace firmware {

namespace {

// Sized to the record's field, so the rest is zeros and copying the whole array fills the field.
constexpr char kSoftwareVersion[auto_body::kVersionSize] = "5.58IE2";
constexpr std::uint8_t kArrowGlyph = 26;

std::int32_t Param(std::size_t offset) {
  return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset);
}
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
std::int16_t BandWord() { return static_cast<std::int16_t>(BodyWord(auto_body::kBandWord)); }
std::uint8_t Kind() { return AutoEntryImage[auto_entry::kKind]; }
std::uint8_t LineFlag() { return AutoEntryImage[auto_entry::kLineFlag]; }
bool IsAdsl() { return Kind() == 1 || Kind() == 10; }
// The curves of the shown page, read from the record image's words.
std::int16_t ViewCurves[2][520];
// Copies 520 words into buffer `which` and returns it, so the result lasts until the next call
// with the same `which`; a page with two curves needs both buffers. A shorter curve is followed by
// the words stored after it, so readers must stay inside the curve range. Words beyond the body
// read as kNoValue.
const std::int16_t* BodyCurve(std::size_t offset, int which = 0) {
  std::int16_t* curve = ViewCurves[which];
  for (std::size_t i = 0; i < 520; ++i) {
    const std::size_t at = offset + 2 * i;
    curve[i] = at + 2 <= auto_body::kSize ? common::ReadS16LE(AutoBodyImage + at) : kNoValue;
  }
  return curve;
}

// Tests the first words of the curve pair behind list row 5 (ADSL) or row 3 (others). If either is
// missing the record is short, and RowCount ends the list before that row.
bool ShortRecord() {
  if (IsAdsl()) return BodyWord(3086) == kNoValue || BodyWord(3262) == kNoValue;
  return BodyWord(674) == kNoValue || BodyWord(784) == kNoValue;
}

// Stored DMM values add one row at the end: kind 3 has 8 rows, or 9 with them. OpenRow counts on
// these numbers to know what the last row stands for.
std::uint8_t RowCount(bool shortForm) {
  const bool dmm = HasDmmResults() != 0;
  switch (Kind()) {
    case 1: case 10: return shortForm ? 5 : dmm ? 9 : 8;
    case 2: case 6: return shortForm ? 3 : dmm ? 7 : 6;
    case 3: return shortForm ? 3 : dmm ? 9 : 8;
    case 7: {
      if (shortForm) return 2;
      const std::uint8_t rows = LineFlag() == 2 ? 8 : 6;
      return static_cast<std::uint8_t>(rows + (dmm ? 1 : 0));
    }
    default: return shortForm ? 3 : dmm ? 4 : 3;
  }
}

std::uint8_t ListPage() {
  if (IsAdsl()) return 17;
  if (Kind() == 3 || (Kind() == 7 && LineFlag() == 2)) return 16;
  return 15;
}

void PrintField(std::int32_t x, std::int32_t y, std::size_t offset, std::size_t size) {
  // A record's text is drawn within its field, terminated or not.
  const char* text = reinterpret_cast<const char*>(AutoEntryImage + offset);
  SetTextPosition(x, y);
  // At most size - 1 characters are drawn, so a 16-byte field shows no more than 15.
  LcdPrintf("%.*s", static_cast<int>(strnlen(text, size - 1)), text);
}

struct ListState {
  // Nonzero for a result not yet saved: it offers F1 and makes leaving ask first. A successful
  // save clears it.
  std::uint8_t isNew;
  bool shortForm;
  std::uint8_t rows;
  int row = 0;
  int column = 0;
};

// A bar covers one line's cell, but rows 6 and 7 of kinds 3 and 7 get a wide one over both lines,
// as crosstalk belongs to the pair. Row 2, column 1 gives x 245 + 29 = 274, y 104 + 24 = 128 and
// width 16.
void DrawBar(const ListState& s) {
  const bool crosstalkRow = (Kind() == 3 || Kind() == 7) && (s.row == 6 || s.row == 7);
  if (crosstalkRow)
    HighlightBar(245, 104 + 12 * s.row, 46);
  else
    HighlightBar(245 + 29 * s.column, 104 + 12 * s.row, 15 + s.column);
}

void DrawList(const ListState& s) {
  if (IsAdsl()) PrepareTransmitMask(s.isNew ? 1 : 3);
  DrawResultGraphPage(ListPage(), s.shortForm ? 'S' : 0, BandWord());
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  if (s.isNew) {
    // A new result has no object name yet, so its line is blanked; a stored one gets the name
    // printed there further down.
    FillBox(0, 16, 320, CurrentFont.height + 1, 0);
    DrawSoftKeyLabel(1, kTextSaveKey);
  }
  if (Kind() != 7) DrawSoftKeyLabel(6, kTextParamKey);
  // The flag tells which lines were measured: 0 the first, 1 the second, 2 both.
  const std::uint8_t flag = LineFlag();
  for (int i = 0; i < s.rows; ++i) {
    const auto y = static_cast<std::uint8_t>(104 + 12 * i);
    if (flag == 0 || flag == 2) {
      SetTextPosition(246, y);
      DrawTextId(kTextLineL1);
    }
    if (flag == 1 || flag == 2) {
      SetTextPosition(275, y);
      DrawTextId(kTextLineL1 + 1);
    }
  }
  // 176 and 188 are list rows 6 and 7 (104 + 12 * 6 and 104 + 12 * 7). The arrow is centred on x
  // 265, between the two line labels.
  if ((Kind() == 3 || Kind() == 7) && s.rows > 7) {
    // FEXT and NEXT are measured from L1 to L2.
    for (const std::uint8_t y : {176, 188}) {
      FillBox(260, y, 12, CurrentFont.height, 0);
      SetTextPosition(265 - CharWidth(kArrowGlyph) / 2, y);
      PutChar(kArrowGlyph);
    }
  }
  // Blanks three text lines of the background for kind 7; 128 is list row 2, which the cursor
  // skips for this kind. It must come before PrintField, which writes the system name on the
  // cleared line at 28.
  if (Kind() == 7)
    for (const std::int32_t y : {28, 82, 128}) FillBox(0, y, 320, CurrentFont.height + 1, 0);
  PrintField(70, 28, auto_entry::kSystemName, auto_entry::kSystemNameSize);
  PrintField(70, 40, auto_entry::kProgramName, auto_entry::kProgramNameSize);
  if (!s.isNew) {
    SetTextPosition(64, 16);
    DrawTextIdRight(kTextObjectLabel);
    PrintField(70, 16, auto_entry::kObjectName, auto_entry::kObjectNameSize);
  }
  const std::uint32_t date = common::ReadU32LE(AutoEntryImage + auto_entry::kStartTime);
  DrawDate(date, 78, 64);
  DrawTime(date, 160, 64);
  DrawBar(s);
  if (Kind() != 7) EvaluateAutoTest(0, s.rows);
}

void HelpByRow(int row) {
  static constexpr std::int32_t kAdsl[] = {2006, 2005, 2005, 2009, 2009, 2004, 2004, 2010, 2132};
  static constexpr std::int32_t kOthers[] = {2006, 2005, 2009, 2004, 2004, 2010, 2012, 2011, 2132};
  if (row < 0 || row > 8) return;
  ShowHelp(IsAdsl() ? kAdsl[row] : kOthers[row]);
}

// The DMM floats of the record (capacitance, loop resistance, insulation of
// both lines, then the range codes) into the DMM page's values.
void LoadDmmValues() {
  // The ten floats take 40 bytes, the last being insulation[1][2] at 16 + 12 + 8 = 36, so the
  // range codes start at 40. In the other kinds they follow the last crosstalk curve, at 2324 +
  // 110 = 2434.
  const std::size_t at = IsAdsl() ? auto_body::kAdslDmmFloats : 2434;
  auto& r = DmmAutoTestResults;
  for (int l = 0; l < 2; ++l) {
    r.capacitance[l] = common::ReadF32LE(AutoBodyImage + at + 4 * static_cast<std::size_t>(l));
    r.loopResistance[l] = common::ReadF32LE(AutoBodyImage + at + 8 + 4 * static_cast<std::size_t>(l));
    for (int k = 0; k < 3; ++k)
      r.insulation[l][k] = common::ReadF32LE(AutoBodyImage + at + 16 + 12 * static_cast<std::size_t>(l) + 4 * static_cast<std::size_t>(k));
  }
  UnpackDmmRangeCodes(AutoBodyImage + at + 40);
}

void OpenRow(int row, int column) {
  const std::size_t c = static_cast<std::size_t>(column);
  const auto line = static_cast<std::uint8_t>(column);
  // ADSL rows 3 and 4 take their curves from the tone arrays, not from the record's body. Row
  // order is not step order: row 2 opens step 21 and row 3 step 20.
  if (IsAdsl()) {
    switch (row) {
      case 0: ShowAutoTestSummary(18, line, BodyCurve(14 + 1024 * c), nullptr); return;
      case 1: ShowAutoTestSummary(19, line, BodyCurve(1038 + 1024 * c), nullptr); return;
      case 2: ShowAutoTestSummary(21, line, BodyCurve(2062 + 1024 * c), nullptr); return;
      case 3: ShowAutoTestSummary(20, line, ToneSnrDown[c], ToneBitsDown[c]); return;
      case 4: ShowAutoTestSummary(22, line, ToneSnrUp[c], ToneBitsUp[c]); return;
      case 5: ShowAutoTestSummary(23, line, BodyCurve(3086 + 352 * c), BodyCurve(3262 + 352 * c, 1)); return;
      case 6: ShowAutoTestSummary(24, line, BodyCurve(3438 + 352 * c), BodyCurve(3614 + 352 * c, 1)); return;
      case 7: ShowAutoTestSummary(25, line, BodyCurve(3790 + 352 * c), BodyCurve(3966 + 352 * c, 1)); return;
      case 8: LoadDmmValues(); ShowAutoTestSummary(30, line, nullptr, nullptr); return;
      default: return;
    }
  }
  LoadDmmValues();
  const bool crosstalk = Kind() == 3 || (Kind() == 7 && LineFlag() == 2);
  // Curves lie 110 bytes apart, and those of a pair repeat every 220 bytes per line: row 3, column
  // 1 reads 674 + 220 = 894 and 784 + 220 = 1004. The crosstalk offsets have no column term, since
  // both lines share one measurement.
  switch (row) {
    case 0: ShowAutoTestSummary(1, line, BodyCurve(14 + 110 * c), BodyCurve(14 + 110 * c, 1)); return;
    case 1: ShowAutoTestSummary(2, line, BodyCurve(234 + 220 * c), BodyCurve(344 + 220 * c, 1)); return;
    case 2: ShowAutoTestSummary(3, line, nullptr, nullptr); return;
    case 3: ShowAutoTestSummary(4, line, BodyCurve(674 + 220 * c), BodyCurve(784 + 220 * c, 1)); return;
    case 4: ShowAutoTestSummary(5, line, BodyCurve(1114 + 220 * c), BodyCurve(1224 + 220 * c, 1)); return;
    case 5: ShowAutoTestSummary(6, line, BodyCurve(1554 + 220 * c), BodyCurve(1664 + 220 * c, 1)); return;
    // Where the record has no crosstalk rows, row 6 is the one RowCount added for the DMM values.
    case 6:
      if (crosstalk)
        ShowAutoTestSummary(7, line, BodyCurve(1994), BodyCurve(2104, 1));
      else
        ShowAutoTestSummary(30, line, nullptr, nullptr);
      return;
    case 7: ShowAutoTestSummary(8, line, BodyCurve(2214), BodyCurve(2324, 1)); return;
    case 8: ShowAutoTestSummary(30, line, nullptr, nullptr); return;
    default: return;
  }
}

// The stamp goes in first so that it is part of what is saved. If saving fails the result stays
// new, and leaving still asks.
void SaveRecord(ListState& s) {
  StampAutoRecord();
  if (SaveAutoResult()) s.isNew = 0;
}

}  // namespace

void StampAutoRecord() {
  std::memset(AutoBodyImage + auto_body::kClearedOnSave, 0, 8);
  common::WriteU16LE(AutoBodyImage + auto_body::kIdentityWord, HardwareVersionWord);
  common::WriteFixedText(AutoBodyImage + auto_body::kSerialNumber, 16, DeviceIdentity.serialNumber);
  std::memcpy(AutoBodyImage + auto_body::kVersion, kSoftwareVersion, sizeof kSoftwareVersion);
}

// Returns true if the result may be dropped. Power counts as yes and is put in CurrentKey, by
// which the caller tells it from F2; keys other than F2, F5 and power are ignored.
bool ConfirmDropResult() {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  HighlightBar(0, 0, 0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 100);
  DrawTextIdCentered(kTextUnsavedResults);
  SetTextPosition(160, 120);
  DrawTextIdCentered(kTextContinueQuestion);
  DrawSoftKeyLabel(2, kTextYes);
  DrawSoftKeyLabel(5, kTextNo);
  for (;;) {
    const std::uint8_t key = GetKey();
    if (key == kKeyF2) return true;
    if (key == kKeyF5) return false;
    if (key == kKeyPower) {
      CurrentKey = key;
      return true;
    }
  }
}

// The first float, the capacitance of the first line, decides for the whole DMM block.
std::uint8_t HasDmmResults() {
  const std::size_t at = IsAdsl() ? auto_body::kAdslDmmFloats : 2434;
  return common::ReadF32LE(AutoBodyImage + at) != kNoFloat ? 1 : 0;
}

std::uint8_t MarginToolsAllowed() { return DebugFlag || Param(0) != 12 ? 1 : 0; }

// Kinds 12 to 14 have viewers of their own; the rest are shown as a list that runs until Esc,
// start/stop or power.
void ShowAutoTestResult(std::uint8_t isNew) {
  const std::uint8_t kind = Kind();
  if (kind == 12 || kind == 13) {
    ShowTovaResult(isNew);
    return;
  }
  if (kind == 14) {
    ShowStoredQuickXtalk(isNew);
    return;
  }
  ListState s{isNew, ShortRecord(), 0};
  s.rows = RowCount(s.shortForm);
  // Clears the figures of a record shown before. This and EvaluationDone must be reset before
  // DrawList, which starts the evaluation.
  for (auto* table : {&DslNoiseLevel, &DslSignalLevel, &DslPredictedRate})
    for (auto& row : *table) std::fill(std::begin(row), std::end(row), -200.0f);
  EvaluationDone = 0;
  // With only the second line measured the cursor starts in its column and stays, as left and
  // right work only with both lines.
  if (LineFlag() == 1) s.column = 1;
  DrawList(s);
  for (;;) {
    CurrentKey = GetKey();
    // Kept apart because the pages opened below overwrite CurrentKey with the key that closed
    // them.
    const std::uint8_t key = CurrentKey;
    bool redraw = false;
    switch (key) {
      case kKeyHelp: HelpByRow(s.row); redraw = true; break;
      case kKeyF6:
        if (kind != 7) {
          ShowAutoParameterPages();
          redraw = true;
        }
        break;
      case kKeyLeft: case kKeyRight:
        if (LineFlag() == 2) {
          s.column = key == kKeyLeft ? 0 : 1;
          DrawBar(s);
        }
        break;
      case kKeyUp: case kKeyUpLong: case kKeyDown: case kKeyDownLong: {
        const int step = key == kKeyUp || key == kKeyUpLong ? -1 : 1;
        // Adding s.rows keeps the remainder from going negative: up from row 0 of 8 gives (0 - 1 +
        // 8) % 8 = 7. Kind 7 has no row 2, so the step is repeated there.
        do s.row = (s.row + step + s.rows) % s.rows;
        while (kind == 7 && s.row == 2 && s.rows > 2);
        DrawBar(s);
        break;
      }
      case kKeyEnter:
        OpenRow(s.row, s.column);
        if (CurrentKey == kKeyPower) return;
        redraw = true;
        break;
      case kKeyF1:
        if (s.isNew) {
          SaveRecord(s);
          redraw = true;
        }
        break;
      case kKeyEsc: case kKeyStartStop:
        if (!s.isNew || ConfirmDropResult()) {
          // Restores the leaving key for the caller, unless power was pressed at the question and
          // must close the levels below too.
          if (CurrentKey != kKeyPower) CurrentKey = key;
          HighlightBar(0, 0, 0);
          return;
        }
        redraw = true;
        break;
      case kKeyPower: HighlightBar(0, 0, 0); return;
      default: break;
    }
    if (redraw) DrawList(s);
  }
}

namespace {

// Row of the last point drawn, or -1 before the first, which then gets no joining line. A missing
// value leaves it alone, so the next point is joined across the gap.
std::int32_t PreviousPlotRow = -1;

// Steps whose page has one curve; for them there is no second value table and F3 does nothing.
bool SingleCurve(std::uint8_t step) {
  return step == 1 || step == 18 || step == 19 || step == 21 || step == 31 || step == 32;
}

bool VoiceLayout() { return Kind() == 6 || (Kind() == 7 && (BandWord() == 5 || BandWord() == 10)); }

// The word is read as unsigned. When this holds, PlotCurvePoint draws the points from column 40 on
// narrower.
bool CompressedBand() {
  const std::int32_t highest = static_cast<std::uint16_t>(Param(12));
  return BandWord() == 2000 && highest >= 2001 && highest <= 2299;
}

bool IsToneCurve(std::uint8_t step) { return (step >= 18 && step <= 22) || step == 31 || step == 32; }

// Gives 1.5 pixels per 100 units, rounded and not below 0: 2000 gives 3 * 200 * 0.05 = 30.
std::int32_t LossPixels(std::int32_t v) {
  return std::max(static_cast<std::int32_t>(3 * ((v + 5) / 10) * 0.05 + 0.4), 0);
}
// The same scale for levels, as 0 or a negative count: -4000 gives -60. The clamp at -8200 limits
// it to -123.
std::int32_t LevelPixels(std::int32_t v) {
  v = std::clamp(v, -8200, 0);
  return std::min(static_cast<std::int32_t>(3 * ((v - 5) / 10) * 0.05 - 0.4), 0);
}

// The row of a value on the shown graph; curve B of the S/N pages is bits.
std::int32_t PointRow(std::uint8_t step, std::uint8_t which, std::int32_t v) {
  const CurveGraphFrame& g = CurveGraphLayout;
  const std::int32_t t = g.top;
  // Two pixels per bit up from the foot of the bar field: with barBottom 154, 8 bits give row 137
  // and 15 bits reach the top at 123.
  if ((step == 20 || step == 22) && which == 1)
    return std::clamp(g.barBottom - 1 - 2 * v, g.barTop, g.barBottom - 1);
  // Turns these positive values into levels, so that a larger one is drawn higher: 2000 on step 23
  // lands 30 pixels above its base line, t + 63.
  if (step == 23 || step == 25) v = -v;
  // Moves the scale so that -3000 falls where 0 does on the other level graphs, 3 pixels below the
  // top.
  if (step == 32) v += 3000;
  std::int32_t y;
  switch (step) {
    case 1: case 7: case 8: case 18: case 31: y = t + 123 - LossPixels(v); break;
    case 4: y = t + 63 - LossPixels(v); break;
    case 6: y = t + 78 - LossPixels(v); break;
    // 6200 gives 93 pixels and so just reaches the top of the graph.
    case 20: case 22: y = t + 93 - LossPixels(std::min(v, 6200)); break;
    // Impedance is linear: 120 pixels stand for 1600 in the voice layout and for 400 otherwise,
    // and higher values stick to the top edge.
    case 5: {
      const std::int32_t z = v / 10;
      if (VoiceLayout())
        y = z <= 1600 ? t + 123 - 3 * z / 40 : t;
      else
        y = z <= 400 ? t + 123 - 3 * z / 10 : t;
      break;
    }
    case 24: {
      const std::int32_t z = v / 10;
      y = z <= 470 ? t + 94 - 2 * z / 10 : t;
      break;
    }
    case 23: y = t + 63 + LevelPixels(v); break;
    case 25: y = t + 78 + LevelPixels(v); break;
    default: y = t + 3 - LevelPixels(v); break;
  }
  // Values off the scale are drawn on the edge, never outside the frame.
  return std::clamp(y, t, g.bottom - 1);
}

}  // namespace

// Takes the ends in either order and draws both, so equal rows give one pixel.
void DrawCurveSegment(std::int32_t x, std::int32_t y1, std::int32_t y2, int colour) {
  const std::int32_t top = std::min(y1, y2);
  DrawVLine(x, top, std::abs(y2 - y1) + 1, colour);
}

// Index picks the value and column its place on the screen; the two differ when only every second
// tone is drawn. Mode 0 erases, 10 draws a bar, and others draw a stepped line. An absent curve,
// an index outside the 520 words or a missing value draws nothing.
void PlotCurvePoint(std::int32_t index, std::int32_t column, std::int32_t x, std::uint8_t which, std::uint8_t mode) {
  const std::int16_t* curve = which ? StepCurveB : StepCurveA;
  if (curve == nullptr || index < 0 || index >= 520) return;
  const std::int16_t v = curve[index];
  if (v == kNoValue) return;
  const std::uint8_t step = ShownStepCode;
  const int colour = mode == 0 ? 0 : 1;
  const std::int32_t y = PointRow(step, which, v);
  std::int32_t first = x + column, width = 1;
  if (!IsToneCurve(step)) {
    // Points are 3 pixels wide up to column 39 and 2 from there on. The added 40 makes the parts
    // meet: at column 40 both formulas give x + 120.
    if (CompressedBand() && column >= 40) {
      first = x + 2 * column + 40;
      width = 2;
    } else {
      first = x + 3 * column;
      width = 3;
    }
  }
  DrawPlane = kPlane0;
  if (mode == 10) {
    // 154 is the barBottom that FillFrame sets for steps 20 and 22, so the bars stand on the foot
    // of their field.
    DrawCurveSegment(first, y, 154, colour);
  } else {
    if (PreviousPlotRow >= 0) DrawCurveSegment(first, PreviousPlotRow, y, colour);
    DrawHLine(first, y, width, colour);
  }
  PreviousPlotRow = y;
}

// Needs FillFrame to have set g.points. A halved curve counts in positions of two tones:
// CurveFirst 32 starts at position 16 and reads words 32, 34, 36 and so on.
void DrawStepCurve(std::int32_t x, std::uint8_t which, std::uint8_t mode) {
  const CurveGraphFrame& g = CurveGraphLayout;
  const bool halved = HalvedToneCurve();
  PreviousPlotRow = -1;
  const std::int32_t firstPosition = halved ? CurveFirst / 2 : CurveFirst;
  for (std::int32_t k = 0; k < g.points; ++k) {
    const std::int32_t position = firstPosition + k;
    PlotCurvePoint(halved ? 2 * position : position, position, x, which, mode);
  }
}

void DrawBitBars(std::int32_t x, std::uint8_t which) { DrawStepCurve(x, which, 10); }

namespace {

// Sets the place and size of the step's graph from CurveCount, so SetCurveRange must have run.
// DrawSummaryPage takes an xB of 0 to mean that there is no second curve.
void FillFrame(std::uint8_t step) {
  CurveGraphFrame& g = CurveGraphLayout;
  const std::int32_t count = CurveCount;
  // Long tone curves show every second tone: 512 points become 257.
  const std::int32_t halvedCount = count >= 256 ? count / 2 + 1 : count;
  g.barTop = g.barBottom = 0;
  // Steps up to 8 have a fixed spacing taken from the band word: 2000 gives 40 per point. Tone
  // curves count in tones.
  g.frequencyPerPoint = step <= 8 ? static_cast<float>(BandWord() * 0.02) : 1.0f;
  g.points = count;
  g.xB = 0;
  switch (step) {
    case 1: g.xA = 90; g.top = 45; g.bottom = 172; break;
    case 2: g.xA = 0; g.xB = 169; g.top = 39; g.bottom = 151; break;
    case 4: case 6: g.xA = 1; g.xB = 169; g.top = step == 4 ? 75 : 60; g.bottom = 142; break;
    case 5: case 7: case 8: g.xA = step == 5 ? 0 : 1; g.xB = 169; g.top = 37; g.bottom = 164; break;
    case 18: case 19: case 32: g.xA = 32; g.top = 33; g.bottom = 160; g.points = halvedCount; break;
    case 20: case 22:
      g.xA = g.xB = step == 20 ? 32 : 43;
      g.top = 20;
      g.bottom = 102;
      g.barTop = 123;
      g.barBottom = 154;
      g.points = step == 20 ? halvedCount : count;
      break;
    case 21: g.xA = 43; g.top = 33; g.bottom = 160; break;
    case 23: case 24: case 25:
      g.xA = 13;
      g.xB = 178;
      g.top = step == 23 ? 75 : step == 24 ? 45 : 60;
      g.bottom = 142;
      break;
    case 31: g.xA = 32; g.top = 33; g.bottom = 160; g.points = 256; break;
    default: break;
  }
}

// Parameters 8 and 10 hold first tones counted from 1, so one less is the curve index: 33 gives
// 32. A halved curve counts in positions instead, hence CurveFirst / 2.
std::int32_t CursorLowest(std::uint8_t step) {
  const bool halved = CurveCount >= 256;
  switch (step) {
    case 18: return halved ? CurveFirst / 2 : std::max(std::min(Param(8), Param(10)) - 1, 0);
    case 19: case 20: case 32: return halved ? CurveFirst / 2 : std::max(Param(8) - 1, 0);
    case 21: case 22: return std::max(Param(10) - 1, 0);
    case 23: case 24: case 25: return CurveFirst;
    case 31: return 0;
    default: return Kind() == 6 && CurveFirst == 0 ? 1 : CurveFirst;
  }
}

// Only sets the text position; the call after it does the printing.
void Print(std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
}

// The prediction fills the three tables for this line and direction, so it must come before they
// are printed. The two rates share x 178, and rateRow keeps them on separate lines.
void DrawCapacityColumn(std::uint8_t line, std::uint8_t direction, std::int32_t x, std::int32_t rateRow) {
  PredictDslBitrate(static_cast<std::int8_t>(line), static_cast<std::int8_t>(direction));
  Print(x, 52);
  LcdPrintf("%5.1f", DslSignalLevel[direction][line]);
  DrawTextId(kTextDbm);
  Print(x, 94);
  LcdPrintf("%5.1f", DslNoiseLevel[direction][line]);
  DrawTextId(kTextDbm);
  Print(x, 135);
  LcdPrintf("%5.1f", DslSignalLevel[direction][line] - DslNoiseLevel[direction][line]);
  DrawTextId(kTextDb);
  Print(178, rateRow);
  const float rate = DslPredictedRate[direction][line];
  // Kind 6 holds its rate in hundredths: 5600 prints as 56.00.
  if (Kind() == 6)
    LcdPrintf("%5.2f", rate * 0.01);
  else
    LcdPrintf("%5.0f", rate);
  DrawTextId(kTextKbps);
  // The star marks a rate below the system's own bit rate. That word is read as unsigned, or 40000
  // would count as -25536.
  if (rate < static_cast<std::uint16_t>(Param(8))) LcdPrintf(" *");
}

// Offset in the whole parameter image, not for Param: the noise margin words shown on the
// parameter page, 24 downstream and 26 upstream.
std::size_t MarginField(std::uint8_t step) { return auto_params::kSystemParams + (step == 20 ? 24 : 26); }

void DrawSnExtras(std::uint8_t step, std::uint8_t line) {
  if (DebugFlag) {
    DrawSoftKeyLabel(4, kTextNoiseRow);
    SelectLcdFont(kFontSmall);
    Print(280, 178);
    DrawTextId(kTextNoiseColon);
    if (NoiseFloorSetting != 0.0f) {
      Print(270, 190);
      LcdPrintf("%6.1f", NoiseFloorSetting);
    }
    SelectLcdFont(kFontNormal);
  }
  if (MarginToolsAllowed()) {
    DrawSoftKeyLabel(5, kTextSpeedKey);
    DrawSoftKeyLabel(6, kTextMarginKey);
    Print(275, 212);
    LcdPrintf("%2.1f ", common::ReadS16LE(AutoParamsImage + MarginField(step)) * 0.01);
    DrawTextId(kTextDb);
  }
  Print(162, 212);
  LcdPrintf("%5d", step == 20 ? PredictedRateDown[line] : PredictedRateUp[line]);
}

void DrawSummaryPage(std::uint8_t step, std::uint8_t line) {
  DrawResultGraphPage(step, line, BandWord());
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  if (step != 3) {
    if (SingleCurve(step)) {
      DrawSoftKeyLabel(2, kTextListKey);
    } else {
      DrawSoftKeyLabel(2, kTextListMKey);
      DrawSoftKeyLabel(3, kTextListSKey);
    }
  }
  FillFrame(step);
  // The rate page has no curves: it shows figures only, downstream on the left and upstream on the
  // right.
  if (step == 3) {
    DrawCapacityColumn(line, 0, 85, 179);
    DrawCapacityColumn(line, 1, 222, 193);
    return;
  }
  if (step == 20 || step == 22) DrawSnExtras(step, line);
  const CurveGraphFrame& g = CurveGraphLayout;
  DrawStepCurve(g.xA, 0, 1);
  if (step == 20 || step == 22)
    DrawBitBars(g.xB, 1);
  else if (!SingleCurve(step) && g.xB != 0)
    DrawStepCurve(g.xB, 1, 1);
  // A noise level is worked out and printed only for a curve that has a value at its first point.
  if (step == 2) {
    if (StepCurveA != nullptr && StepCurveA[CurveFirst] != kNoValue) {
      PredictDslBitrate(static_cast<std::int8_t>(line), 0);
      Print(20, 205);
      LcdPrintf("%5.1f", DslNoiseLevel[0][line]);
      DrawTextId(kTextDbm);
    }
    if (StepCurveB != nullptr && StepCurveB[CurveFirst] != kNoValue) {
      PredictDslBitrate(static_cast<std::int8_t>(line), 1);
      Print(250, 205);
      LcdPrintf("%5.1f", DslNoiseLevel[1][line]);
      DrawTextId(kTextDbm);
    }
  }
  // The page is freshly drawn, so there is no earlier cursor on it to remove.
  CurveGraphLayout.previousCursor = -1;
}

void Predict(std::uint8_t step, std::uint8_t line) {
  SpinnerX = 182;
  SpinnerY = 212;
  if (step == 20)
    PredictAdslDown(line);
  else
    PredictAdslUp(line);
  StopBusySpinner();
}

void HelpByStep(std::uint8_t step) {
  switch (step) {
    case 1: case 18: case 31: ShowHelp(2006); break;
    case 2: case 19: case 21: ShowHelp(2005); break;
    case 3: case 20: case 22: ShowHelp(2009); break;
    case 4: case 5: case 23: case 24: ShowHelp(2004); break;
    case 6: case 25: ShowHelp(2010); break;
    case 7: ShowHelp(2012); break;
    case 8: ShowHelp(2011); break;
    default: ShowHelp(2132); break;
  }
}

void ShowDmmRowPage(std::uint8_t line) {
  ShowDmmAutoTestPage(line == 0 ? 7 : 56);
  const float insulationMin = common::ReadF32LE(AutoLimitsImage + cable_limits::kInsulationMinimum);
  const float loopMax = common::ReadF32LE(AutoLimitsImage + cable_limits::kLoopResistanceMaximum);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  const auto& r = DmmAutoTestResults;
  // An insulation below the minimum gets a star, one equal to it does not; a loop resistance equal
  // to its maximum does. A missing limit or value gives no star.
  for (int k = 0; k < 3; ++k)
    if (insulationMin != kNoFloat && r.insulation[line][k] != kNoFloat && r.insulation[line][k] < insulationMin) {
      Print(240, DmmInsulationRowY(k));
      PutChar('*');
    }
  if (loopMax != kNoFloat && r.loopResistance[line] != kNoFloat && r.loopResistance[line] >= loopMax) {
    Print(240, 136);
    PutChar('*');
  }
  for (;;) {
    CurrentKey = GetKey();
    if (CurrentKey == kKeyHelp) ShowHelp(2132);
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower || CurrentKey == kKeyStartStop) return;
  }
}

}  // namespace

// Keeps a and b as pointers only, so the curves must stay valid until it returns; either may be
// null. The key that closed the page is left in CurrentKey.
void ShowAutoTestSummary(std::uint8_t step, std::uint8_t line, const std::int16_t* a, const std::int16_t* b) {
  // The line indexes tables of two, so any nonzero value becomes 1.
  line = line ? 1 : 0;
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  if (step == 30) {
    ShowDmmRowPage(line);
    return;
  }
  ShownStepCode = step;
  StepCurveA = a;
  StepCurveB = b;
  SetCurveRange(step);
  CurveGraphFrame& g = CurveGraphLayout;
  // Depends on the range set by SetCurveRange just above.
  g.lowest = CursorLowest(step);
  g.cursor = g.lowest;
  DrawSummaryPage(step, line);
  // Worked out anew on each move, as a redraw sets g.points again. With CurveFirst 0 and 257
  // points the last position is 256, which the cap makes 255. It is kept at or above g.lowest
  // because std::clamp requires ordered bounds.
  const auto highestCursor = [&] {
    std::int32_t hi = (HalvedToneCurve() ? CurveFirst / 2 : CurveFirst) + g.points - 1;
    if (CurveCount > 255) hi = std::min(hi, 255);
    return std::max(hi, g.lowest);
  };
  for (;;) {
    ShowCurveReadout(step);
    CurrentKey = GetKey();
    const std::uint8_t key = CurrentKey;
    switch (key) {
      case kKeyLeft: case kKeyRight: case kKeyLeftLong: case kKeyRightLong: {
        const std::int32_t move = key == kKeyLeft ? -1 : key == kKeyRight ? 1 : key == kKeyLeftLong ? -10 : 10;
        g.cursor = std::clamp(g.cursor + move, g.lowest, highestCursor());
        ShowCurveReadout(step);
        SleepMs(140);
        break;
      }
      case kKeyF2: case kKeyF3: {
        if (step == 3) break;
        if (key == kKeyF3 && SingleCurve(step)) break;
        std::uint8_t which = key == kKeyF2 ? 0 : 1;
        // F3 in the first table goes on to the second; any other closing key, or a page with one
        // curve, ends the loop.
        for (;;) {
          ShowCurveValueTable(which);
          if (CurrentKey != kKeyF3 || which == 1 || SingleCurve(step)) break;
          which = 1;
        }
        // Esc in a table closes this page as well and leads back to the list.
        if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
        SetCurveRange(step);
        DrawSummaryPage(step, line);
        break;
      }
      case kKeyF4:
        if (DebugFlag && (step == 20 || step == 22)) {
          // If the entry is abandoned the old noise setting stays, but the page is redrawn all the
          // same.
          if (EditNumber(270, 190, 6, kEditNumberPoint | kEditNumberMinus)) {
            NoiseFloorSetting = static_cast<float>(std::atof(InputBuffer));
            Predict(step, line);
          }
          SetCurveRange(step);
          DrawSummaryPage(step, line);
        }
        break;
      case kKeyF5:
        if (MarginToolsAllowed() && (step == 20 || step == 22)) {
          ShowMarginTable(step);
          if (CurrentKey == kKeyPower) return;
          // The margins may have changed in the table, so the rate is predicted again before the
          // page shows it.
          Predict(step, line);
          SetCurveRange(step);
          DrawSummaryPage(step, line);
        }
        break;
      case kKeyF6:
        if (MarginToolsAllowed() && (step == 20 || step == 22)) {
          std::uint8_t* margin = AutoParamsImage + MarginField(step);
          // Switches between 3.0 and 6.0 dB; a margin other than 6.0 becomes 6.0. It is written to
          // the parameter image, so the parameter page shows it too.
          common::WriteU16LE(margin, common::ReadS16LE(margin) == 600 ? 300 : 600);
          Predict(step, line);
          SetCurveRange(step);
          DrawSummaryPage(step, line);
        }
        break;
      case kKeyHelp:
        HelpByStep(step);
        SetCurveRange(step);
        DrawSummaryPage(step, line);
        break;
      case kKeyEsc: case kKeyStartStop: case kKeyPower:
        // Plane 2 is cleared here because the start of a page clears only planes 0 and 1. Plane 0
        // is then selected again for the caller.
        DrawPlane = kPlane2;
        ClearLayer(kPlane2);
        DrawPlane = kPlane0;
        return;
      default: break;
    }
  }
}

}  // namespace firmware
