// System-independent test-sequence results (automatic type 9, the free
// test): the two-instrument, two-pair measurement of the two-pair type
// without a system to qualify against. Per line the loss and, at the master
// and the slave, the noise, return loss, impedance and balance; the four
// crosstalk curves from line 1 into line 2; no limits, no verdict. The
// frequencies are kHz, except that a range word of 20 or less keeps the axis
// in Hz (the lower and upper test frequency are then scaled to kHz).
#pragma once

#include <cstdint>

#include "transfer/decode/band_limits.h"
#include "transfer/decode/curve_block.h"
#include "transfer/decode/dsl1_result.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kFreePoints = kBandAxisPoints;
inline constexpr int kFreeLines = 2;
inline constexpr int kFreePages = 5;
// Range words up to this keep the axis values in Hz.
inline constexpr uint16_t kFreeHertzRange = 20;

// The nine curves of one line, in the record's order.
struct FreeLine {
  CurveBlock<kFreePoints, 6> Loss;
  CurveBlock<kFreePoints, 7> NoiseMaster;
  CurveBlock<kFreePoints, 7> NoiseSlave;
  CurveBlock<kFreePoints, 6> ReturnLossMaster;
  CurveBlock<kFreePoints, 6> ReturnLossSlave;
  CurveBlock<kFreePoints, 6> ImpedanceMaster;
  CurveBlock<kFreePoints, 6> ImpedanceSlave;
  CurveBlock<kFreePoints, 6> BalanceMaster;
  CurveBlock<kFreePoints, 6> BalanceSlave;
};

using FreeCrosstalkCurve = CurveBlock<kFreePoints, 7>;

struct FreeResultArea : AutoTypeArea {
  float FreqMin;  // kHz
  char FreqMinText[6];
  float FreqMax;
  char FreqMaxText[6];
  uint16_t LineImpedance;  // ohms
  char LineImpedanceText[6];
  uint16_t FreeFirstPoint;  // the band on the axis, never past its end
  uint16_t FreePointCount;
  uint16_t FreeFreqRange;  // the record's range word
  float FreeFreq[kFreePoints];
  char FreeFreqTexts[kFreePoints][9];  // kHz
  uint32_t FreeLinePresent[kFreeLines];  // a line has at least one curve
  uint32_t FreeCrosstalkPresent;         // at least one crosstalk curve
  FreeLine Lines[kFreeLines];
  FreeCrosstalkCurve NextMaster;
  FreeCrosstalkCurve NextSlave;
  FreeCrosstalkCurve FextMaster;  // received at the master
  FreeCrosstalkCurve FextSlave;   // received at the slave
  uint32_t Page;
  // The test delivers no DC values: the blocks stay empty, their pages absent.
  DslDmmBlock FreeDmm[kFreeLines];
  uint32_t Verdict;  // the free test has none; never shown

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kFreePages; }
  // Pages 1 and 3 show the lines, 2 and 4 their DC values, 5 the crosstalk.
  bool PagePresent(int page) const override;
  AutoGraphExtras GraphExtras() const override { return {0, 0, nullptr, FreeFreqRange}; }
};

// The area of the active slot when it is a free-test one, else null.
FreeResultArea* ActiveFreeArea();

// Decodes the active slot's record into a fresh area of the slot and formats
// its texts. Opening the window follows.
void PrepareFreeResult();

// The steps, on the area of the slot being decoded.
void UnpackFreeRecord(const ResultRecord& record, FreeResultArea& a);
void FormatFreeTexts(FreeResultArea& a);

}  // namespace transfer
