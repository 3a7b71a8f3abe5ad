// The editors of the single-test settings, bound to soft keys of the test
// screens, and the small drawings that go with them. The frequency and level
// editors are non-blocking: each call handles the key in CurrentKey, and the
// caller routes keys to them until Enter or Esc stays in CurrentKey. All
// other editors run until Enter or Esc; Esc restores the value they opened
// with and clears CurrentKey.
#pragma once

#include <cstdint>

#include "firmware/core/entry_widgets.h"

namespace firmware {

// Returns the new SingleFrequency and sets VoiceBandMode.
std::int32_t EditFrequency(std::int32_t x, std::int32_t y, std::int32_t frequency);
// Returns the new transmit level (0.01 dBm).
std::int32_t EditTransmitLevel(std::int32_t x, std::int32_t y, std::int32_t level);
// Sets ImpedanceIndex from min..max; 0 when only 600 ohm was possible.
int SelectImpedance(std::int32_t x, std::int32_t y, std::int32_t min, std::int32_t max, bool hints);
void ToggleInputTermination(std::int32_t x, std::int32_t y);
void EditNoiseFilter(std::int32_t x, std::int32_t y);
void EditNoiseDuration(std::int32_t x, std::int32_t y);
void EditImpulseThreshold();
void EditTransmitRange(std::int32_t x, std::int32_t y, std::int32_t width);
void EditReceiveRange(std::int32_t x, std::int32_t y, std::int32_t width);
void EditSweepRange(std::int32_t x, std::int32_t y);

// "TERMINATED" or "HIGH IMPEDANCE" at (x, y).
void DrawTermination(std::int32_t x, std::int32_t y);
// L1 or L2 at (x, y); withOther adds an arrow and the other line.
void DrawLineLabel(std::int32_t x, std::int32_t y, bool withOther);
// A measuring time at the text position, in s below a minute, else in min.
void DrawDuration(std::int32_t seconds);
void DrawImpulseThreshold();
// The impedance the weighting filter is made for (NONE keeps it).
void ImpedanceForFilter();
// The ranges whose impedances follow the voice band.
bool RangeIsLow(std::int32_t range);
// A setting that is none of the list's values becomes its first.
void NormalizeChoice(std::int16_t* setting, const ChoiceItem* list);
// The text of the entry with that value (nothing when none has it).
void DrawChoiceText(std::int32_t value, const ChoiceItem* list);

}  // namespace firmware
