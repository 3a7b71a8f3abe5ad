// ADSL results (automatic type 2): one or two lines, each measured from
// both ends: per tone (6 to 255) the loss and the noise at the remote and
// the central end, on a grid of 43 tones return loss, impedance and balance
// at both ends, with the system's parameters and a cable limit table. The
// decoder unpacks the lines that were measured, computes S/N, bit loading,
// capacity and wideband noise per line and direction, expands the limits
// onto the tones and the grid and judges every value against them.
#pragma once

#include <cstdint>

#include "transfer/decode/adsl2_result.h"
#include "transfer/decode/curve_block.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/decode/tone_system_params.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kAdslLines = 2;
inline constexpr int kAdslPages = 6;  // 1-3 line 1, 4-6 line 2: tones, grid, DC

// The DC block of a line has the shape of the ADSL2+ one; this type never
// fills it.
using AdslDcBlock = Adsl2DcBlock;

struct AdslResultArea : AutoTypeArea, ToneSystemParams {
  // Index t is tone t + 6.
  uint16_t ToneAxis[kAdslTones];
  char ToneAxisTexts[kAdslTones][4];
  float ToneKHz[kAdslTones];
  char ToneKHzTexts[kAdslTones][9];
  uint16_t GridAxis[kAdslGridPoints];
  char GridAxisTexts[kAdslGridPoints][4];
  float GridKHz[kAdslGridPoints];
  char GridKHzTexts[kAdslGridPoints][9];

  // Per line (index 0 is line 1).
  uint32_t LineHasTones[kAdslLines];  // pages 1 and 4
  uint32_t LineHasGrid[kAdslLines];   // pages 2 and 5

  CurveBlock<kAdslTones, 6> Loss[kAdslLines];
  uint8_t LossFailFlags[kAdslLines][kAdslTones];
  float LossLimit[kAdslTones];
  uint32_t LossVerdict[kAdslLines];
  CurveBlock<kAdslTones, 7> NoiseRemote[kAdslLines];
  CurveBlock<kAdslTones, 7> NoiseCentral[kAdslLines];
  CurveBlock<kAdslTones, 6> SnrDown[kAdslLines];
  CurveBlock<kAdslTones, 6> SnrUp[kAdslLines];
  CurveBlock<kAdslTones, 3> BitsDown[kAdslLines];
  CurveBlock<kAdslTones, 3> BitsUp[kAdslLines];

  CheckedCurveBlock<kAdslGridPoints, 6> ReturnLossCentral[kAdslLines];
  CheckedCurveBlock<kAdslGridPoints, 6> ReturnLossRemote[kAdslLines];
  float ReturnLossLimit[kAdslGridPoints];
  CheckedCurveBlock<kAdslGridPoints, 6> BalanceCentral[kAdslLines];
  CheckedCurveBlock<kAdslGridPoints, 6> BalanceRemote[kAdslLines];
  float BalanceLimit[kAdslGridPoints];
  CheckedCurveBlock<kAdslGridPoints, 6> ImpedanceCentral[kAdslLines];
  CheckedCurveBlock<kAdslGridPoints, 6> ImpedanceRemote[kAdslLines];
  float ImpedanceMinCurve[kAdslGridPoints];
  float ImpedanceMaxCurve[kAdslGridPoints];

  AdslDcBlock Dc[kAdslLines];  // pages 3 and 6

  uint32_t DsCapacity[kAdslLines];  // kbit/s
  char DsCapacityText[kAdslLines][8];
  uint32_t DsRateVerdict[kAdslLines];
  uint32_t UsCapacity[kAdslLines];
  char UsCapacityText[kAdslLines][8];
  uint32_t UsRateVerdict[kAdslLines];
  float DsWidebandNoise[kAdslLines];  // dBm over the tone range
  char DsWidebandNoiseText[kAdslLines][7];
  float UsWidebandNoise[kAdslLines];
  char UsWidebandNoiseText[kAdslLines][7];

  uint32_t LineVerdict[kAdslLines];
  uint32_t Verdict;
  uint32_t Page;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kAdslPages; }
  bool PagePresent(int page) const override;
};

// The line (0 or 1) of a page 1..6.
inline int AdslPageLine(uint32_t page) { return page >= 4 ? 1 : 0; }

// The area of the active slot when it is an ADSL one, else null.
AdslResultArea* ActiveAdslArea();

// Decodes the active slot's record into a fresh area of the slot, judges it
// and sets the slot's verdict, then formats its texts. Opening the window
// follows it. With the full tone range (the -f switch) both directions cover
// all 250 tones from index 0.
void PrepareAdslResult(bool fullToneRange);

// The steps, each on the area of the slot being decoded.
void UnpackAdslRecord(const ResultRecord& record, bool fullToneRange, AdslResultArea& a);
void ComputeAdslLineRates(AdslResultArea& a, int line);
void ComputeAdslDownstream(AdslResultArea& a, int line);
void ComputeAdslUpstream(AdslResultArea& a, int line);
void BuildAdslLimitCurves(AdslResultArea& a);
void EvaluateAdslLine(AdslResultArea& a, int line);

// The bits of one tone from its S/N (dB), the gap exponent (9.8 + margin -
// coding gain), the maximum bits and the tone's loss: downstream above 50,
// 51 and 52 dB two bits fewer each, upstream none above 50 dB.
uint32_t AdslToneBits(double snr, double gapDb, uint16_t maxBits, double loss, bool downstream);

}  // namespace transfer
