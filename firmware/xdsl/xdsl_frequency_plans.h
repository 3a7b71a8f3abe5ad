// The frequency plans of the xDSL adjustment: which frequencies of the three
// bands a Tx or Rx frequency-response step measures, with the set-up of each
// row, and the plan of the calibration record.
#pragma once

#include <cstdint>

namespace firmware {

struct XdslFrequencyPlanRow {
  std::int32_t first;       // 0 ends a plan
  std::int32_t last;
  std::int32_t step;
  std::int32_t multiplier;  // processor frequency = multiplier x index
  float khzPerIndex;
  std::int32_t impedanceCode;  // 4: 600 ohm, 2: 135 ohm
  std::int32_t ohms;
  std::int32_t generator;
  std::int32_t levelCommands[2];
  std::int32_t setup[2];
  std::int32_t txTable;     // first image word of the row's band
  std::int32_t rxTable;
  std::int32_t low;         // accepted difference, hundredths of a dB
  std::int32_t high;
};

// The plan the steps measure: the adjustment plan of the device's bandwidth,
// or the four frequencies of Check mode.
const XdslFrequencyPlanRow* XdslMeasurePlan(bool checkMode);
// The plan of the record (the adjustment plan with a finer low band in
// Adjust mode, the Check plan in Check mode).
const XdslFrequencyPlanRow* XdslRecordPlan(bool checkMode);
// Whether the plan measures the processor frequency.
bool PlanHasFrequency(const XdslFrequencyPlanRow* plan, std::int32_t frequency);

}  // namespace firmware
