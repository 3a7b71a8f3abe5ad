// The curves the demo's far end answers the automatic-test steps with.
#pragma once

#include <cstdint>
#include <span>

namespace firmware {

// The words of step's table for part (part 1 falls back to part 0 where a
// step has a single table), as the processor delivers them: before the sign
// rule of the measurement set-up. Empty for a step without a table.
std::span<const std::int16_t> DemoStepCurves(std::uint8_t step, std::uint8_t part);

}  // namespace firmware
