/*
 * Decodes the active slot's free-test record into a new FreeResultArea and formats its texts,
 * without judging anything. UnpackFreeRecord reads the test frequencies, builds the axis, places
 * the band on it and then reads the line and crosstalk curves. FormatFreeTexts works from those
 * fields alone and must follow it. The range word is kept in the area because it also decides how
 * the axis texts are scaled.
 */
#include "transfer/decode/free_result.h"

#include <algorithm>
#include <memory>

#include "common/byte_order.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

constexpr size_t kFreqMin = 312;
constexpr size_t kFreqMax = 314;
constexpr size_t kLineImpedanceCode = 322;

// The crosstalk from line 1 into line 2, once for the cable.
constexpr size_t kFextMaster = 2878;
// The blocks lie 110 bytes apart, at the same offsets as in dsl2_result.cpp.
constexpr size_t kFextSlave = 2988;
constexpr size_t kNextMaster = 3098;
constexpr size_t kNextSlave = 3208;

}  // namespace

bool FreeResultArea::PagePresent(int page) const {
  switch (page) {
    case 1: return FreeLinePresent[0] == 1;
    case 2: return FreeDmm[0].LineHasDc == 1;
    case 3: return FreeLinePresent[1] == 1;
    case 4: return FreeDmm[1].LineHasDc == 1;
    case 5: return FreeCrosstalkPresent == 1;
    default: return false;
  }
}

FreeResultArea* ActiveFreeArea() {
  AutoResultSlot* slot = ActiveAuto();
  return slot ? dynamic_cast<FreeResultArea*>(slot->TypeArea.get()) : nullptr;
}

void UnpackFreeRecord(const ResultRecord& r, FreeResultArea& a) {
  const uint8_t* d = r.data();
  a.Page = 1;
  a.FreqMin = static_cast<float>(ReadUnsignedValue(d + kFreqMin));
  a.FreqMax = static_cast<float>(ReadUnsignedValue(d + kFreqMax));
  a.LineImpedance = LineImpedanceFromCode(d + kLineImpedanceCode);
  a.FreeFreqRange = common::ReadU16BE(d + rec::kBandWord);
  if (a.FreeFreqRange <= kFreeHertzRange) {
    a.FreqMin *= 0.001f;
    a.FreqMax *= 0.001f;
  }

  // The axis has to be filled before the band is searched on it.
  BuildFreeAxis(a.FreeFreqRange, a.FreeFreq);
  const BandContext context{AutoTestType::Free, FamilyOf(r), 0, a.FreeFreqRange, d[rec::kLineCode]};
  const BandIndices band = ComputeSweepBandIndices(context, a.FreeFreq, a.FreqMin, a.FreqMax);
  // A band that runs past the 55-point axis is cut at its end.
  const int first = std::clamp(band.Start, 0, kFreePoints - 1);
  // The count is cut against the clamped start, so first plus count never passes the axis: a start
  // of 50 and a count of 10 leave 5 of the 55 points.
  a.FreeFirstPoint = static_cast<uint16_t>(first);
  a.FreePointCount = static_cast<uint16_t>(std::clamp(band.Count, 0, kFreePoints - first));

  // 0 decodes the first line, 1 the second and 2 both; with any other value neither is read.
  const uint8_t which = r[rec::kAutoSecondPair];
  for (int line = 0; line < kFreeLines; ++line) {
    const bool decoded = line == 0 ? (which == 0 || which == 2) : (which == 1 || which == 2);
    if (decoded) ReadLineCurves(r, line, a.Lines[line]);
    // Set for a skipped line too, from the untouched curves of the new area.
    a.FreeLinePresent[line] = AnyLineCurvePresent(a.Lines[line]);
  }

  // The crosstalk belongs to the cable, so it is read whatever the pair byte says.
  ReadRecordBlock(r, kNextMaster, ReadLevelHundredths, a.NextMaster);
  ReadRecordBlock(r, kNextSlave, ReadLevelHundredths, a.NextSlave);
  ReadRecordBlock(r, kFextMaster, ReadLevelHundredths, a.FextMaster);
  ReadRecordBlock(r, kFextSlave, ReadLevelHundredths, a.FextSlave);
  a.FreeCrosstalkPresent = a.NextMaster.Present | a.NextSlave.Present | a.FextMaster.Present | a.FextSlave.Present;
}

void FormatFreeTexts(FreeResultArea& a) {
  PutValueText(a.FreqMinText, 0, a.FreqMin);
  PutValueText(a.FreqMaxText, 0, a.FreqMax);
  PutUnsignedText(a.LineImpedanceText, a.LineImpedance);
  // Must use the same bound as BuildFreeAxis: a range word of 5 gives steps of 100 Hz, and the
  // tenth point, 1000, is shown as 1 kHz.
  const bool hertz = a.FreeFreqRange <= kFreeHertzRange;
  for (int k = 0; k < kFreePoints; ++k) {
    if (hertz) {
      PutValueText(a.FreeFreqTexts[k], 1, a.FreeFreq[k] * 0.001);
    } else {
      PutValueText(a.FreeFreqTexts[k], 0, a.FreeFreq[k]);
    }
  }
  for (int line = 0; line < kFreeLines; ++line) {
    // The texts of an absent line stay as the new area left them, which is empty.
    if (a.FreeLinePresent[line] != 1) continue;
    FreeLine& l = a.Lines[line];
    FormatCurveTexts(l.Loss, 1);
    FormatCurveTexts(l.NoiseMaster, 1);
    FormatCurveTexts(l.NoiseSlave, 1);
    FormatCurveTexts(l.ReturnLossMaster, 1);
    FormatCurveTexts(l.ReturnLossSlave, 1);
    FormatCurveTexts(l.ImpedanceMaster, 0);
    FormatCurveTexts(l.ImpedanceSlave, 0);
    FormatCurveTexts(l.BalanceMaster, 1);
    FormatCurveTexts(l.BalanceSlave, 1);
  }
  // Unlike the lines, these curves are formatted without a test of their present flag.
  for (FreeCrosstalkCurve* c : {&a.NextMaster, &a.NextSlave, &a.FextMaster, &a.FextSlave}) FormatCurveTexts(*c, 1);
}

void PrepareFreeResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  auto area = std::make_unique<FreeResultArea>();
  UnpackFreeRecord(slot->Record, *area);
  FormatFreeTexts(*area);
  // Handed over last, so the slot keeps its former area until the new one is complete.
  slot->TypeArea = std::move(area);
}

}  // namespace transfer
