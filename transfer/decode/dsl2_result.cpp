/*
 * Decodes the active slot's two-pair record into a new Dsl2ResultArea, computes capacities and
 * crosstalk averages, judges the curves and formats the texts. PrepareDsl2Result runs the steps in
 * the order they need, as each reads fields that earlier ones left in the area. The system data
 * and the lines go through the shared DSL functions, while the crosstalk curves and their two
 * minima are handled here. The slot receives the area after the last step.
 */
#include "transfer/decode/dsl2_result.h"

#include <cmath>
#include <memory>

#include "transfer/decode/breakpoint_steps.h"
#include "transfer/decode/curve_texts.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

constexpr AutoTestType kType = AutoTestType::Dsl2;

// Record offsets of the crosstalk minima (limit columns 7 and 8) and of the
// crosstalk curves from Line 1 into Line 2.
constexpr int kNextMinColumn = 7;
constexpr int kFextMinColumn = 8;
// The four blocks lie 110 bytes apart, FEXT before NEXT. free_result.cpp holds the same offsets,
// so a changed record layout concerns both.
constexpr size_t kFextMaster = 2878;
constexpr size_t kFextSlave = 2988;
constexpr size_t kNextMaster = 3098;
constexpr size_t kNextSlave = 3208;

constexpr float kLossSubstitute = 6000;

// (10 log10(n) + 6) - 10 log10(S) of the band's n points of a curve, the
// terms and their sum held as 32-bit reals, no taper.
float BandAverage(const DslSystem& s, const CrosstalkCurve& curve, int n) {
  // The caller keeps n above 0, since log10(0) is not finite, and BandStart + n within the curve.
  // Ten points of 40 dB sum to 100000, so the result is 16 - 50 = -34.
  float sum = 0;
  for (int k = 0; k < n; ++k) sum += static_cast<float>(std::pow(10.0, 0.1 * curve.Values[s.BandStart + k]));
  return static_cast<float>((10 * std::log10(static_cast<double>(n)) + 6) - 10 * std::log10(static_cast<double>(sum)));
}

// The column supplies just its present flag; the limits come from the expanded curve, so
// BuildDsl2LimitCurves has to run before this.
void CheckCrosstalk(const DslSystem& s, CrosstalkCurve& curve, const float* limit, const LimitColumn& column) {
  CheckDslBand(s, curve, limit, column.Present == 1, limit, false);
}

}  // namespace

bool Dsl2ResultArea::PagePresent(int page) const {
  switch (page) {
    case 1: return Lines[0].LinePresent == 1;
    case 2: return Lines[0].Dmm.LineHasDc == 1;
    case 3: return Lines[1].LinePresent == 1;
    case 4: return Lines[1].Dmm.LineHasDc == 1;
    case 5: return CrosstalkPresent == 1;
    default: return false;
  }
}

Dsl2ResultArea* ActiveDsl2Area() {
  AutoResultSlot* slot = ActiveAuto();
  // A slot without a decoded area has a null TypeArea, and dynamic_cast of null gives null.
  return slot ? dynamic_cast<Dsl2ResultArea*>(slot->TypeArea.get()) : nullptr;
}

void UnpackDsl2Record(const ResultRecord& record, Dsl2ResultArea& a) {
  a.Family = FamilyOf(record);
  a.Page = 1;
  ReadDslSystem(record, kType, a.System);
  ReadLimitColumn(record.data() + rec::LimitCell(kNextMinColumn, 0), ReadLevelHundredths, LimitUnit::Decibel,
                  a.NextMin);
  ReadLimitColumn(record.data() + rec::LimitCell(kFextMinColumn, 0), ReadLevelHundredths, LimitUnit::Decibel,
                  a.FextMin);
  ReadDslLines(record, a.Lines);
  // One of each crosstalk curve for the cable, whatever the lines byte says.
  ReadRecordBlock(record, kNextMaster, ReadLevelHundredths, a.NextMaster);
  ReadRecordBlock(record, kNextSlave, ReadLevelHundredths, a.NextSlave);
  ReadRecordBlock(record, kFextMaster, ReadLevelHundredths, a.FextMaster);
  ReadRecordBlock(record, kFextSlave, ReadLevelHundredths, a.FextSlave);
  // Later tests compare this with 1, so the OR relies on each Present flag being 0 or 1.
  a.CrosstalkPresent = a.NextMaster.Present | a.NextSlave.Present | a.FextMaster.Present | a.FextSlave.Present;
}

void ComputeDsl2LineCapacity(Dsl2ResultArea& a, int line) {
  ComputeDslLineCapacity(a.System, kType, a.Family, a.Lines[line == 1 ? 1 : 0]);
}

void ComputeDsl2CrosstalkAverages(Dsl2ResultArea& a) {
  const int n = DslBandPoints(a.System, kType, a.Family);
  // With no band point the averages are left untouched, and this flag makes FormatDsl2Texts skip
  // their texts.
  a.AveragesPresent = n > 0 ? 1 : 0;
  if (n == 0) return;
  // An absent curve holds zeros: its average is 6.0.
  a.NextMasterAverage.Value = BandAverage(a.System, a.NextMaster, n);
  a.NextSlaveAverage.Value = BandAverage(a.System, a.NextSlave, n);
  a.FextMasterAverage.Value = BandAverage(a.System, a.FextMaster, n);
  a.FextSlaveAverage.Value = BandAverage(a.System, a.FextSlave, n);
}

void BuildDsl2LimitCurves(Dsl2ResultArea& a) {
  DslSystem& s = a.System;
  BuildDslLimitCurves(s, a.Lines, kDsl2Lines, kLossSubstitute);
  auto expand = [&s](const LimitColumn& column, float* curve) {
    ExpandBreakpointSteps(s.LimitFreq, {column.Values, LimitUnit::Decibel, 0, TieRule::Larger}, s.FreqAxis,
                          kDslPoints, curve);
  };
  // A limit curve is expanded when its minimum and at least one of its two curves are present;
  // otherwise it keeps the zeros of the new area.
  if (a.NextMin.Present == 1 && (a.NextMaster.Present == 1 || a.NextSlave.Present == 1)) {
    expand(a.NextMin, a.NextLimit);
  }
  if (a.FextMin.Present == 1 && (a.FextMaster.Present == 1 || a.FextSlave.Present == 1)) {
    expand(a.FextMin, a.FextLimit);
  }
}

void EvaluateDsl2Result(Dsl2ResultArea& a) {
  // Starts at 1, and each AND can only clear it: line verdicts 1 and 0 give 0. With neither a line
  // nor crosstalk present it stays 1.
  a.Verdict = 1;
  for (DslLine& l : a.Lines) {
    if (l.LinePresent != 1) continue;
    EvaluateDslLine(a.System, kType, l);
    a.Verdict &= l.LineVerdict;
  }
  CheckCrosstalk(a.System, a.NextMaster, a.NextLimit, a.NextMin);
  CheckCrosstalk(a.System, a.NextSlave, a.NextLimit, a.NextMin);
  CheckCrosstalk(a.System, a.FextMaster, a.FextLimit, a.FextMin);
  CheckCrosstalk(a.System, a.FextSlave, a.FextLimit, a.FextMin);
  a.CrosstalkVerdict = a.NextMaster.Verdict & a.NextSlave.Verdict & a.FextMaster.Verdict & a.FextSlave.Verdict;
  // CrosstalkVerdict is computed in either case but counts only when a crosstalk curve was
  // recorded.
  if (a.CrosstalkPresent == 1) a.Verdict &= a.CrosstalkVerdict;
}

void FormatDsl2Texts(Dsl2ResultArea& a) {
  FormatDslSystemTexts(a.System, kType);
  FormatLimitTexts(a.NextMin, LimitUnit::Decibel, "%.1f");
  FormatLimitTexts(a.FextMin, LimitUnit::Decibel, "%.1f");
  for (DslLine& l : a.Lines) FormatDslLineTexts(l, kType);
  for (CrosstalkCurve* c : {&a.NextMaster, &a.NextSlave, &a.FextMaster, &a.FextSlave}) FormatCurveTexts(*c, 1);
  if (a.CrosstalkPresent == 1 && a.AveragesPresent == 1) {
    for (DslLevel* v : {&a.NextMasterAverage, &a.NextSlaveAverage, &a.FextMasterAverage, &a.FextSlaveAverage}) {
      PutValueText(v->Text, 1, v->Value);
    }
  }
}

void PrepareDsl2Result() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return;
  // make_unique value-initialises the area, so limit curves and averages that a step skips read as
  // 0.
  auto area = std::make_unique<Dsl2ResultArea>();
  Dsl2ResultArea& a = *area;
  UnpackDsl2Record(slot->Record, a);
  for (int line = 0; line < kDsl2Lines; ++line) {
    if (a.Lines[line].LinePresent == 1) ComputeDsl2LineCapacity(a, line);
  }
  if (a.CrosstalkPresent == 1) ComputeDsl2CrosstalkAverages(a);
  BuildDsl2LimitCurves(a);
  EvaluateDsl2Result(a);
  FormatDsl2Texts(a);
  // This replaces the area of an earlier decoding, so a pointer taken from ActiveDsl2Area before
  // must be fetched again.
  slot->TypeArea = std::move(area);
}

}  // namespace transfer
