// What the program screen and the runs of the automatic test program share
// beyond their public interface.
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// One-pair layout: capacitance, loop resistance, insulation floats, then the
// DMM range codes at +40.
inline constexpr std::size_t kDslDmmFloats = 2434;

// Where the mark of a repeated DISCRETE step stands: after "MEASURING".
std::int32_t RepeatMarkX();

}  // namespace firmware
