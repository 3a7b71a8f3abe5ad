// A DSL two-pair record (automatic type 3) for tests: the one-pair base line
// of both lines (see dsl1_record.h) with the crosstalk added: no NEXT and
// FEXT minima, and 60 dB of NEXT and FEXT from Line 1 into Line 2 at both
// ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/dsl1_record.h"

namespace testing_records::dsl2 {

inline constexpr size_t kNextMin = 519, kFextMin = 543;
inline constexpr size_t kFextMaster = 2878, kFextSlave = 2988, kNextMaster = 3098, kNextSlave = 3208;

inline constexpr size_t CrosstalkAt(size_t curve, int point) { return curve + 2 * point; }

// Writes the base line into a zeroed record of size bytes; the one-pair
// offsets (dsl1::kLines, dsl1::CurveAt ...) hold for its lines.
RecordBuilder BaseLine(uint8_t* bytes, size_t size);

}  // namespace testing_records::dsl2
