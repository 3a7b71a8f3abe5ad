#include "firmware/bridge/reflectometer.h"

namespace firmware {

std::uint8_t TdrRangeIndex = 0;
std::uint8_t TdrPulseIndex = 0;
std::uint8_t TdrGain = 0;
double TdrVelocityFactor = 0.0;
std::int16_t TdrTrace[kTdrSamples] = {};
std::int8_t TdrStoredTraceIndex = 0;

void InitReflectometer() {
  TdrRangeIndex = 0;
  TdrPulseIndex = 0;
  TdrGain = 0;
  TdrVelocityFactor = 0.0;
  for (std::int16_t& sample : TdrTrace) sample = 0;
  TdrStoredTraceIndex = 0;
}

void InitTdrHardware() {}
void ValidateTdrResults() {}
void ShowSlaveStatus() {}

}  // namespace firmware
