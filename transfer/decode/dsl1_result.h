// DSL one-pair (automatic type 1) and voice-band (type 8) results: a master
// and a slave instrument at the two ends of up to two lines measure, on a
// 55-point frequency grid, the loss and at both ends the noise, return loss,
// impedance and balance. The decoder unpacks the record, computes per line
// the wideband noises, the received signal level, S/N and the capacity in
// both directions, expands the cable limit table onto the grid and judges
// every value against it. The system block, the line block and the steps on
// them are shared with the two-pair type, which has more lines of the same
// shape.
#pragma once

#include <algorithm>
#include <cstdint>

#include "transfer/decode/band_limits.h"
#include "transfer/decode/curve_block.h"
#include "transfer/decode/raw_values.h"
#include "transfer/decode/record_blocks.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kDslPoints = kBandAxisPoints;
inline constexpr int kDsl1Lines = 2;
inline constexpr int kDsl1Pages = 4;

// The nine curves of line 0 or 1 as the one-pair, two-pair and free-test
// records hold them: the loss at 898 + 110 L, the others at their line-1
// offset + 220 L. Each curve is read when its own first word is not NoValue.
template <typename Line>
void ReadLineCurves(const ResultRecord& r, int line, Line& l) {
  const size_t shift = 220 * static_cast<size_t>(line);
  ReadRecordBlock(r, 898 + 110 * static_cast<size_t>(line), ReadLossHundredths, l.Loss);
  ReadRecordBlock(r, 1118 + shift, ReadHundredths, l.NoiseMaster);
  ReadRecordBlock(r, 1228 + shift, ReadHundredths, l.NoiseSlave);
  ReadRecordBlock(r, 1558 + shift, ReadLossHundredths, l.ReturnLossMaster);
  ReadRecordBlock(r, 1668 + shift, ReadLossHundredths, l.ReturnLossSlave);
  ReadRecordBlock(r, 1998 + shift, ReadTenths, l.ImpedanceMaster);
  ReadRecordBlock(r, 2108 + shift, ReadTenths, l.ImpedanceSlave);
  ReadRecordBlock(r, 2438 + shift, ReadLossHundredths, l.BalanceMaster);
  ReadRecordBlock(r, 2548 + shift, ReadLossHundredths, l.BalanceSlave);
}
template <typename Line>
uint32_t AnyLineCurvePresent(const Line& l) {
  return l.Loss.Present | l.NoiseMaster.Present | l.NoiseSlave.Present | l.ReturnLossMaster.Present |
         l.ReturnLossSlave.Present | l.ImpedanceMaster.Present | l.ImpedanceSlave.Present |
         l.BalanceMaster.Present | l.BalanceSlave.Present;
}

// The system under test, its cable limit table and the grid, common to the
// lines of a result. Frequencies are kHz for DSL and Hz for voice.
struct DslSystem {
  float FreqMin;
  char FreqMinText[6];
  float FreqMax;
  char FreqMaxText[6];
  float SystemLevel;  // dBm
  char SystemLevelText[6];
  float BitRate;  // kbit/s required; whole for DSL
  char BitRateText[6];
  float NoiseMargin;
  char NoiseMarginText[6];
  float CodingGain;
  char CodingGainText[6];
  uint16_t LineImpedance;
  char LineImpedanceText[6];
  uint16_t FilterIndex;
  char FilterText[10];
  float AddedNoise;      // dBm; 0 or -20000 = none (voice: 0)
  int8_t MaxBitsPerHz;   // 0 = 6 (voice: 0)
  uint8_t LineCode;

  float LimitFreq[kLimitRows];  // the rows' upper boundaries, 0 ends the table
  char LimitFreqTexts[kLimitRows][9];
  LimitColumn LossMax;
  LimitColumn ReturnLossMin;
  LimitColumn BalanceMin;
  LimitColumn ImpedanceMin;
  LimitColumn ImpedanceMax;
  // The DC limits; these types have none.
  float LoopResistanceMax;
  char LoopResistanceMaxText[6];
  uint32_t LoopResistanceMaxPresent;
  float InsulationMin;
  char InsulationMinText[6];
  uint32_t InsulationMinPresent;

  uint16_t BandStart;  // first band point on the grid
  uint16_t BandCount;  // never past the grid's end
  uint16_t BandWord;
  float FreqAxis[kDslPoints];
  char FreqAxisTexts[kDslPoints][9];  // kHz for both types

  float LossLimit[kDslPoints];
  float ReturnLossLimit[kDslPoints];
  float BalanceLimit[kDslPoints];
  float ImpedanceMinCurve[kDslPoints];
  float ImpedanceMaxCurve[kDslPoints];
};

// The DC values of a line as the DMM page shows them; no decoder of these
// types fills them, so the page stays absent.
struct DslDmmBlock {
  char CapacitanceText[8];
  char CapacitanceUnit[6];
  char InsulationTexts[3][8];  // a-b, b-e, a-e
  char InsulationUnits[3][6];
  char InsulationSideTexts[3][4];
  uint8_t InsulationLow[3];
  char LoopText[8];
  char LoopUnit[6];
  uint8_t LoopHigh;
  uint32_t LineHasDc;
  uint32_t DcVerdict;
};

struct DslLevel {
  float Value;
  char Text[8];
};

struct DslCapacity {
  float Kbps;  // whole for DSL
  char Text[8];
  uint32_t Verdict;
};

// One line measured from both ends. Master-end values belong to the
// direction slave to master (the master receives).
struct DslLine {
  uint32_t LinePresent;  // at least one of the nine curves
  CheckedCurveBlock<kDslPoints, 6> Loss;
  CurveBlock<kDslPoints, 7> NoiseMaster;
  CurveBlock<kDslPoints, 7> NoiseSlave;
  CheckedCurveBlock<kDslPoints, 6> ReturnLossMaster;
  CheckedCurveBlock<kDslPoints, 6> ReturnLossSlave;
  CheckedCurveBlock<kDslPoints, 6> ImpedanceMaster;
  CheckedCurveBlock<kDslPoints, 6> ImpedanceSlave;
  CheckedCurveBlock<kDslPoints, 6> BalanceMaster;
  CheckedCurveBlock<kDslPoints, 6> BalanceSlave;
  DslDmmBlock Dmm;
  // A band without a grid point has no powers: their texts stay empty and
  // the capacities 0.
  uint32_t PowersPresent;
  DslLevel WidebandNoiseMaster;
  DslLevel WidebandNoiseSlave;
  DslLevel SignalLevelMaster;
  DslLevel SignalLevelSlave;
  DslLevel SnrMaster;
  DslLevel SnrSlave;
  DslCapacity CapacitySlaveToMaster;
  DslCapacity CapacityMasterToSlave;
  uint32_t LineVerdict;
};

struct Dsl1ResultArea : AutoTypeArea {
  AutoTestType Type;  // Dsl1 or Voice
  ResultFamily Family;
  DslSystem System;
  DslLine Lines[kDsl1Lines];
  uint32_t Verdict;
  uint32_t Page;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kDsl1Pages; }
  // Pages 1 and 3 show the lines, 2 and 4 their DMM values.
  bool PagePresent(int page) const override;
};

// The area of the active slot when it is a one-pair or voice one, else null.
Dsl1ResultArea* ActiveDsl1Area();

// Decode the active slot's record into a fresh area of the slot, judge it,
// set the slot's verdict and format the texts. Opening the window follows.
void PrepareDsl1Result();
void PrepareVoiceResult();

// The steps, on the area of the slot being decoded.
void UnpackDsl1Record(const ResultRecord& record, AutoTestType type, Dsl1ResultArea& a);
void ComputeDsl1LineCapacity(Dsl1ResultArea& a, int line);
void ComputeVoiceLineCapacity(Dsl1ResultArea& a, int line);
void BuildDsl1LimitCurves(Dsl1ResultArea& a);
void EvaluateDsl1Result(Dsl1ResultArea& a);
void FormatDsl1Texts(Dsl1ResultArea& a);

// What the two-pair type shares: the system block from the record (words
// 310 to 350, the limit table at 351 and the band at 896), the curves of
// the lines the lines byte names, the band points of the sums, the powers
// and capacities of a line, the limit curves over the lines given (a loss
// row without a limit stands for lossSubstitute), the judging of a line and
// of a curve's band points, and the texts of a line.
void ReadDslSystem(const ResultRecord& record, AutoTestType type, DslSystem& system);
void ReadDslLines(const ResultRecord& record, DslLine (&lines)[kDsl1Lines]);
// The grid points of the band's sums: ComputeBandLimits clipped to the grid.
int DslBandPoints(const DslSystem& system, AutoTestType type, ResultFamily family);
void ComputeDslLineCapacity(const DslSystem& system, AutoTestType type, ResultFamily family, DslLine& line);
void BuildDslLimitCurves(DslSystem& system, const DslLine* lines, int count, float lossSubstitute);
void EvaluateDslLine(const DslSystem& system, AutoTestType type, DslLine& line);
// Judges the band points of a present curve against a lower and an upper
// limit curve, each only when its column is present: a point fails strictly
// outside; the other band points keep mark 0.
template <int W>
void CheckDslBand(const DslSystem& s, CheckedCurveBlock<kDslPoints, W>& block, const float* lower, bool lowerOn,
                  const float* upper, bool upperOn) {
  block.Verdict = 1;
  if (block.Present != 1) return;
  const int end = std::min(s.BandStart + s.BandCount, kDslPoints);
  for (int k = s.BandStart; k < end; ++k) {
    const float v = block.Values[k];
    const bool fails = (lowerOn && v < lower[k]) || (upperOn && v > upper[k]);
    block.FailFlags[k] = fails ? 1 : 0;
    if (fails) block.Verdict = 0;
  }
}
void FormatDslSystemTexts(DslSystem& system, AutoTestType type);
void FormatDslLineTexts(DslLine& line, AutoTestType type);

}  // namespace transfer
