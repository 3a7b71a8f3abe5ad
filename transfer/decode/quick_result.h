// Quick test results (automatic type 15): near-end and far-end crosstalk
// between two pairs at one frequency, each seen at the master and at the
// slave, with the line impedance. One page, no verdict.
#pragma once

#include <cstdint>

#include "transfer/record/auto_result_slot.h"

namespace transfer {

namespace quick {
inline constexpr size_t kFrequency = 310;
inline constexpr size_t kScale = 312;
inline constexpr size_t kImpedance = 314;
// Near-end master, near-end slave, far-end master, far-end slave.
inline constexpr size_t kCrosstalk[4] = {3098, 3208, 2878, 2988};
}  // namespace quick

enum QuickValue { kNextMaster, kNextSlave, kFextMaster, kFextSlave, kQuickValues };

struct QuickResultArea : AutoTypeArea {
  uint16_t FrequencyWord;
  char FrequencyText[12];  // kHz
  uint16_t ScaleWord;
  uint16_t LineImpedance;  // ohms
  char ImpedanceText[8];
  uint32_t NextPresent, FextPresent;
  float Values[kQuickValues];  // dB
  char ValueTexts[kQuickValues][10];  // empty when absent
  uint32_t ValuePresent[kQuickValues];
  uint32_t Verdict = 1, Page = 1;

  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 1; }
  bool PagePresent(int page) const override { return page == 1; }
};

// Decodes the active slot's record into its quick-test area.
bool PrepareQuickResult();
void FormatQuickTexts(QuickResultArea& area);

}  // namespace transfer
