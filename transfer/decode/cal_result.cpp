/*
 * Decodes the big-endian calibration block of the active automatic result and lists it as rows of
 * caption, transmit and receive text. PrepareCalResult reads the numbers, counts the present
 * entries, has FormatCalTexts write the value texts and then hands the finished area to the slot.
 * CalResultRows works from that area alone, so it needs both the counts and the texts in place.
 * Captions are looked up in the current language at each call, so a language change needs the rows
 * built again.
 */
#include "transfer/decode/cal_result.h"

#include <algorithm>
#include <memory>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "transfer/decode/raw_values.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

namespace transfer {

namespace {

using common::GetLangText;
using common::MultiLangText;

const MultiLangText kAbsoluteLevel{"Absolute level"};
// The trailing blank here and in the next caption is the separator; the row formats put none after
// them.
const MultiLangText kGain{"Gain "};
const MultiLangText kFreqResp{"Freq. resp. "};
const MultiLangText kCalType{"Cal. type"};
const MultiLangText kReference{"Reference"};
const MultiLangText kNormal{"Normal"};
const MultiLangText kCalNumber{"Cal. number"};
const MultiLangText kCalDateTime{"Cal. date, time"};
const MultiLangText kKhz{"kHz"};
const MultiLangText kDb{"dB"};

// Hundredths of a dB as "%.2f", or one blank for an absent value.
void FormatHundredths(int16_t value, char (&text)[kCalValueTextSize]) {
  // Tested before scaling, since the absent marker would otherwise print as a number. A stored
  // -150 gives "-1.50".
  if (value == NoValue) {
    common::CopyText(text, " ");
  } else {
    common::FormatText(text, sizeof text, "%.2f", value * 0.01);
  }
}

}  // namespace

bool PrepareCalResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return false;
  const uint8_t* b = slot->Record.data() + cal::kBlock;
  const uint16_t mode = common::ReadU16BE(b + cal::kMode);
  // Refused before anything is allocated, so a failed call leaves the slot's area as it was.
  if (mode != 0 && mode != 1) return false;
  // make_unique value-initialises the area, so the entry counts incremented below start at zero.
  auto area = std::make_unique<CalResultArea>();
  CalResultArea& a = *area;
  a.CalMode = mode;
  common::ReadFixedText(b + cal::kType, cal::kTypeSize, a.CalType, sizeof a.CalType);
  a.CalNumber = common::ReadS16BE(b + cal::kNumber);
  a.CalDateTime = common::ReadU32BE(b + cal::kDateTime);
  a.ReferenceFlag = common::ReadU16BE(b + cal::kReference);
  a.TxLevel = common::ReadS16BE(b + cal::kTxLevel);
  a.RxLevel = common::ReadS16BE(b + cal::kRxLevel);
  for (int i = 0; i < kCalTxGains; ++i) {
    a.TxGains[i] = common::ReadS16BE(b + cal::kTxGains + 2 * i);
    // Counts present entries but does not record which they are; the rows show the first so many,
    // which relies on present entries coming before absent ones.
    if (a.TxGains[i] != NoValue) ++a.TxGainCount;
  }
  for (int i = 0; i < kCalRxGains; ++i) {
    a.RxGains[i] = common::ReadS16BE(b + cal::kRxGains + 2 * i);
    if (a.RxGains[i] != NoValue) ++a.RxGainCount;
  }
  for (int i = 0; i < kCalFrequencyRows; ++i) {
    a.Frequencies[i] = common::ReadS16BE(b + cal::kFrequencies + 2 * i);
    if (a.Frequencies[i] != NoValue) ++a.FrequencyRowCount;
    a.Impedances[i] = LineImpedanceFromCode(b + cal::kImpedances + 2 * i);
    a.TxDifferences[i] = common::ReadS16BE(b + cal::kTxDifferences + 2 * i);
    a.RxDifferences[i] = common::ReadS16BE(b + cal::kRxDifferences + 2 * i);
  }
  const int16_t gains = a.TxGainCount > a.RxGainCount ? a.TxGainCount : a.RxGainCount;
  // The one added is the absolute level row: 4 transmit gains, 10 receive gains and 80 frequencies
  // give 10 + 80 + 1 = 91.
  a.ListRowCount = static_cast<int16_t>(gains + a.FrequencyRowCount + 1);
  FormatCalTexts(a);
  slot->TypeArea = std::move(area);
  return true;
}

void FormatCalTexts(CalResultArea& a) {
  // The longest value, "-32768", fits the 8 bytes with its terminator.
  common::FormatText(a.CalNumberText, sizeof a.CalNumberText, "%d", a.CalNumber);
  FormatInstrumentDateTime(a.CalDateTime, a.DateText, a.TimeText);
  common::FormatText(a.TxLevelText, sizeof a.TxLevelText, "%.2f", a.TxLevel * 0.01);
  common::FormatText(a.RxLevelText, sizeof a.RxLevelText, "%.2f", a.RxLevel * 0.01);
  for (int i = 0; i < kCalTxGains; ++i) FormatHundredths(a.TxGains[i], a.TxGainTexts[i]);
  for (int i = 0; i < kCalRxGains; ++i) FormatHundredths(a.RxGains[i], a.RxGainTexts[i]);
  for (int i = 0; i < kCalFrequencyRows; ++i) {
    // Tenths of a kHz to kHz without trailing zeros: 10200 gives "1020" and 3 gives " 0.3".
    common::FormatText(a.FrequencyTexts[i], sizeof a.FrequencyTexts[i], "%4g", a.Frequencies[i] * 0.1);
    common::FormatText(a.ImpedanceTexts[i], sizeof a.ImpedanceTexts[i], "%d", a.Impedances[i]);
    FormatHundredths(a.TxDifferences[i], a.TxDifferenceTexts[i]);
    FormatHundredths(a.RxDifferences[i], a.RxDifferenceTexts[i]);
  }
}

std::vector<CalListRow> CalResultRows(const CalResultArea& a) {
  std::vector<CalListRow> rows;
  rows.push_back({GetLangText(kAbsoluteLevel), a.TxLevelText, a.RxLevelText});
  char caption[64];
  const int txCount = std::clamp<int>(a.TxGainCount, 0, kCalTxGains);
  const int rxCount = std::clamp<int>(a.RxGainCount, 0, kCalRxGains);
  // Runs to the longer of the two gain lists. The transmit texts end sooner, so they are read only
  // below txCount; the index stays below kCalRxGains, which keeps the receive side in range.
  for (int i = 0; i < rxCount || i < txCount; ++i) {
    // The gain steps by 6 dB a row: index 0 is captioned 6 dB and index 9 is captioned 60 dB.
    common::FormatText(caption, sizeof caption, "%s%2d %s", GetLangText(kGain), 6 * (i + 1), GetLangText(kDb));
    rows.push_back({caption, i < txCount ? a.TxGainTexts[i] : " ", a.RxGainTexts[i]});
  }
  const int frequencyRows = std::clamp<int>(a.FrequencyRowCount, 0, kCalFrequencyRows);
  for (int i = 0; i < frequencyRows; ++i) {
    common::FormatText(caption, sizeof caption, "%s%s %s (%s)", GetLangText(kFreqResp), a.FrequencyTexts[i],
                       GetLangText(kKhz), a.ImpedanceTexts[i]);
    rows.push_back({caption, a.TxDifferenceTexts[i], a.RxDifferenceTexts[i]});
  }
  if (a.CalMode == static_cast<uint16_t>(CalMode::Adjust)) {
    rows.push_back({GetLangText(kCalType), a.CalType, GetLangText(a.ReferenceFlag != 0 ? kReference : kNormal)});
    rows.push_back({GetLangText(kCalNumber), a.CalNumberText, " "});
    rows.push_back({GetLangText(kCalDateTime), a.DateText, a.TimeText});
  }
  return rows;
}

}  // namespace transfer
