// The ten prepared automatic-test results (ADSL layout) that the demo adds to
// its result memory at every power-on, so the stored-results screens and the
// PC programs have something to show.
#pragma once

#include <array>
#include <cstdint>

#include "firmware/core/record_layouts.h"

namespace firmware {

inline constexpr int kDemoResultCount = 10;
inline constexpr int kDemoLimitWords = 108;
inline constexpr std::size_t kDemoParamsSize = auto_params::kSystemParamsAdslSize;

struct DemoResultRecord {
  std::array<std::uint8_t, auto_entry::kSize> entry;   // AutoTestEntry image
  std::array<std::uint8_t, kDemoParamsSize> params;    // SystemParamBlock
  std::int8_t limitCode;                               // CableLimitBlock +4
  std::array<std::int16_t, kDemoLimitWords> limits;    // CableLimitBlock words from +5
  std::array<std::int16_t, auto_body::kAdslValueWords> curves;  // body words from +14
};

// The table, generated once: a cable model per tone for each record's length
// over the band plan of its system.
const std::array<DemoResultRecord, kDemoResultCount>& DemoResultTable();

// Stores each demonstration result into the first free automatic slot; a
// record finding no free slot is not stored.
void LoadDemoResults();

}  // namespace firmware
