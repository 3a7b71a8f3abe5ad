/*
 * Decodes the quick test's four crosstalk values, frequency and impedance from the active slot's
 * record into a new area, then formats them. The level and impedance converters also consult
 * CurrentRecord, so it must still be the record that the slot was filled from.
 */
#include "transfer/decode/quick_result.h"

#include <memory>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/decode/raw_values.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_slots.h"

namespace transfer {

bool PrepareQuickResult() {
  AutoResultSlot* slot = ActiveAuto();
  if (!slot) return false;
  const uint8_t* r = slot->Record.data();
  auto area = std::make_unique<QuickResultArea>();
  QuickResultArea& a = *area;
  a.FrequencyWord = common::ReadU16BE(r + quick::kFrequency);
  a.ScaleWord = common::ReadU16BE(r + quick::kScale);
  a.LineImpedance = LineImpedanceFromCode(r + quick::kImpedance);
  for (int v = 0; v < kQuickValues; ++v) {
    const uint8_t* word = r + quick::kCrosstalk[v];
    // Tested on the raw word, before scaling and a possible change of sign. A skipped value keeps
    // the zero presence flag from the area's value-initialisation.
    if (common::ReadS16BE(word) == NoValue) continue;
    a.ValuePresent[v] = 1;
    a.Values[v] = static_cast<float>(ReadLevelHundredths(word));
  }
  // A value at either end is enough to mark the pair present.
  a.NextPresent = a.ValuePresent[kNextMaster] | a.ValuePresent[kNextSlave];
  a.FextPresent = a.ValuePresent[kFextMaster] | a.ValuePresent[kFextSlave];
  FormatQuickTexts(a);
  slot->TypeArea = std::move(area);
  return true;
}

void FormatQuickTexts(QuickResultArea& a) {
  // The scale word picks the unit step: word 1500 shows " 1.50" when it is set and "150" when it
  // is 0.
  if (a.ScaleWord != 0) {
    common::FormatText(a.FrequencyText, sizeof a.FrequencyText, "%5.2f", a.FrequencyWord * 0.001);
  } else {
    common::FormatText(a.FrequencyText, sizeof a.FrequencyText, "%.0f", a.FrequencyWord * 0.1);
  }
  common::FormatText(a.ImpedanceText, sizeof a.ImpedanceText, "%u", a.LineImpedance);
  for (int v = 0; v < kQuickValues; ++v) {
    if (a.ValuePresent[v]) {
      common::FormatText(a.ValueTexts[v], sizeof a.ValueTexts[v], "%.1f", a.Values[v]);
    } else {
      a.ValueTexts[v][0] = '\0';
    }
  }
}

}  // namespace transfer
