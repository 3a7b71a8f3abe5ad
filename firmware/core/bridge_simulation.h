// The demo's stand-in for the bridge board: a measurement waits about half a
// second and then loads the example values of its measurement code.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kBridgeValueSlots = 9;

// Code of the running simulated measurement (0-29).
extern std::uint8_t BridgeMeasurementCode;
extern std::uint8_t BridgeValueCount;
// The last measurement's values; a preset changes only the values it lists.
extern float BridgeValues[kBridgeValueSlots];

void InitBridgeSimulation();

// 1 done (values in BridgeValues), 3 stopped with the Start/Stop key.
int RunBridgeMeasurement(std::uint8_t code);
// The preset of the current BridgeMeasurementCode.
void LoadBridgePreset();

// MEAS LED (bits 0 and 2 of the LED port image) on or off, then 10 ms.
void MeasureLedOn();
void MeasureLedOff();

// Bridge hooks with fixed answers in the demo.
bool AcceptRemoteStop();
std::uint8_t QueryFarEndControl();
void SetBridgeSwitch(int mode);
// The disturbing voltage on the line (volts) and the continuous a-b
// resistance reading of the short search (ohms): the board's live readings,
// which the simulated board answers from these values (0 V and an open line).
inline constexpr float kOpenLine = 1e12f;
extern float SimulatedDisturbingVoltage;
extern float SimulatedAbResistance;
float BridgeDisturbingVoltage();
float ReadAbResistance();

// A board answer the simulation does not produce by itself (an abort, Enter
// pressed during an insulation reading, other readings): when set, it is
// called as a measurement completes, may change BridgeValues, and returns
// the status the measurement reports.
using BridgeMeasurementFilter = int (*)(std::uint8_t code, int status);
extern BridgeMeasurementFilter BridgeMeasurementAnswer;

}  // namespace firmware

namespace firmware {

// One value a preset sets: a constant, or computed in 32-bit floating point
// from values the same preset has just set.
struct BridgePresetStep {
  enum Operation : std::uint8_t { kSet, kScale, kRatio };
  std::uint8_t index;
  Operation operation;
  float value;        // kSet: the value; kScale: the factor of value a
  std::uint8_t a, b;  // kScale: [a] x value; kRatio: [a] / [b]
};
struct BridgePreset {
  std::uint8_t count;  // BridgeValueCount
  std::uint8_t stepCount;
  BridgePresetStep steps[kBridgeValueSlots];
};
inline constexpr int kBridgePresetCount = 30;
extern const BridgePreset BridgePresetTable[kBridgePresetCount];

}  // namespace firmware
