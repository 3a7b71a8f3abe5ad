// The user-defined systems: the parameter sets kept in the 36 slots of the
// parameter memory, listed per set type, chosen by the user and run as an
// automatic test of the user-system mode.
#pragma once

#include <cstdint>

namespace firmware {

// The slot of the ordinal-th set (from 0) of the type, or with type 0 the
// first free slot; -1 when none. Leaves the last slot read in ParamSetImage.
int FindParamSetSlot(std::uint8_t type, std::int8_t ordinal);
// Clears planes 0 and 1 and draws the group's (1-4) title and ruled box.
void DrawUserSystemListFrame(std::int32_t x, std::int32_t y, int group);
// The chosen ordinal of group 1-4 (0-based), or 255 when the user left; the
// ParamSetImage is as it was before.
std::uint8_t ChooseUserSystem(int group, int start);

inline constexpr std::uint8_t kNoUserSystem = 255;

}  // namespace firmware
