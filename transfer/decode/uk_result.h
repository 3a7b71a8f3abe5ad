// UK results (automatic type 12): one or two lines of a cable qualified
// between a master and a slave instrument at up to 25 frequencies of the
// system's own limit table, loss per km and over the cable length,
// impedance, return loss and balance at both ends, and once per line the
// noise level at both ends and the conductor resistance; NEXT and FEXT from
// Line 1 into Line 2 are shown without limits. The decoder unpacks the
// record, expands the limit rows onto the frequencies, judges every value
// and formats its text once. The qualification result (type 16) has a
// decoder that does nothing: its window hands it to the post-processing.
#pragma once

#include <cstdint>

#include "transfer/decode/frequency_axes.h"
#include "transfer/record/auto_result_slot.h"

namespace transfer {

inline constexpr int kUkPages = 3;  // Line 1, Line 2, crosstalk
inline constexpr int kUkLines = 2;
// The system codes that change what is shown and judged.
inline constexpr uint16_t kUkCodeNoNoiseCheck = 65422;  // also the one that shows the noise limit
inline constexpr uint16_t kUkCodeWithCoils = 65424;

// The lists of the limit table in the order of their limit-present flags.
enum UkLimitList { kUkTotalLossList, kUkLossList, kUkReturnLossList, kUkBalanceList, kUkImpMinList, kUkImpMaxList };

// A limit list: a value per frequency row, 200 and 210 (dB) or 20000 and
// 21000 (ohm) meaning none.
struct UkLimitRows {
  float Values[kUkFrequencies];
  char Texts[kUkFrequencies][6];
  uint32_t Present;  // 1 when at least one row carries a limit
};

// A curve over the 25 frequencies with the mark of each failing point (the
// impedance marks are reals 1.0 and 0.0) and its verdict.
template <typename Mark, int TextWidth>
struct UkCurve {
  float Values[kUkFrequencies];
  char Texts[kUkFrequencies][TextWidth];
  uint32_t Present;
  Mark Marks[kUkFrequencies];
  uint32_t Verdict;  // 1 = pass
};

// A value measured once per line.
template <int TextWidth>
struct UkSingleValue {
  float Value;
  char Text[TextWidth];
  uint32_t Present;
  uint32_t Verdict;
};

struct UkLine {
  uint32_t LinePresent;  // any of the loss, impedance, return loss, balance, measured resistance or noise
  UkCurve<uint8_t, 8> TotalLoss;  // dB over the cable length; present with UkLoss
  UkCurve<uint8_t, 8> UkLoss;     // dB/km
  UkCurve<float, 8> UkImpedanceMaster, UkImpedanceSlave;  // ohm; present together
  UkCurve<uint8_t, 8> UkReturnLossMaster, UkReturnLossSlave;  // dB
  UkCurve<uint8_t, 8> UkBalanceMaster, UkBalanceSlave;        // dB
  UkSingleValue<20> ConductorResistance;           // ohm, half the loop resistance
  UkSingleValue<20> ConductorResistanceCorrected;  // temperature-corrected; never judged
  UkSingleValue<7> UkNoiseMaster, UkNoiseSlave;    // dBm; present together
  uint32_t UkLineVerdict;
};

struct UkResultArea : AutoTypeArea {
  uint16_t UkSystemCode;
  uint16_t LineImpedance;
  char LineImpedanceText[6];
  uint16_t FilterIndex;
  char FilterText[10];
  uint16_t WireResistanceMax;  // ohm/km
  char WireResistanceMaxText[6];
  float LoadingCoilResistance;  // ohm
  char LoadingCoilResistanceText[6];
  float NoiseLevelMax;  // dB
  char NoiseLevelMaxText[6];
  float GroundTemperature;  // degree C
  char GroundTemperatureText[6];
  uint16_t LoadingCoilCount;
  char LoadingCoilCountText[6];  // room for any 16-bit count
  float CableLength;  // m
  float ConductorResistanceMax;  // ohm
  char ConductorResistanceMaxText[6];
  uint32_t ConductorResistanceMaxPresent;
  uint32_t NoiseCheckOn;

  float UkFreq[kUkFrequencies];  // kHz, 0.0 = row not used
  char UkFreqTexts[kUkFrequencies][9];
  UkLimitRows TotalLossMax;  // the record carries none: never present
  UkLimitRows UkLossMax;     // dB/km
  UkLimitRows UkImpedanceMin, UkImpedanceMax;  // ohm
  UkLimitRows UkReturnLossMin, UkBalanceMin;   // dB

  uint16_t FirstPoint;  // 0
  uint16_t PointCount;  // frequencies in use
  float UkFreqAxis[kUkFrequencies];
  char UkFreqAxisTexts[kUkFrequencies][9];
  uint32_t LimitFlags[kUkLimitFlags][kUkFrequencies];  // by UkLimitList, 1 = the row carries a limit
  uint32_t AnyLimit[kUkFrequencies];

  UkLine Lines[kUkLines];
  float TotalLossLimit[kUkFrequencies];  // never built
  float UkLossLimit[kUkFrequencies];
  float UkImpedanceMinCurve[kUkFrequencies];
  float UkImpedanceMaxCurve[kUkFrequencies];
  float UkReturnLossLimit[kUkFrequencies];
  float UkBalanceLimit[kUkFrequencies];

  uint32_t CrosstalkPresent;
  UkCurve<uint8_t, 7> UkNextMaster, UkNextSlave;  // dB; no limits
  UkCurve<uint8_t, 7> UkFextMaster, UkFextSlave;  // received at the master and the slave
  float CrosstalkLimit[kUkFrequencies];           // never built

  uint32_t Verdict;
  uint32_t Page;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return kUkPages; }
  bool PagePresent(int page) const override;
};

// The area of the active slot when it is a UK one, else null.
UkResultArea* ActiveUkArea();

// Decodes the active slot's record into a fresh area of the slot, judges it
// and formats its texts; the slot's page is left for the opener.
void PrepareUkResult();

// The steps, each on the area being decoded.
void UnpackUkRecord(const ResultRecord& record, UkResultArea& a);
void BuildUkLimitCurves(UkResultArea& a);
void EvaluateUkResult(UkResultArea& a);
void FormatUkTexts(UkResultArea& a);

// Called when the result holds crosstalk; there is nothing more to do.
void UkCrosstalkHook();
// The decoder of type 16: the dispatcher shows its window instead.
void PrepareUk40Result();

}  // namespace transfer
