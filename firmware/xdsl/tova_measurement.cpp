/*
 * Runs the TOVA measurement from its own screen: a key loop sets impedance, receiving end and view
 * level, and a start measures loss and then noise over the master-slave link. The results go as
 * words and floats into AutoBodyImage, the record image that the result view reads. After a
 * successful measurement ComputeTovaModels fills in two loss models and their values at 1 MHz.
 * RunTovaMeasurement must set the fixed words of the body first, because each redraw builds the
 * parameter block from them.
 */
#include "firmware/xdsl/tova_measurement.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "firmware/core/clock.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/catalogue_tables.h"
#include "firmware/xdsl/far_end_watch.h"
#include "firmware/xdsl/link_measurement_setups.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/single_test_editors.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/tova_result.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

// An impedance index of its own, kept apart from the ImpedanceIndex of the single tests.
std::int32_t TovaImpedance = 0;
// 1 when the master receives; the link setups take the opposite value as their direction.
std::uint8_t TovaReceiveAtMaster = 1;
std::uint8_t TovaViewLevel = 0;

namespace {

// Coefficients of the fixed model a + b√t + c·t, with t the tone number. The model gives only the
// shape; ComputeTovaModels scales it to a loss in dB.
constexpr float kFixedA = 0.25f, kFixedB = 0.01713f, kFixedC = 0.0021f;
// At the ADSL tone spacing of 4.3125 kHz, tone 232 lies at 1000.5 kHz, the 1 MHz named on the
// screen.
constexpr std::int32_t kTovaTone = 232;
constexpr std::int32_t kFitTones[3] = {22, 42, 72};
// Loss in dB at each of the three tones above; the fitted model passes through these points.
constexpr float kFitLosses[3] = {30.61f, 42.21f, 55.63f};
// The last point is tone 22 + 22 * 10 = 242.
constexpr int kSweepFirstTone = 22, kSweepStep = 10, kSweepPoints = 23;
constexpr std::uint8_t kProgressGlyph = 136;

// The TOVA system block: code 12, name 1902, tones 1-255, coding gain 4.5 dB.
constexpr std::int16_t kTovaSystemBlock[22] = {12, 1902, 0, 0, 1, 255, 1, 255, kNoValue, kNoValue, kNoValue,
                                               kNoValue, kNoValue, kNoValue, kNoValue, kNoValue, 450, 450, 0, 0,
                                               0, 0};

std::uint8_t* Params() { return AutoParamsImage + auto_params::kSystemParams; }
// Offsets count bytes, not words. The low 16 bits are stored, and Word reads them back with their
// sign.
void SetWord(std::size_t offset, std::int32_t value) {
  common::WriteU16LE(AutoBodyImage + offset, static_cast<std::uint16_t>(value));
}
std::int32_t Word(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
void SetElement(std::size_t curve, int i, std::int32_t value) { SetWord(curve + 2 * static_cast<std::size_t>(i), value); }
std::int32_t Element(std::size_t curve, int i) { return Word(curve + 2 * static_cast<std::size_t>(i)); }
void SetFloat(std::size_t offset, float value) { common::WriteF32LE(AutoBodyImage + offset, value); }
float Float(std::size_t offset) { return common::ReadF32LE(AutoBodyImage + offset); }
void FillCurve(std::size_t curve, int words) {
  for (int i = 0; i < words; ++i) SetElement(curve, i, kNoValue);
}

double Model(float a, float b, float c, std::int32_t t) {
  return a + b * std::sqrt(static_cast<double>(t)) + c * static_cast<double>(t);
}
// Toward zero, as the curves keep their values; a value no word can hold
// (from a stored record's coefficients) is no value.
std::int32_t Trunc(double v) {
  // Checked before the cast, because converting a non-finite or far too large double to an integer
  // is undefined in C++.
  if (!std::isfinite(v) || v <= -32768.0 || v >= 32768.0) return kNoValue;
  return static_cast<std::int32_t>(std::trunc(v));
}

// The record image as every screen draw rebuilds it.
void BuildRecordBlocks() {
  std::memcpy(AutoLimitsImage, DefaultLimitImage.data(), DefaultLimitImage.size());
  // The whole block is copied first and then overwritten in places, so this order must stay. The
  // code 12 becomes 13, and the tone words 1, 255, 1, 255 become 1, 1 and twice the highest tone.
  for (int k = 0; k < 22; ++k) common::WriteU16LE(Params() + 2 * k, static_cast<std::uint16_t>(kTovaSystemBlock[k]));
  common::WriteU16LE(Params() + 0, 13);
  common::WriteU16LE(Params() + 8, 1);
  common::WriteU16LE(Params() + 10, 1);
  common::WriteU16LE(Params() + 12, static_cast<std::uint16_t>(Word(tova_body::kHighestTone)));
  common::WriteU16LE(Params() + 14, static_cast<std::uint16_t>(Word(tova_body::kHighestTone)));
  common::WriteU16LE(Params() + 36, static_cast<std::uint16_t>(TovaImpedance));
  Params()[42] = 153;
  AutoEntryImage[auto_entry::kKind] = 13;
  char text[kTextBufferSize];
  GetTextById(kTextTova, text, sizeof text);
  common::WriteFixedText(AutoEntryImage + auto_entry::kProgramName, auto_entry::kProgramNameSize, text);
  char name[34];
  ComposeSystemName(0, name);
  common::WriteFixedText(AutoEntryImage + auto_entry::kSystemName, auto_entry::kSystemNameSize, name);
  // Just the first word at each of these six offsets is marked; the words behind it keep their
  // contents.
  for (const std::size_t at : {tova_body::kFixedCurve, tova_body::kFittedCurve, tova_body::kMeasuredCurve,
                               std::size_t{1550}, tova_body::kNoiseCurve, std::size_t{2574}})
    SetWord(at, kNoValue);
  SetWord(tova_body::kReceiveAtMaster, TovaReceiveAtMaster);
}

void DrawImpedance() {
  // Clears room for five characters, so that a shorter value leaves no digits of a longer one.
  FillBox(115, 105, 5 * 8, CurrentFont.height, 0);
  DrawImpedanceValue(115, 105, TovaImpedance);
  // Text continues where the value ended, with a gap of three pixels before the unit.
  TextX += 3;
  DrawTextId(kTextOhm);
}

void DrawReceivingEnd(std::int32_t x, std::int32_t y, bool master) {
  TextAt(kTextReceivingAt, x, y);
  LcdPrintf(" ");
  DrawTextId(master ? kTextMasterEnd : kTextSlaveEnd);
}

void DrawMeasurementScreen() {
  FarEndLinkHook(1);
  BuildRecordBlocks();
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  // Must come before DrawImpedance, which takes the height of the box it clears from the current
  // font.
  SelectLcdFont(kFontNormal);
  SetTextPosition(160, 20);
  DrawTextIdCentered(kTextTovaMeasurement);
  SetTextPosition(160, 35);
  DrawTextIdCentered(kTextLossAt1MHz);
  DrawSoftKeyLabel(4, kTextImpedKey);
  SetTextPosition(110, 105);
  DrawTextIdRight(kTextImpedanceColon);
  DrawImpedance();
  DrawSoftKeyLabel(5, kTextRecKey);
  DrawReceivingEnd(20, 75, TovaReceiveAtMaster != 0);
  ShowFarEndStatus(4);
}

// The impedance of the measurement, chosen without touching the single
// tests' own choice.
void ChooseImpedance() {
  // SelectImpedance works on the global ImpedanceIndex, so the TOVA choice is lent to it and the
  // former value put back afterwards.
  const std::int32_t single = ImpedanceIndex;
  ImpedanceIndex = TovaImpedance;
  SelectImpedance(115, 105, 0, 3, false);
  TovaImpedance = ImpedanceIndex;
  ImpedanceIndex = single;
  common::WriteU16LE(Params() + 36, static_cast<std::uint16_t>(TovaImpedance));
}

void ProgressMark(std::int32_t x) {
  SetTextPosition(x, 185);
  PutChar(kProgressGlyph);
  SleepMs(500);
}

// kLeave ends the measurement screen, kRedraw draws it anew, and kKeys goes on waiting for keys on
// the screen as it stands.
enum class StartOutcome { kLeave, kRedraw, kKeys };

// Start on the measurement screen.
StartOutcome StartMeasurement() {
  ClearLine(190);
  ShowFarEndStatus(5);
  ResetFarEndWatch();
  ReadClock();
  // Taken before the measurement, so the record carries its start and not its end.
  common::WriteU32LE(AutoEntryImage + auto_entry::kStartTime, ClockSeconds);
  if (MeasureTova() == 1) {
    // The order matters: the models build on the curves that MeasureTova has cleared and filled,
    // and the result view shows what they produce.
    ComputeTovaModels();
    ShowTovaResult(1);
    return CurrentKey == kKeyPower ? StartOutcome::kLeave : StartOutcome::kRedraw;
  }
  // After a failed measurement the watch and the link are set up again, while the screen stays as
  // it is.
  ResetFarEndWatch();
  FarEndLinkHook(1);
  ShowFarEndStatus(4);
  return StartOutcome::kKeys;
}

}  // namespace

void InitTovaMeasurement() {
  TovaImpedance = 0;
  TovaReceiveAtMaster = 1;
  TovaViewLevel = 0;
}

// A parabola in integer arithmetic: -6300 at i = 0, -7571 at 127 and -7999 at 254. The largest
// product, about 110 million, fits in 32 bits. An index outside 0 to 254 gives 0.
std::int16_t DemoTovaNoise(int i) {
  if (i < 0 || i >= 255) return 0;
  return static_cast<std::int16_t>(-6300 - 1700 * i * (510 - i) / (255 * 255));
}

void RunTovaMeasurement() {
  // These words are set once, before the first draw, since BuildRecordBlocks copies the highest
  // tone from the body into the parameters.
  SetWord(tova_body::kTermination, FarEndCommonWord);
  SetWord(tova_body::kLevel600, 600);
  SetWord(tova_body::kFormat, 2);
  SetWord(tova_body::kHighestTone, 255);
  AutoBodyImage[auto_body::kToneResolutionFlag] = 1;
  ResetFarEndWatch();
  for (;;) {
    DrawMeasurementScreen();
    bool redraw = false;
    while (!redraw) {
      // Keeps checking the far end until a key is waiting, which GetKey then fetches.
      WatchFarEndUntilKey(FarEndRule::kTermination);
      CurrentKey = GetKey();
      switch (CurrentKey) {
        case '1':
          ServiceCodePrompt();
          // The level follows the result of the prompt, and the redraw clears the prompt from the
          // screen.
          TovaViewLevel = TovaAccessGranted;
          redraw = true;
          break;
        case kKeyF4:
          ChooseImpedance();
          redraw = true;
          break;
        case kKeyF5:
          TovaReceiveAtMaster = TovaReceiveAtMaster ? 0 : 1;
          redraw = true;
          break;
        case kKeyEsc:
          FarEndLinkHook(0);
          return;
        case kKeyPower: return;
        case kKeyStartStop: {
          const StartOutcome outcome = StartMeasurement();
          if (outcome == StartOutcome::kLeave) return;
          redraw = outcome == StartOutcome::kRedraw;
          break;
        }
        default: break;
      }
    }
  }
}

// Returns 1 only if both the loss sweep and the noise measurement delivered results.
// LinkResultCount is set anew by each setup, so the value tested at the end belongs to the last
// one that ran.
std::uint8_t MeasureTova() {
  FillCurve(tova_body::kFixedCurve, 512);
  FillCurve(tova_body::kMeasuredCurve, 512);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  const std::int32_t direction = 1 - TovaReceiveAtMaster;
  SetupLinkLossSweep(1, kSweepFirstTone, kSweepStep, kSweepPoints, 0, direction, TovaImpedance);
  if (LinkResultCount != 0) {
    for (int k = 0; k < kSweepPoints; ++k) {
      const std::int32_t w = LinkResultArea[k];
      // Element i belongs to tone i + 1, so point k, measured at tone 22 + 10k, goes to element 21
      // + 10k.
      SetElement(tova_body::kMeasuredCurve, 21 + 10 * k, static_cast<std::int16_t>(w));
      // The last point has no successor to interpolate towards.
      if (k + 1 == kSweepPoints) break;
      // Nine values fill the gap to the next point in a straight line: between 3000 and 3050 the
      // fifth is 3025. Elements before 21 and after 241 keep no value.
      const std::int32_t next = LinkResultArea[k + 1];
      for (int j = 1; j <= 9; ++j)
        SetElement(tova_body::kMeasuredCurve, 21 + 10 * k + j, Trunc(w + (next - w) * j * 0.1));
    }
    for (int i = 0; i <= 255; ++i) SetElement(tova_body::kFixedCurve, i, Element(tova_body::kMeasuredCurve, i));
    ProgressMark(140);
    FillCurve(tova_body::kNoiseCurve, 512);
    SetupLinkNoiseMeasurement(1, 1, 1, 255, 0, direction, TovaImpedance);
    if (LinkResultCount != 0) {
      for (int i = 0; i <= 255; ++i)
        SetElement(tova_body::kNoiseCurve, i, static_cast<std::int16_t>(LinkResultArea[i]));
      ProgressMark(150);
      for (int i = 0; i <= 255; ++i) SetElement(tova_body::kNoiseCurve, i, DemoTovaNoise(i));
    }
    // Reached after a failed noise measurement too, so the spinner and the progress lines do not
    // stay on the screen.
    StopBusySpinner();
    ClearLine(170);
    ClearLine(185);
    ShowFarEndStatus(1);
  }
  return LinkResultCount != 0 ? 1 : 0;
}

void ComputeTovaModels() {
  SetFloat(tova_body::kFixedA, kFixedA);
  SetFloat(tova_body::kFixedA + 4, kFixedB);
  SetFloat(tova_body::kFixedA + 8, kFixedC);
  SetWord(tova_body::kReferenceTone, kTovaReferenceTone);
  // Scales the fixed model so that it gives 55.63 dB at the reference tone.
  const auto k = static_cast<float>(kFitLosses[2] / Model(kFixedA, kFixedB, kFixedC, kTovaReferenceTone));
  SetFloat(tova_body::kFixedTova, static_cast<float>(Model(kFixedA, kFixedB, kFixedC, kTovaTone) * k));
  // Curve values are hundredths of a dB, hence the factor 100. The measured curve is rewritten
  // here from the scaled model, which replaces the values of the sweep.
  for (int i = 0; i <= 254; ++i) {
    std::int32_t v = Trunc(Model(kFixedA, kFixedB, kFixedC, i) * 100.0 * k);
    // 0.1 dB less per tone above the reference tone.
    if (i >= kTovaReferenceTone) v += 720 - 10 * i;
    // At i = 100 the correction is 720 - 1000 = -280, which is 2.8 dB; it is zero at i = 72.
    SetElement(tova_body::kMeasuredCurve, i, v);
  }
  // Below the reference tone the fixed curve repeats the measured one. The next loop starts one
  // element before this one ends, so the last value copied here is replaced by the model.
  for (int i = 0; i < kTovaReferenceTone; ++i)
    SetElement(tova_body::kFixedCurve, i, Element(tova_body::kMeasuredCurve, i));
  // Word +14 + 2i is element i - 1 of the fixed curve: the model of tone i.
  for (int i = kTovaReferenceTone; i <= 255; ++i)
    SetWord(tova_body::kFormat + 2 * static_cast<std::size_t>(i), Trunc(Model(kFixedA, kFixedB, kFixedC, i) * 100.0 * k));

  double s[3], l[3], t[3];
  for (int n = 0; n < 3; ++n) {
    SetWord(tova_body::kFitTones + 2 * static_cast<std::size_t>(n), kFitTones[n]);
    SetFloat(tova_body::kFitLosses + 4 * static_cast<std::size_t>(n), kFitLosses[n]);
    t[n] = kFitTones[n];
    s[n] = std::sqrt(t[n]);
    l[n] = kFitLosses[n];
  }
  // Solves a + b√t + c·t = loss for the three points. Subtracting the first equation removes a,
  // and the remaining pair is solved by determinants: d is about 13.62, b = 79.6 / d, about 5.84,
  // and c about 0.057. The three tones must differ, or d becomes zero.
  const double d = (t[2] - t[0]) * (s[1] - s[0]) - (t[1] - t[0]) * (s[2] - s[0]);
  const auto b = static_cast<float>(((l[1] - l[0]) * (t[2] - t[0]) - (l[2] - l[0]) * (t[1] - t[0])) / d);
  const auto c = static_cast<float>(((l[2] - l[0]) * (s[1] - s[0]) - (l[1] - l[0]) * (s[2] - s[0])) / d);
  // Putting b and c back into the first point gives a, about 1.95.
  const auto a = static_cast<float>(l[0] - b * s[0] - c * t[0]);
  SetFloat(tova_body::kFittedA, a);
  SetFloat(tova_body::kFittedA + 4, b);
  SetFloat(tova_body::kFittedA + 8, c);
  // Ties the fitted model to the same 55.63 dB as the fixed one; if the reference tone is the
  // third fit tone, the factor is 1 apart from rounding.
  const auto k2 = static_cast<float>(kFitLosses[2] / Model(a, b, c, kTovaReferenceTone));
  SetFloat(tova_body::kFittedTova, static_cast<float>(Model(a, b, c, kTovaTone) * k2));
  for (int i = 0; i < kTovaReferenceTone; ++i)
    SetElement(tova_body::kFittedCurve, i, Element(tova_body::kMeasuredCurve, i));
  for (int i = kTovaReferenceTone; i <= 254; ++i)
    SetElement(tova_body::kFittedCurve, i, Trunc(Model(a, b, c, i) * 100.0 * k2));
}

// Recalculates the upper part of the fixed curve from the coefficients and the measured curve in
// the record image, so the record must be loaded first. The part below the reference tone stays as
// it is.
void RescaleTovaCurve() {
  const float a = Float(tova_body::kFixedA), b = Float(tova_body::kFixedA + 4), c = Float(tova_body::kFixedA + 8);
  // The offset is that of element kTovaReferenceTone - 1, the value of the reference tone itself,
  // turned from hundredths into dB.
  const double measured = Word(tova_body::kMeasuredCurve - 2 + 2 * kTovaReferenceTone) * 0.01;
  // Coefficients that make the model zero here give an infinite or undefined factor, which Trunc
  // turns into no value.
  const double k = measured / Model(a, b, c, kTovaReferenceTone);
  for (int i = kTovaReferenceTone; i <= 255; ++i)
    SetWord(tova_body::kFormat + 2 * static_cast<std::size_t>(i), Trunc(Model(a, b, c, i) * 100.0 * k));
}

}  // namespace firmware
