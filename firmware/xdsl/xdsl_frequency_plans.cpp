/*
 * Holds constant tables of measuring frequencies and hands out the one that fits the device. Each
 * row covers a run of indices in one band, and the band fixes the scale, impedance, processor
 * commands and image tables. Macros assemble the rows into plans that differ in their top
 * frequency, and Bandwidth picks among them at every call.
 */
#include "firmware/xdsl/xdsl_frequency_plans.h"

#include "firmware/core/device_identity.h"
#include "firmware/core/dsp_port.h"
#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

namespace {

using namespace xdsl_image;

// Index 20 is 2 kHz here and processor frequency 20, so the processor counts in steps of 0.1 kHz.
constexpr XdslFrequencyPlanRow Low(std::int32_t first, std::int32_t last, std::int32_t step, std::int32_t setup0,
                                   std::int32_t setup1, std::int32_t low = -100) {
  return {first, last, step, 1, 0.1f, 4, 600, kDspGeneratorLow, {kDspReceiveLevelLow, kDspTransmissionLow},
          {setup0, setup1}, kTxLow, kRxLow, low, 100};
}
constexpr XdslFrequencyPlanRow Mid(std::int32_t first, std::int32_t last, std::int32_t step, std::int32_t low = -100) {
  return {first, last, step, 10, 1.0f, 2, 135, kDspGeneratorMid, {kDspReceiveLevelMid, kDspTransmissionMid},
          {3, 38}, kTxMid, kRxMid, low, 100};
}
// Index 145 is 1450 kHz, sent as 14500.
constexpr XdslFrequencyPlanRow High(std::int32_t first, std::int32_t last, std::int32_t step) {
  return {first, last, step, 100, 10.0f, 2, 135, kDspGeneratorHigh, {kDspReceiveLevelHigh, kDspTransmissionHigh},
          {3, 35}, kTxHigh, kRxHigh, -100, 100};
}
// Its first of 0 stops a walk over the rows, so a real row must start at index 1 or above.
constexpr XdslFrequencyPlanRow kEnd{};

// The high band ends at the bandwidth: index 200, 210 or 220.
#define XDSL_ADJUSTMENT_PLAN(top)                                                                          \
  {Low(2, 3, 1, 25, 62),  Low(4, 10, 2, 25, 62), Low(20, 80, 20, 5, 40), Low(100, 200, 50, 5, 40),         \
   Mid(1, 2, 1),          Mid(4, 10, 2),         Mid(20, 80, 20),        Mid(100, 200, 50),                \
   High(30, 140, 10),     High(145, top, 5),     kEnd}
// The accepted difference reaches down to -10 dB from 0.2 to 2 kHz and to -2 dB in the mid band's
// 1 and 2 kHz row; the other rows keep -1 dB.
#define XDSL_RECORD_PLAN(top)                                                                              \
  {Low(2, 20, 1, 25, 62, -1000), Low(22, 30, 2, 25, 62), Low(40, 80, 20, 5, 40), Low(100, 200, 50, 5, 40), \
   Mid(1, 2, 1, -200),           Mid(4, 10, 2),          Mid(20, 80, 20),        Mid(100, 200, 50),        \
   High(30, 140, 10),            High(145, top, 5),      kEnd}
// Single-frequency rows still need a nonzero step, or the inner loop of PlanHasFrequency would
// never end.
#define XDSL_CHECK_PLAN(top) {Mid(1, 1, 1), High(75, 75, 1), High(150, 150, 1), High(top, top, 1), kEnd}

constexpr XdslFrequencyPlanRow kAdjust2000[] = XDSL_ADJUSTMENT_PLAN(200);
constexpr XdslFrequencyPlanRow kAdjust2100[] = XDSL_ADJUSTMENT_PLAN(210);
constexpr XdslFrequencyPlanRow kAdjust2200[] = XDSL_ADJUSTMENT_PLAN(220);
constexpr XdslFrequencyPlanRow kRecord2000[] = XDSL_RECORD_PLAN(200);
constexpr XdslFrequencyPlanRow kRecord2100[] = XDSL_RECORD_PLAN(210);
constexpr XdslFrequencyPlanRow kRecord2200[] = XDSL_RECORD_PLAN(220);
constexpr XdslFrequencyPlanRow kCheck2000[] = XDSL_CHECK_PLAN(200);
constexpr XdslFrequencyPlanRow kCheck2100[] = XDSL_CHECK_PLAN(210);
constexpr XdslFrequencyPlanRow kCheck2200[] = XDSL_CHECK_PLAN(220);

// Any bandwidth other than 2200 or 2100 gets the 2000 plan.
const XdslFrequencyPlanRow* ByBandwidth(const XdslFrequencyPlanRow* p2000, const XdslFrequencyPlanRow* p2100,
                                        const XdslFrequencyPlanRow* p2200) {
  if (Bandwidth == 2200) return p2200;
  if (Bandwidth == 2100) return p2100;
  return p2000;
}

}  // namespace

const XdslFrequencyPlanRow* XdslMeasurePlan(bool checkMode) {
  return checkMode ? ByBandwidth(kCheck2000, kCheck2100, kCheck2200)
                   : ByBandwidth(kAdjust2000, kAdjust2100, kAdjust2200);
}

const XdslFrequencyPlanRow* XdslRecordPlan(bool checkMode) {
  return checkMode ? ByBandwidth(kCheck2000, kCheck2100, kCheck2200)
                   : ByBandwidth(kRecord2000, kRecord2100, kRecord2200);
}

// Bands overlap: low index 100 and mid index 10 both give 100, so a match does not tell which band
// measures it.
bool PlanHasFrequency(const XdslFrequencyPlanRow* plan, std::int32_t frequency) {
  for (; plan->first != 0; ++plan)
    for (std::int32_t i = plan->first; i <= plan->last; i += plan->step)
      if (plan->multiplier * i == frequency) return true;
  return false;
}

}  // namespace firmware
