/*
 * Shows one TOVA record that is already in the record images and leads from the result page to the
 * graph, from there to a value table, and to the noise summary. ShowTovaResult brings the models
 * up to date first, then redraws its page after each key as TovaViewLevel asks. Curves are copied
 * from the record body into two shared buffers just before a viewer opens. Nested pages hand their
 * last key back in CurrentKey, so a power key pressed in one of them closes the pages above it as
 * well.
 */
#include "firmware/xdsl/tova_result.h"

#include <algorithm>
#include <cstdio>

#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/tova_measurement.h"

namespace firmware {

namespace {

constexpr int kCurveWords = 520;
// One pixel column stands for one tone, so the graph covers tones 22 to 242 (22 + 221 - 1), and a
// grid step of 14 pixels is 10 dB of the 120 dB spread over 168 pixels.
constexpr std::int32_t kGraphFirstTone = 22;
constexpr std::int32_t kGraphColumns = 221;
constexpr std::int32_t kGraphLeft = 20;
constexpr std::int32_t kGraphTop = 26;
constexpr std::int32_t kGridStep = 14;
constexpr std::int32_t kGridRows = 12;
constexpr std::int32_t kGraphBottom = kGraphTop + kGridRows * kGridStep;
// The graph spans 0 to 120 dB.
constexpr std::int32_t kGraphUpper = 12000;
constexpr double kToneKhz = 4.3125;

std::int32_t Param(std::size_t offset) { return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset); }
void SetParam(std::size_t offset, std::int32_t value) {
  common::WriteU16LE(AutoParamsImage + auto_params::kSystemParams + offset, static_cast<std::uint16_t>(value));
}
std::int32_t Word(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
float Float(std::size_t offset) { return common::ReadF32LE(AutoBodyImage + offset); }

// A curve of the record as words, element i at tone i + 1.
std::int16_t Curves[2][kCurveWords];
// Copies a curve into the buffer numbered by which and returns that buffer, so the pointer holds
// its curve only until the next call with the same number; two curves shown together need 0 and 1.
// Words beyond the end of the body become kNoValue.
const std::int16_t* BodyCurve(std::size_t offset, int which) {
  for (int i = 0; i < kCurveWords; ++i) {
    const std::size_t at = offset + 2 * static_cast<std::size_t>(i);
    Curves[which][i] = at + 2 <= auto_body::kSize ? static_cast<std::int16_t>(common::ReadS16LE(AutoBodyImage + at)) : kNoValue;
  }
  return Curves[which];
}

void Print(std::int32_t x, std::int32_t y, const char* format, auto... values) {
  SetTextPosition(x, y);
  if constexpr (sizeof...(values) == 0)
    LcdPrintf("%s", format);
  else
    LcdPrintf(format, values...);
}

void DrawNormalPage() {
  RightAt(kTextImpedanceColon, 170, 100);
  DrawImpedanceValue(175, 100, Param(36));
  TextX += 3;
  DrawTextId(kTextOhm);
  TextAt(kTextReceivingAt, 70, 113);
  LcdPrintf(" ");
  DrawTextId(Word(tova_body::kReceiveAtMaster) != 0 ? kTextMasterEnd : kTextSlaveEnd);
  RightAt(kTextTovaLabel, 155, 140);
  LcdPrintf("%6.1f dB  ", static_cast<double>(Float(tova_body::kFixedTova)));
  TextAt(kTextCalculatedFrom, 95, 185);
  LcdPrintf("%d", Word(tova_body::kReferenceTone));
}

void PrintCoefficients(std::int32_t y, std::size_t at) {
  Print(20, y, "A=%7.5f   B=%7.5f   C=%7.5f", static_cast<double>(Float(at)), static_cast<double>(Float(at + 4)),
        static_cast<double>(Float(at + 8)));
}

void DrawEngineeringPage() {
  SelectLcdFont(kFontNormal);
  Print(5, 60, "FreqMin:%4d FreqMax:%4d Step:%4d OrigMax:%4d", 22, 242, 10, 90);
  const std::int32_t tone = Word(tova_body::kReferenceTone);
  Print(20, 80, "FreqTill: %d    Loss:%6.2f dB", tone, Word(tova_body::kMeasuredCurve - 2 + 2 * kTovaReferenceTone) * 0.01);
  TextAt(kTextPausal, 5, 100);
  LcdPrintf("  TOVA: %6.1f dB", static_cast<double>(Float(tova_body::kFixedTova)));
  PrintCoefficients(115, tova_body::kFixedA);
  TextAt(kTextAutoModel, 5, 140);
  LcdPrintf("  TOVA: %6.1f dB", static_cast<double>(Float(tova_body::kFittedTova)));
  for (std::size_t n = 0; n < 3; ++n) {
    char format[40];
    // The doubled percent signs survive this call, so n = 0 gives the format Freq1:%4d
    // Loss1:%6.2f dB, which Print then fills.
    std::snprintf(format, sizeof format, "Freq%zu:%%4d    Loss%zu:%%6.2f dB", n + 1, n + 1);
    Print(20, 153 + 13 * static_cast<std::int32_t>(n), format, Word(tova_body::kFitTones + 2 * n),
          static_cast<double>(Float(tova_body::kFitLosses + 4 * n)));
  }
  PrintCoefficients(200, tova_body::kFittedA);
}

void DrawResultPage(std::uint8_t isNew) {
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  CentredAt(kTextTovaResultTitle, 160, 18);
  CentredAt(kTextLossAt1MHz, 160, 31);
  if (isNew) DrawSoftKeyLabel(1, kTextSaveKey);
  // The engineering page begins at row 60 and would run into the date row at 62, so name and date
  // are left out there.
  if (TovaViewLevel != 2) {
    const std::uint32_t start = common::ReadU32LE(AutoEntryImage + auto_entry::kStartTime);
    if (!isNew) {
      RightAt(kTextObjectLabel, 64, 50);
      Print(70, 50, "%.16s", reinterpret_cast<const char*>(AutoEntryImage + auto_entry::kObjectName));
    }
    RightAt(kTextDateLabel, 64, 62);
    DrawDate(start, 78, 62);
    DrawTime(start, 160, 62);
  }
  DrawSoftKeyLabel(4, kTextLossRow);
  DrawSoftKeyLabel(6, kTextNoiseRow);
  if (TovaViewLevel == 2)
    DrawEngineeringPage();
  else
    DrawNormalPage();
}

// The code prompt decides the level of the page.
void AskAccess() {
  ServiceCodePrompt();
  // A level of 0 shows the normal page but leaves F4 and F6 without effect in ShowTovaResult, 1
  // enables them and 2 brings the engineering page.
  TovaViewLevel = TovaAccessGranted;
}

void ShowNoise() {
  // Level 2 sets both words to the highest tone of the record, the other levels to 255. They are
  // put to 255 again after the summary, whatever the level.
  SetParam(12, TovaViewLevel == 2 ? Word(tova_body::kHighestTone) : 255);
  SetParam(14, TovaViewLevel == 2 ? Word(tova_body::kHighestTone) : 255);
  ShowAutoTestSummary(19, 0, BodyCurve(tova_body::kNoiseCurve, 0), nullptr);
  SetParam(12, 255);
  SetParam(14, 255);
}

// Losses outside the span stick to the edge of the graph. A loss of 60 dB is 6000, which gives 194
// - 6000 * 168 / 12000 = row 110.
std::int32_t GraphY(std::int32_t value) {
  const std::int32_t v = std::clamp(value, 0, kGraphUpper);
  return kGraphBottom - v * (kGraphBottom - kGraphTop) / kGraphUpper;
}

// Curve point of tone t: the word at curve - 2 + 2 t.
std::int32_t PointAt(const std::int16_t* curve, std::int32_t tone) {
  // Tones outside 1 to 520 give kNoValue, so callers may pass a tone without checking it first.
  return tone >= 1 && tone <= kCurveWords ? curve[tone - 1] : kNoValue;
}

void DrawGraph(const std::int16_t* curve1, const std::int16_t* curve2) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  DrawFrame(19, 24, 223, 173, 1);
  for (std::int32_t r = 0; r < kGridRows; ++r)
    for (std::int32_t x = kGraphLeft; x < kGraphLeft + kGraphColumns; x += 4) PixelOn(x, kGraphTop + r * kGridStep);
  Print(kGraphLeft, 200, "%.0f", kGraphFirstTone * kToneKhz);
  Print(kGraphLeft + kGraphColumns - 40, 200, "%5.0f", (kGraphFirstTone + kGraphColumns - 1) * kToneKhz);
  for (std::int32_t column = 0; column < kGraphColumns; ++column)
    for (const std::int16_t* curve : {curve1, curve2}) {
      const std::int32_t v = PointAt(curve, kGraphFirstTone + column);
      if (v != kNoValue) PixelOn(kGraphLeft + column, GraphY(v));
    }
}

void DrawCursor(std::int32_t column, const std::int16_t* curve1, TextId label1, const std::int16_t* curve2, TextId label2) {
  // The cursor line has plane 1 to itself, so clearing that plane removes the old line and leaves
  // the curves on plane 0 intact. The readout lies on plane 0 and has to be blanked with a filled
  // box instead.
  DrawPlane = kPlane1;
  ClearLayer(kPlane1);
  for (std::int32_t y = kGraphTop; y <= kGraphBottom; ++y) PixelOn(kGraphLeft + column, y);
  DrawPlane = kPlane0;
  FillBox(244, 40, 76, 110, 0);
  const std::int32_t tone = kGraphFirstTone + column;
  Print(260, 53, "%5.0f ", tone * kToneKhz);
  DrawTextId(kTextKhz);
  Print(272, 65, "(");
  DrawTextId(kTextCursorTone);
  LcdPrintf("%3d )", tone);
  const TextId labels[2] = {label1, label2};
  const std::int16_t* curves[2] = {curve1, curve2};
  for (int n = 0; n < 2; ++n) {
    const std::int32_t y = n == 0 ? 103 : 133;
    TextAt(labels[n], 248, y - 12);
    const std::int32_t v = PointAt(curves[n], tone);
    SetTextPosition(264, y);
    if (v == kNoValue) continue;
    LcdPrintf("%5.1f ", v * 0.01);
    DrawTextId(kTextDb);
  }
}

}  // namespace

std::uint8_t ShowTovaResult(std::uint8_t isNew) {
  const bool lossEstimate = AutoEntryImage[auto_entry::kKind] == 13;
  // The models come first, because the check below and the pages read their TOVA values and curves
  // from the image.
  if (lossEstimate) ComputeTovaModels();
  TovaViewLevel = 1;
  // The stored record's fixed curve follows its measured loss unless its word
  // at the reference tone already is the TOVA value.
  if (!isNew && static_cast<float>(Word(tova_body::kFormat + 2 * kTovaReferenceTone)) != Float(tova_body::kFixedTova))
    RescaleTovaCurve();
  // Stays false when SaveAutoResult fails, so F1 can be pressed again; once true, F1 does nothing
  // and Esc leaves without a question.
  bool saved = false;
  for (;;) {
    DrawResultPage(isNew);
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case '1':
        if (TovaAccessGranted != 0)
          TovaViewLevel = TovaViewLevel == 0 ? 1 : 0;
        else
          AskAccess();
        break;
      case '2':
        // Access 1 gets nothing from this key; access 2 moves from level 0 or 1 to the engineering
        // page and from there to 1.
        if (TovaAccessGranted == 2)
          TovaViewLevel = TovaViewLevel == 2 ? 1 : 2;
        else if (TovaAccessGranted == 0)
          AskAccess();
        break;
      case kKeyF1:
        if (isNew && !saved) {
          StampAutoRecord();
          saved = SaveAutoResult();
        }
        break;
      case kKeyF4:
        if (TovaViewLevel != 0)
          ShowTovaGraph(BodyCurve(tova_body::kFixedCurve, 0), kTextCalculatedLabel,
                        BodyCurve(tova_body::kMeasuredCurve, 1), kTextMeasuredCurveLabel);
        break;
      case kKeyF6:
        if (TovaViewLevel != 0) ShowNoise();
        break;
      case kKeyStartStop: return kKeyStartStop;
      case kKeyEsc:
        if (!isNew || saved || ConfirmDropResult()) {
          // ConfirmDropResult may itself end on the power key, which must reach the caller; other
          // keys become Esc.
          if (CurrentKey != kKeyPower) CurrentKey = kKeyEsc;
          return CurrentKey;
        }
        break;
      case kKeyPower: return kKeyPower;
      default: break;
    }
    if (CurrentKey == kKeyPower) return kKeyPower;
  }
}

void ShowTovaGraph(const std::int16_t* curve1, TextId label1, const std::int16_t* curve2, TextId label2) {
  // Column 210 is tone 232, at 1000.5 kHz, so the cursor starts on the 1 MHz point of the TOVA
  // value.
  std::int32_t column = 210;
  for (;;) {
    DrawGraph(curve1, curve2);
    bool redraw = false;
    // Moving the cursor repeats only DrawCursor; the graph is drawn again after a value table,
    // which clears all three planes.
    while (!redraw) {
      DrawCursor(column, curve1, label1, curve2, label2);
      CurrentKey = GetKey();
      switch (CurrentKey) {
        case kKeyLeft: column -= 1; break;
        case kKeyRight: column += 1; break;
        case kKeyLeftLong: column -= 10; break;
        case kKeyRightLong: column += 10; break;
        case kKeyF2: case kKeyF3:
          ShowCurveTable(CurrentKey == kKeyF2 ? label1 : label2, CurrentKey == kKeyF2 ? curve1 : curve2);
          // The table has put its own last key into CurrentKey: power leaves the graph too, the
          // others come back to it.
          if (CurrentKey == kKeyPower) return;
          redraw = true;
          break;
        case kKeyEsc: case kKeyPower:
          // The result page clears only plane 0, so a cursor line left on plane 1 would stay
          // visible over it.
          ClearLayer(kPlane1);
          return;
        default: break;
      }
      column = std::clamp(column, 0, kGraphColumns - 1);
    }
  }
}

// Pages of 51 tones start at 22, 73, 124, 175 and 226; the last one is shorter, with 31 tones up
// to 256.
void ShowCurveTable(TextId label, const std::int16_t* curve) {
  constexpr std::int32_t kRows = 17, kColumns = 3, kPerPage = kRows * kColumns;
  constexpr std::int32_t kLastTone = 256;
  std::int32_t first = kGraphFirstTone;
  for (;;) {
    for (const std::int32_t plane : {kPlane0, kPlane1, kPlane2}) ClearLayer(plane);
    DrawPlane = kPlane0;
    SelectLcdFont(kFontNormal);
    CentredAt(label, 160, 3);
    DrawSoftKeyLabel(2, kTextGraphReturnKey);
    for (std::int32_t c = 0; c < kColumns; ++c) TextAt(kTextDb, 72 + 100 * c, 20);
    for (std::int32_t k = 0; k < kPerPage && first + k <= kLastTone; ++k) {
      // Tones run down a column before the next one begins: k = 20 is column 1, row 3, so x = 110
      // and y = 62.
      const std::int32_t tone = first + k, x = 10 + 100 * (k / kRows), y = 32 + 10 * (k % kRows);
      Print(x, y, "%3d", tone);
      const std::int32_t v = PointAt(curve, tone);
      if (v != kNoValue) Print(x + 40, y, "%5.1f", v * 0.01);
    }
    if (first > kGraphFirstTone) DrawSoftKeyLabel(5, kTextPageUpKey);
    if (first + kPerPage <= kLastTone) DrawSoftKeyLabel(6, kTextPageDownKey);
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case kKeyF5:
        if (first > kGraphFirstTone) first -= kPerPage;
        break;
      case kKeyF6:
        if (first + kPerPage <= kLastTone) first += kPerPage;
        break;
      case kKeyF2: case kKeyF3: case kKeyEsc: case kKeyPower: return;
      default: break;
    }
  }
}

}  // namespace firmware
