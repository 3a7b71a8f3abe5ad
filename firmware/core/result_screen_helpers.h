// Two small helpers of the result screens: the notice shown while a result
// is stored and the one-line yes/no question.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

// Planes 0, 1 (above the status line) and 2 of the current layer set.
void ClearThreePlanes();
// Clears the three planes and shows "Saving result..." centred for 800 ms.
void ShowSavingResult();
// Asks text on text line row (drawn from x 8): true for Enter, false for Esc
// or the power key (left in CurrentKey); other keys are ignored. The line is
// cleared before and after.
bool ConfirmLine(std::uint8_t row, TextId text);

}  // namespace firmware
