// A free-test record (automatic type 9) for tests: the offsets of its line
// impedance and range word (the frequencies and curves lie at the one-pair
// offsets, dsl1::kFreqMin, dsl1::CurveAt ...; the crosstalk at the two-pair
// ones, dsl2::kNextMaster ...), and a base line with both lines and the
// crosstalk measured over 20..200 kHz of a range word of 1000 (a 20 kHz
// axis): 10 dB of loss, -100 dBm of noise, 20 dB of return loss, 100 ohm
// of impedance and 50 dB of balance at both ends, 60 dB of NEXT and FEXT,
// a 100 ohm line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/dsl2_record.h"

namespace testing_records::free_test {

inline constexpr size_t kLineImpedanceCode = 322, kRangeWord = dsl1::kBandWord;

// Writes the base line into a zeroed record of size bytes.
RecordBuilder BaseLine(uint8_t* bytes, size_t size);

}  // namespace testing_records::free_test
