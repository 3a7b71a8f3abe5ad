/*
 * Turns the raw record of a single test into numbers and texts in its slot, then has its window
 * opened. DecodeSingleResult reads the settings first, because the test code and step codes decide
 * how the value words are laid out. It then builds the axis, reads the values with the reader for
 * that code, formats the texts and derives the coil or peak result. All steps share the slot: the
 * readers set PointCount, which the later steps take as the length of the curve.
 */
#include "transfer/decode/single_result.h"

#include <algorithm>
#include <cstring>

#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/single_result_open.h"
#include "transfer/decode/single_values.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

namespace sb = single_body;

// Marks a value that was not measured. In a curve it also ends the reading, so points after it do
// not count.
constexpr float kAbsent = -20000.0f;
// Points are cells 1..502 of the text arrays.
constexpr int kLastPoint = kSingleTextCells - 1;
constexpr int kLastWord = sb::kValueWordCount - 1;
constexpr int kGroupPoints = 36;
constexpr int kGroupDelayOffset = 40;
constexpr int kReferenceWordOffset = 240;

uint16_t Word(const SingleResultSlot& slot, size_t offset) { return common::ReadU16BE(&slot.Record[offset]); }
const uint8_t* ValueWord(const SingleResultSlot& slot, int w) { return &slot.Record[sb::ValueWord(w)]; }

// The swept tests whose axis is set by the sweep step code.
bool IsStepSweep(uint8_t code) { return code == 13 || code == 15 || code == 17 || code == 19 || code == 23; }

// Copies the settings out of the record. The threshold voltage comes late because it is computed
// from the impedance and level stored just before it.
void ReadSettings(SingleResultSlot& slot) {
  const ResultRecord& r = slot.Record;
  slot.SingleTestCode = r[rec::kResultKind];
  slot.TestLine = Word(slot, sb::kTestLine);
  slot.InputTermination = Word(slot, sb::kInputTermination);
  slot.RefImpedance = LineImpedanceFromCode(&r[sb::kImpedanceCode]);
  slot.TestFrequency = Word(slot, sb::kTestFrequency);
  slot.SweepStepCode = Word(slot, sb::kSweepStepCode);
  slot.TenFreqStepCode = Word(slot, sb::kTenFreqStepCode);
  slot.WeightingFilter = FilterIndexFromCode(&r[sb::kWeightingFilter]);
  slot.MeasureTime = MeasureTimeSeconds(&r[sb::kMeasureTimeCode]);
  // The record holds hundredths: -4500 becomes -45.0.
  slot.ThresholdLevel = static_cast<float>(common::ReadS16BE(&r[sb::kThresholdLevel]) * 0.01);
  slot.SpanCode = Word(slot, sb::kSpanCode);
  slot.ResolutionCode = Word(slot, sb::kResolutionCode);
  slot.SpanStart = Word(slot, sb::kSpanStart);
  slot.LevelUnit = r[sb::kLevelUnit];
  slot.DetectorMode = r[sb::kDetectorMode];
  slot.FineFrequency = r[sb::kFineFrequency];
  slot.TerminationVariant = r[sb::kTerminationVariant];
  slot.FrequencyPairs = r[sb::kFrequencyPairs];
  slot.UserImpedance = Word(slot, sb::kUserImpedance);
  slot.ThresholdVoltage = LevelToMillivolt(slot.UserImpedance, Word(slot, sb::kImpedanceCode), slot.ThresholdLevel);
  slot.MaxFrequency = Word(slot, rec::kMaxFrequency);
}

// The number of points to read, cut so that neither a value word past the
// body nor a point past the text cells is touched.
int SweepPointCount(const SingleResultSlot& slot, int& wordOffset) {
  wordOffset = 0;
  int n = 0;
  switch (slot.SingleTestCode) {
    case 11: n = 10; break;
    case 13: case 15: case 17: case 19: case 23: case 25:
      if (slot.SweepStepCode == 9) {
        // This step code has a fixed number of points, and its values start 19 words later than
        // those of the other steps.
        n = 381;
        wordOffset = 19;
      } else {
        // One point per 40 units of the maximum frequency plus the first one: 2000 gives 51.
        n = slot.MaxFrequency / 40 + 1;
      }
      break;
    case 26: n = 220; break;
    case 24: {
      // Indexed by the span code; a code above 4 gives no points.
      const int counts[5] = {199, 200, 200, slot.MaxFrequency / 10, 191};
      n = slot.SpanCode <= 4 ? counts[slot.SpanCode] : 0;
      // The reference value of point i lies 240 words after its own value, so the curve must end
      // early enough for both to be inside the body.
      if (slot.RefCurve.Present) n = std::min(n, kLastWord - kReferenceWordOffset);
      break;
    }
    default: break;
  }
  // Point i is read from word i + wordOffset, so the offset has to come off the word limit as
  // well.
  return std::clamp(n, 0, std::min(kLastPoint, kLastWord - wordOffset));
}

// Here the record brings its own frequencies: word 2k is the frequency and word 2k + 1 the value
// of point k + 1. They replace the axis built before.
void ReadTenFrequencyPairs(SingleResultSlot& slot) {
  slot.PointCount = 0;
  for (int k = 0; k < 10; ++k) {
    const float value = ConvertSingleValue(slot.SingleTestCode, ValueWord(slot, 2 * k + 1));
    slot.XValues[k + 1] = ThousandthUnsigned(ValueWord(slot, 2 * k));
    slot.YValues[k + 1] = value;
    // The absent value is stored but not counted, so PointCount stays at the last measured point.
    if (value == kAbsent) break;
    ++slot.PointCount;
  }
}

// Needs the finished axis and its FrequencyStep, and must run before the level correction in
// ReadSweep, which uses the RbwCorrection set here.
void PrepareSpectrum(SingleResultSlot& slot, int n) {
  // The axis starts at the span's start point.
  const float shift = static_cast<float>((slot.SpanStart + 1) * slot.FrequencyStep) - slot.XValues[1];
  // Moves the whole axis and keeps its spacing. With SpanStart 99 and a step of 0.5, point 1 lands
  // on 50.0.
  for (int i = 1; i <= n; ++i) slot.XValues[i] += shift;
  const RbwEntry& rbw = RbwTable[SpectrumRbwIndex(slot)];
  slot.RbwCorrection = rbw.CorrectionDb;
  slot.RbwText = rbw.Text;
  slot.RbwUnit = rbw.Unit ? common::GetLangText(*rbw.Unit) : nullptr;
}

void ReadSweep(SingleResultSlot& slot) {
  const uint8_t code = slot.SingleTestCode;
  // Must be settled before SweepPointCount, which shortens the curve when a reference is present.
  if (code == 24) slot.RefCurve.Present = slot.RefCurve.Flag == 1;
  int wordOffset = 0;
  const int n = SweepPointCount(slot, wordOffset);
  if (code == 24) PrepareSpectrum(slot, n);
  // With step code 7 the instrument's first point is not part of the sweep.
  const bool skipFirst = slot.SweepStepCode == 7 && IsStepSweep(code);
  slot.PointCount = skipFirst ? 1 : 0;
  // When the first point is skipped, reading starts at point 2 with PointCount already 1, so the
  // count stays in step with the index until the shift below.
  for (int i = skipFirst ? 2 : 1; i <= n; ++i) {
    const float value = ConvertSingleValue(code, ValueWord(slot, i + wordOffset));
    slot.YValues[i] = value;
    if (slot.RefCurve.Present) {
      slot.RefCurve.Values[i] = ConvertSingleValue(code, ValueWord(slot, i + kReferenceWordOffset));
    }
    if (value == kAbsent) break;
    ++slot.PointCount;
  }
  if (skipFirst) {
    // Moves the values down so that the curve begins at point 1 again. With n = 51 and every value
    // present, PointCount goes from 51 to 50 and cell 51 becomes absent.
    for (int i = 1; i < n; ++i) slot.YValues[i] = slot.YValues[i + 1];
    if (n >= 1) slot.YValues[n] = kAbsent;
    --slot.PointCount;
  }
  // Has to happen before the texts are formatted and the peak is sought, as both use the corrected
  // values.
  if (code == 24 && slot.LevelUnit == 2) {
    for (int i = 1; i <= slot.PointCount; ++i) {
      if (slot.YValues[i] != kAbsent) slot.YValues[i] += slot.RbwCorrection;
    }
  }
}

void ReadGroupDelay(SingleResultSlot& slot) {
  slot.PointCount = 0;
  // Losses lie in words 0 to 35 and delays in words 40 to 75. Point 1 uses word 0 here, unlike in
  // ReadSweep.
  for (int i = 1; i <= kGroupPoints; ++i) {
    const uint8_t* loss = ValueWord(slot, i - 1);
    const uint8_t* delay = ValueWord(slot, i + kGroupDelayOffset - 1);
    // A point needs both its loss and its delay; the first one lacking either ends the curve.
    if (common::ReadS16BE(loss) == NoValue || common::ReadS16BE(delay) == NoValue) {
      slot.YValues[i] = slot.YValues[i + kGroupDelayOffset] = kAbsent;
      return;
    }
    slot.YValues[i] = static_cast<float>(ReadHundredths(loss));
    slot.YValues[i + kGroupDelayOffset] = ThousandthSigned(delay);
    ++slot.PointCount;
  }
}

void ReadBreakBlock(SingleResultSlot& slot) {
  const ResultRecord& r = slot.Record;
  BreakBlock& b = slot.Break;
  b.MeasTimeMinutes = Word(slot, sb::kBreakDuration);
  b.TestSignal = Word(slot, sb::kBreakTestSignal);
  b.Threshold = common::ReadS16BE(&r[sb::kBreakThreshold]);
  b.RefLevel = common::ReadS16BE(&r[sb::kBreakRefLevel]);
  // The code is a single byte here, so it is widened to the two-byte big-endian form that the
  // lookup is given elsewhere.
  const uint8_t impedanceCode[2] = {0, r[sb::kBreakImpedanceCode]};
  b.Impedance = LineImpedanceFromCode(impedanceCode);
  b.StartTime = common::ReadU32BE(&r[sb::kBreakStartTime]);
  b.ElapsedTime = common::ReadU32BE(&r[sb::kBreakElapsed]);
  for (int c = 0; c < kBreakCategories; ++c) {
    b.CategoryTotals[c].Count = static_cast<int32_t>(common::ReadU32BE(&r[sb::kBreakCounts + 4 * c]));
  }
  b.TotalBreakTime = common::ReadU32BE(&r[sb::kBreakTotalTime]);
  b.ErroredSeconds = common::ReadU32BE(&r[sb::kBreakErroredSeconds]);
  for (int k = 0; k < kBreakIntervals; ++k) {
    const size_t at = sb::kBreakIntervalRecords + 4 * static_cast<size_t>(k);
    // The low half comes first, each half big-endian: 0x1234 followed by 0x0005 gives 0x00051234.
    b.IntervalWords[k] = common::ReadU16BE(&r[at]) + 65536u * common::ReadU16BE(&r[at + 2]);
  }
}

}  // namespace

void DecodeSingleResult(SingleResultSlot& slot) {
  ReadSettings(slot);
  const uint8_t code = slot.SingleTestCode;
  const bool oneValue = SingleWindowKindOf(code) == SingleWindowKind::OneFrequency;
  // Without fine frequency the record counts in hundreds, so a raw 10 becomes 1000. The texts and
  // the impedance limit rely on this common scale.
  if (oneValue && slot.FineFrequency == 0) slot.TestFrequency *= 100;
  if (code == 20 || code == 21) {
    // Time measured past the set duration leaves no time, never a negative one.
    slot.TimeLeft = static_cast<uint16_t>(std::max(0, slot.MeasureTime - Word(slot, sb::ValueWord(2))));
  }
  slot.RefCurve.Flag = slot.Record[sb::kReferenceFlag];
  // The axis must exist before the values are read: ReadTenFrequencyPairs overwrites it and
  // PrepareSpectrum shifts it.
  BuildSingleTestAxis(slot);

  if (oneValue) {
    slot.YValues[1] = ConvertSingleValue(code, ValueWord(slot, 0));
  } else if (code == 11 && slot.FrequencyPairs == 1) {
    ReadTenFrequencyPairs(slot);
  } else if (code == 27) {
    ReadGroupDelay(slot);
  } else if (code == 28) {
    ReadBreakBlock(slot);
  } else {
    // A code with no sweep of its own also ends here and gets zero points.
    ReadSweep(slot);
  }

  FormatSingleTexts(slot);
  if (code == 25) DetectLoadCoil(slot);
  // Needs the texts from FormatSingleTexts, because it copies the cells of the peak rather than
  // formatting them again.
  if (code == 24 || code == 26) FindSpectrumPeak(slot);
}

// Looks from point 5 on for two rises in a row of more than 10 each, such as 500, 515, 530. Any
// other number of points leaves the result at 0.
void DetectLoadCoil(SingleResultSlot& slot) {
  slot.CoilDetected = 0;
  if (slot.PointCount != 50) return;
  // Values are cut to whole numbers and capped at 1600, so a step from 1595 to 1700 counts as a
  // rise of only 5.
  auto capped = [&](int i) { return std::min(static_cast<int>(slot.YValues[i]), 1600); };
  for (int i = 5; i <= 50; ++i) {
    const int a = capped(i), b = capped(i + 1), c = capped(i + 2);
    if (b - a > 10 && c - b > 10) {
      slot.CoilDetected = 1;
      return;
    }
  }
}

void FindSpectrumPeak(SingleResultSlot& slot) {
  if (slot.PointCount == 0) return;
  int peak = 1;
  for (int i = 2; i <= slot.PointCount; ++i) {
    // The strict comparison keeps the first of several equal peaks.
    if (slot.YValues[i] > slot.YValues[peak]) peak = i;
  }
  // The size is that of the target field, so a text cell must be at least as long. An empty curve
  // returns earlier and leaves both fields as they were.
  memcpy(slot.PeakFrequencyText, slot.XTexts[peak], sizeof slot.PeakFrequencyText);
  memcpy(slot.PeakValueText, slot.YTexts[peak], sizeof slot.PeakValueText);
}

bool PrepareSingleResult() {
  SingleResultSlot* slot = ActiveSingle();
  if (!slot) return false;
  DecodeSingleResult(*slot);
  if (SingleWindowKindOf(slot->SingleTestCode) == SingleWindowKind::None) return false;
  // May free the slot, so the slot pointer must not be used after this call. The result is true
  // even then: the opener has reported its own error, and false would bring a second one.
  OpenSingleResultForm();
  return true;
}

}  // namespace transfer
