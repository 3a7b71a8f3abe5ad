// The pages of a TOVA result: the result page with the TOVA value (or, for
// the granted access level, the engineering page with both models), the
// graph of the calculated and the measured curve with a tone cursor, and the
// value table of one curve.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

// isNew 1 for a fresh measurement, 0 for a stored record. Returns the key
// that ended the page: Start, Esc or the power key.
std::uint8_t ShowTovaResult(std::uint8_t isNew);
// Curves as 16-bit words, element i at tone i + 1.
void ShowTovaGraph(const std::int16_t* curve1, TextId label1, const std::int16_t* curve2, TextId label2);
void ShowCurveTable(TextId label, const std::int16_t* curve);

}  // namespace firmware
