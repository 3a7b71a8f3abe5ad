// Settings of the test sequence that the power-on repairs.
#pragma once

#include <cstdint>

namespace firmware {

// Band 0-7 (0.2-10 kHz ... 5 kHz) and impedance choice 0-4 (100, 120, 135,
// 150, 600 ohm) of the test sequence.
extern std::int32_t SequenceBand;
extern std::int32_t SequenceImpedance;

void InitTestSequence();

}  // namespace firmware
