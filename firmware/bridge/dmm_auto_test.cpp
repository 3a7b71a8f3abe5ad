#include "firmware/bridge/dmm_auto_test.h"

#include <algorithm>
#include <iterator>

#include "firmware/core/record_layouts.h"

namespace firmware {

DmmAutoTestValues DmmAutoTestResults{};

void InitDmmAutoTest() {
  DmmAutoTestValues& r = DmmAutoTestResults;
  std::fill(std::begin(r.capacitance), std::end(r.capacitance), kNoFloat);
  std::fill(std::begin(r.loopResistance), std::end(r.loopResistance), kNoFloat);
  std::fill(&r.insulation[0][0], &r.insulation[0][0] + 6, kNoFloat);
  std::fill(std::begin(r.rangeCodes), std::end(r.rangeCodes), static_cast<std::int8_t>(-1));
}

std::uint8_t DmmAutoTestMeasure(std::uint8_t) { return 0; }

void PackDmmRangeCodes(std::uint8_t*, std::uint8_t) {}

void ShowDmmAutoTestPage(std::uint8_t) {}

}  // namespace firmware
