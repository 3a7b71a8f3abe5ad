// The xDSL yearly adjustment: the list of adjustment steps, the guided
// screens that measure the front end against external equipment or itself,
// Check and Adjust mode, and SAVE AND EXIT.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

struct XdslAdjustmentStep {
  TextId text;  // 0 ends the list
  std::uint8_t (*function)();
};
// The ten steps, the last three shown only once unlocked.
extern const XdslAdjustmentStep kXdslAdjustmentSteps[];

// "xDSL YEARLY CALIBRATION" of the YEARLY CALIBRATION menu.
std::uint8_t RunXdslYearlyCalibration();

// The value the processor holds now for an image word.
std::int32_t ReadImageWordFromDsp(int word);
// Fills the indices of table from first to last that are not multiples of
// step on a straight line between the neighbouring multiples (the adjusted
// points), truncated.
void InterpolateImageTable(int first, int last, int step, int table);
std::uint8_t SaveXdslCalibration();

}  // namespace firmware
