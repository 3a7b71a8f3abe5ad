/*
 * Plays the bridge board: RunBridgeMeasurement shows the banner, lights the MEAS LED, polls for
 * the stop key, then has LoadBridgePreset run the steps in the table row of BridgeMeasurementCode.
 * Code, count and values are globals that outlive a measurement, so slots a preset does not set
 * still hold what earlier runs left there. The sign rule and the optional BridgeMeasurementAnswer
 * come last, in that order. InitBridgeSimulation puts these globals back to their starting values.
 */
#include "firmware/core/bridge_simulation.h"

#include <cmath>
#include <cstring>

#include "firmware/bridge/measuring_banner.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"

namespace firmware {

std::uint8_t BridgeMeasurementCode = 0;
std::uint8_t BridgeValueCount = 0;
float BridgeValues[kBridgeValueSlots];
float SimulatedDisturbingVoltage = 0.0f;
float SimulatedAbResistance = kOpenLine;
BridgeMeasurementFilter BridgeMeasurementAnswer = nullptr;

namespace {

using S = BridgePresetStep;

constexpr S Set(std::uint8_t index, float value) { return {index, S::kSet, value, 0, 0}; }
constexpr S Scale(std::uint8_t index, std::uint8_t a, float factor) { return {index, S::kScale, factor, a, 0}; }
constexpr S Ratio(std::uint8_t index, std::uint8_t a, std::uint8_t b) { return {index, S::kRatio, 0.0f, a, b}; }

constexpr BridgePreset kNone{0, 0, {}};
// The count of 3 takes in slots 0 and 1, which this preset does not set; they keep their earlier
// contents.
constexpr BridgePreset kLoopPreset{3, 1, {Set(2, 9.1667e8f)}};
constexpr BridgePreset kVoltagePreset{4, 2, {Set(2, 0.04023f), Set(3, 11.566f)}};
// Shared by codes 11 and 18: code 11 keeps the negative second value, while RunBridgeMeasurement
// turns it into 0.02315 for code 18.
constexpr BridgePreset kCurrentPreset{2, 2, {Set(0, 0.00010068f), Set(1, -0.02315f)}};
constexpr BridgePreset kInsulationPreset{2, 2, {Set(0, 5e9f), Set(1, 6e9f)}};

constexpr std::uint8_t kLedBits = 0x05;  // bits 0 and 2: the MEAS LED

// Codes whose readings are signed; every other reading is a magnitude.
bool KeepsSign(std::uint8_t code) { return code == 11 || code == 17 || code == 19; }

}  // namespace

// The row position is the measurement code, so rows cannot be reordered. Steps run left to right,
// and a Scale or Ratio must follow the Sets it reads. In row 4, slot 1 becomes 1256 x 0.5 = 628,
// then slot 4 becomes 114.56 / 628, about 0.182.
const BridgePreset BridgePresetTable[kBridgePresetCount] = {
    /* 0 */ {4, 4, {Set(0, 0.078f), Set(1, 0.11f), Set(2, 0.0f), Set(3, 0.094f)}},
    /* 1 */ {1, 1, {Set(0, 961.5f)}},
    /* 2 */ {6, 6, {Set(0, 3.436e7f), Set(1, 3.75e7f), Set(2, 9.36e6f), Set(3, 5e7f), Set(4, 1e8f), Set(5, 1e7f)}},
    /* 3 */ kLoopPreset,
    /* 4 */ {5, 5, {Set(0, 1256.0f), Scale(1, 0, 0.5f), Set(2, 114.56f), Set(3, 9.816e6f), Ratio(4, 2, 1)}},
    /* 5 */ {6, 6, {Set(0, 189.89f), Set(1, 978.65f), Set(2, 896.54f), Set(3, 470.5f), Set(4, 58944.6f), Ratio(5, 3, 2)}},
    /* 6 */ {3, 3, {Set(0, 4.482e-8f), Set(1, 1.826e9f), Set(2, 0.0021f)}},
    /* 7 */ {3, 3, {Set(0, 1.5f), Set(1, 1.5e-7f), Set(2, 5e-8f)}},
    /* 8 */ {5, 5, {Set(0, 0.5f), Set(1, 45689.4f), Set(2, 78549.2f), Set(3, 5e-8f), Set(4, 1.5e-7f)}},
    /* 9 */ {5, 5, {Set(0, 2010.0f), Set(1, 1713.0f), Set(2, 9860.0f), Set(3, 1.24e7f), Ratio(4, 1, 0)}},
    /* 10 */ kVoltagePreset,
    /* 11 */ kCurrentPreset,
    /* 12 */ kNone,
    /* 13 */ kNone,
    /* 14 */ kNone,
    /* 15 */ kNone,
    /* 16 */ kNone,
    /* 17 */ {2, 2, {Set(0, 961.5f), Set(1, -12.34f)}},
    /* 18 */ kCurrentPreset,
    /* 19 */ kVoltagePreset,
    /* 20 */ {1, 1, {Set(0, 1047.74f)}},
    /* 21 */ {3, 1, {Set(0, 2.92e9f)}},
    /* 22 */ {3, 1, {Set(1, 3e9f)}},
    /* 23 */ kNone,
    /* 24 */ kInsulationPreset,
    /* 25 */ kInsulationPreset,
    /* 26 */ kLoopPreset,
    /* 27 */ kLoopPreset,
    /* 28 */ {9, 9, {Set(0, 1.986e-8f), Set(1, 2.367e7f), Set(2, 0.0021f), Set(3, 4.79e-8f), Set(4, 4.401e8f),
                     Set(5, 0.0042f), Set(6, 4.812e-8f), Set(7, 3e7f), Set(8, 0.0039f)}},
    /* 29 */ {3, 3, {Set(0, 503.1f), Set(1, 505.2f), Set(2, 1.7f)}},
};

void InitBridgeSimulation() {
  SimulatedDisturbingVoltage = 0.0f;
  SimulatedAbResistance = kOpenLine;
  BridgeMeasurementAnswer = nullptr;
  BridgeMeasurementCode = 0;
  BridgeValueCount = 0;
  std::memset(BridgeValues, 0, sizeof BridgeValues);
}

void LoadBridgePreset() {
  // A code past the table leaves count and values as the previous measurement set them.
  if (BridgeMeasurementCode >= kBridgePresetCount) return;
  const BridgePreset& preset = BridgePresetTable[BridgeMeasurementCode];
  BridgeValueCount = preset.count;
  for (int i = 0; i < preset.stepCount; ++i) {
    const BridgePresetStep& step = preset.steps[i];
    float value = step.value;
    if (step.operation == BridgePresetStep::kScale) value = BridgeValues[step.a] * step.value;
    if (step.operation == BridgePresetStep::kRatio) value = BridgeValues[step.a] / BridgeValues[step.b];
    BridgeValues[step.index] = value;
  }
}

void MeasureLedOn() {
  LedPortImage |= kLedBits;
  WritePort(kLedPort, LedPortImage);
  SleepMs(10);
}

void MeasureLedOff() {
  // The mask 0xFA clears bits 0 and 2 and keeps the rest of the image; the cast is needed because
  // ~ yields an int.
  LedPortImage &= static_cast<std::uint8_t>(~kLedBits);
  WritePort(kLedPort, LedPortImage);
  SleepMs(10);
}

int RunBridgeMeasurement(std::uint8_t code) {
  constexpr int kPasses = 11;  // about 550 ms
  ShowMeasuringBanner(code, 1);
  CurrentKey = 0;
  // Set before the wait, so a stopped run leaves the new code beside the old count and values.
  BridgeMeasurementCode = code;
  MeasureLedOn();
  for (int pass = 0; pass < kPasses; ++pass) {
    if (KeyPending()) {
      // A key other than Start/Stop is consumed too and stays in CurrentKey while the wait goes
      // on.
      CurrentKey = GetKey();
      if (CurrentKey == kKeyStartStop) {
        MeasureLedOff();
        ShowMeasuringBanner(code, 0);
        return 3;
      }
    }
    SleepMs(50);
  }
  MeasureLedOff();
  LoadBridgePreset();
  if (!KeepsSign(code)) {
    // Covers all nine slots, not just those the preset set: after code 11, the -0.02315 left in
    // slot 1 turns positive when code 10 runs.
    for (float& value : BridgeValues) value = std::fabs(value);
  }
  ShowMeasuringBanner(code, 0);
  // The filter runs after the sign removal, so negative readings it writes survive for any code. A
  // stopped run has already returned 3 without calling it.
  return BridgeMeasurementAnswer ? BridgeMeasurementAnswer(code, 1) : 1;
}

bool AcceptRemoteStop() { return true; }
std::uint8_t QueryFarEndControl() { return 0; }
void SetBridgeSwitch(int) {}
float BridgeDisturbingVoltage() { return SimulatedDisturbingVoltage; }
float ReadAbResistance() { return SimulatedAbResistance; }

}  // namespace firmware
