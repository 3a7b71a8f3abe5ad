// Yearly calibration results (automatic type 10): the mode, identification,
// absolute levels, gain differences and the frequency response of the
// instrument's transmitter and receiver, as the calibration stored them.
// The result has one page, no verdict and no parameter views.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/record/auto_result_slot.h"
#include "transfer/record/instrument_text.h"

namespace transfer {

inline constexpr int kCalTxGains = 4;
inline constexpr int kCalRxGains = 10;
inline constexpr int kCalFrequencyRows = 80;
inline constexpr int kCalValueTextSize = 10;

// The calibration block: record offset and the places of its fields.
namespace cal {
inline constexpr size_t kBlock = 898;
inline constexpr size_t kBlockSize = 4080;
inline constexpr size_t kMode = 0;
inline constexpr size_t kType = 2;
inline constexpr size_t kTypeSize = 16;
inline constexpr size_t kNumber = 18;
inline constexpr size_t kDateTime = 20;
inline constexpr size_t kReference = 24;
inline constexpr size_t kTxLevel = 26;
inline constexpr size_t kRxLevel = 28;
inline constexpr size_t kTxGains = 30;
inline constexpr size_t kRxGains = 38;
inline constexpr size_t kFrequencies = 58;
inline constexpr size_t kImpedances = 218;
inline constexpr size_t kTxDifferences = 378;
inline constexpr size_t kRxDifferences = 538;
}  // namespace cal

enum class CalMode : uint16_t { Adjust = 0, Check = 1 };

struct CalResultArea : AutoTypeArea {
  uint16_t CalMode;  // 0 adjust, 1 check
  char CalType[cal::kTypeSize + 1];
  int16_t CalNumber;
  char CalNumberText[8];
  uint32_t CalDateTime;  // seconds since 2000-01-01
  char DateText[kDateTextSize];
  char TimeText[kTimeTextSize];
  uint16_t ReferenceFlag;
  int16_t TxLevel, RxLevel;  // hundredths of a dB
  char TxLevelText[kCalValueTextSize], RxLevelText[kCalValueTextSize];
  int16_t TxGains[kCalTxGains];
  char TxGainTexts[kCalTxGains][kCalValueTextSize];
  int16_t RxGains[kCalRxGains];
  char RxGainTexts[kCalRxGains][kCalValueTextSize];
  int16_t Frequencies[kCalFrequencyRows];  // tenths of a kHz
  char FrequencyTexts[kCalFrequencyRows][kCalValueTextSize];
  uint16_t Impedances[kCalFrequencyRows];  // ohms
  char ImpedanceTexts[kCalFrequencyRows][kCalValueTextSize];
  int16_t TxDifferences[kCalFrequencyRows];
  char TxDifferenceTexts[kCalFrequencyRows][kCalValueTextSize];
  int16_t RxDifferences[kCalFrequencyRows];
  char RxDifferenceTexts[kCalFrequencyRows][kCalValueTextSize];
  int16_t TxGainCount, RxGainCount, FrequencyRowCount, ListRowCount;
  uint32_t Verdict = 1, Page = 1;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 1; }
  bool PagePresent(int page) const override { return page == 1; }
};

// Decodes the active slot's calibration block into its area. False for a
// mode other than adjust or check: the record cannot be shown.
bool PrepareCalResult();
void FormatCalTexts(CalResultArea& area);

// One row of the calibration list: the item and its transmit and receive
// texts, in the current language.
struct CalListRow {
  std::string Caption, Tx, Rx;
};
// The rows in list order: the absolute levels, the gains, the frequency
// response and, in adjust mode only, the calibration's identification.
std::vector<CalListRow> CalResultRows(const CalResultArea& area);

}  // namespace transfer
