// ADSL2+ results (automatic type 11): one line measured from both ends, per
// tone the loss and the noise at the remote and the central end, on a
// coarser grid return loss, impedance and balance at both ends, with the
// system's parameters and a cable limit table. The decoder unpacks the
// record, builds the downstream transmit PSD, computes S/N, bit loading,
// capacity and wideband noise per direction, expands the limits onto the
// tones and the grid and judges every value against them.
#pragma once

#include <cstdint>

#include "transfer/decode/curve_block.h"
#include "transfer/decode/frequency_axes.h"
#include "transfer/decode/tone_system_params.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kAdsl2Pages = 3;

// The DC values of a line; this type has none, so the block stays empty.
struct Adsl2DcBlock {
  float Capacitance;
  char CapacitanceText[8];
  uint32_t CapacitancePresent;
  float LoopResistance;
  char LoopResistanceText[8];
  uint32_t LoopResistancePresent;
  float Insulation[3];  // a-b, b-e, a-e
  char InsulationTexts[3][8];
  uint32_t InsulationPresent[3];
  uint8_t LoopHigh;
  uint8_t InsulationLow[3];
  uint32_t LineHasDc;  // page 3
  uint32_t DcVerdict;
};

struct Adsl2ResultArea : AutoTypeArea, ToneSystemParams {
  uint8_t Adsl2SystemCode;
  int8_t TovaValue;  // dB
  char TovaValueText[5];
  uint8_t LineCode;
  int16_t MusLevel;  // dBm/Hz
  char MusLevelText[6];
  int16_t AdluTone;
  char AdluToneText[6];
  uint16_t BandWord;

  // Index k is tone k + 1.
  uint16_t ToneAxis[kAdsl2Tones];
  char ToneAxisTexts[kAdsl2Tones][4];
  float ToneKHz[kAdsl2Tones];
  char ToneKHzTexts[kAdsl2Tones][9];
  uint16_t GridAxis[kAdsl2GridPoints];
  char GridAxisTexts[kAdsl2GridPoints][4];
  float GridKHz[kAdsl2GridPoints];
  char GridKHzTexts[kAdsl2GridPoints][9];

  uint32_t LineHasTones;  // page 1
  uint32_t LineHasGrid;   // page 2

  CurveBlock<kAdsl2Tones, 6> Loss;
  uint8_t LossFailFlags[kAdsl2Tones];
  float LossLimit[kAdsl2Tones];
  uint32_t LossVerdict;
  CurveBlock<kAdsl2Tones, 7> NoiseRemote;  // dBm per tone, downstream
  CurveBlock<kAdsl2Tones, 7> NoiseCentral;  // upstream
  CurveBlock<kAdsl2Tones, 6> SnrDown;
  CurveBlock<kAdsl2Tones, 6> SnrUp;
  CurveBlock<kAdsl2Tones, 3> BitsDown;
  CurveBlock<kAdsl2Tones, 3> BitsUp;

  CheckedCurveBlock<kAdsl2GridPoints, 6> ReturnLossCentral;
  CheckedCurveBlock<kAdsl2GridPoints, 6> ReturnLossRemote;
  float ReturnLossLimit[kAdsl2GridPoints];
  CheckedCurveBlock<kAdsl2GridPoints, 6> BalanceCentral;
  CheckedCurveBlock<kAdsl2GridPoints, 6> BalanceRemote;
  float BalanceLimit[kAdsl2GridPoints];
  CheckedCurveBlock<kAdsl2GridPoints, 6> ImpedanceCentral;
  CheckedCurveBlock<kAdsl2GridPoints, 6> ImpedanceRemote;
  float ImpedanceMinCurve[kAdsl2GridPoints];
  float ImpedanceMaxCurve[kAdsl2GridPoints];

  Adsl2DcBlock Dc;

  uint32_t DsCapacity;  // kbit/s
  char DsCapacityText[8];
  uint32_t DsRateVerdict;
  uint32_t UsCapacity;
  char UsCapacityText[8];
  uint32_t UsRateVerdict;
  float DsWidebandNoise;  // dBm over the tone range
  char DsWidebandNoiseText[7];
  float UsWidebandNoise;
  char UsWidebandNoiseText[7];

  float DsTxPsd[kAdsl2Tones];  // dBm/Hz, index k is tone k + 1
  char DsTxPsdTexts[kAdsl2Tones][6];

  uint32_t LineVerdict;
  uint32_t Verdict;
  uint32_t Page;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kAdsl2Pages; }
  bool PagePresent(int page) const override;
};

// The area of the active slot when it is an ADSL2+ one, else null.
Adsl2ResultArea* ActiveAdsl2Area();

// Decodes the active slot's record into a fresh area of the slot, judges it
// and sets the slot's verdict, then formats its texts. Opening the window
// follows it. With the full tone range (the -f switch) both directions cover
// all 512 tones from index 0.
void PrepareAdsl2Result(bool fullToneRange);

// The steps, each on the area of the slot being decoded.
void UnpackAdsl2Record(const ResultRecord& record, bool fullToneRange, Adsl2ResultArea& a);
void BuildDsTxPsd(Adsl2ResultArea& a);
void ComputeAdsl2Rates(Adsl2ResultArea& a);
void BuildAdsl2LimitCurves(Adsl2ResultArea& a);
void EvaluateAdsl2Result(Adsl2ResultArea& a);

// The transmit PSD model of one decode; DsTxPsdLevel is valid after
// SetDsTxPsdModel and FindMusTone of the same area.
struct DsTxPsdModel {
  double TovaValue;  // L
  double TovaGain;   // G; minus infinity when 1 + L / 6.65 is not positive
  double MusThreshold;  // E, dBm per tone
  int RampEndTone;      // T0
  int StartTone;
};
DsTxPsdModel SetDsTxPsdModel(const Adsl2ResultArea& a);
void FindMusTone(const Adsl2ResultArea& a, DsTxPsdModel& model);
// The transmit level of tone t in dBm per tone.
double DsTxPsdLevel(const DsTxPsdModel& model, int tone);

// 0 without a Tova value; 1 for software versions below 5.45 in
// CurrentRecord, 2 from 5.45 on.
int Adsl2VersionLevel();

}  // namespace transfer
