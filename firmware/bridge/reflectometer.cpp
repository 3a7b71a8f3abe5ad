#include "firmware/bridge/reflectometer.h"

namespace firmware {

std::uint8_t TdrRangeIndex = 0;
std::uint8_t TdrPulseIndex = 0;
std::uint8_t TdrGain = 0;
double TdrVelocityFactor = 0.0;
std::int16_t TdrTrace[kTdrSamples] = {};
std::int8_t TdrStoredTraceIndex = 0;
std::uint8_t TdrVelocityDisplay = 0;
std::uint8_t TdrZoom = 0;
std::uint8_t TdrSelectedSetting = 0;
std::int32_t TdrTimeWindow = 0;
std::int16_t TdrTraceLength = 0;
std::uint8_t TdrTraceValid = 0;
std::int16_t TdrCursor = 0;
std::int16_t TdrMarker = 0;
std::int16_t TdrWindowStart = 0;
std::uint8_t TdrRunState = 0;

void InitReflectometer() {
  TdrRangeIndex = 0;
  TdrPulseIndex = 0;
  TdrGain = 0;
  TdrVelocityFactor = 0.0;
  for (std::int16_t& sample : TdrTrace) sample = 0;
  TdrStoredTraceIndex = 0;
  TdrVelocityDisplay = TdrZoom = TdrSelectedSetting = 0;
  TdrTimeWindow = 0;
  TdrTraceLength = 0;
  TdrTraceValid = 0;
  TdrCursor = TdrMarker = TdrWindowStart = 0;
  TdrRunState = 0;
}

void ClampTdrPulse() {
  struct Allowed {
    std::uint8_t first, last, replacement;
  };
  // By range index; 10 ns (index 8) is allowed only on the two shortest.
  static constexpr Allowed kAllowed[] = {{0, 1, 8}, {0, 2, 0}, {1, 3, 1}, {2, 4, 2},
                                         {3, 5, 3}, {4, 6, 4}, {5, 7, 5}, {5, 7, 5}};
  if (TdrRangeIndex > 7) return;
  const Allowed& a = kAllowed[TdrRangeIndex];
  const bool shortPulse = TdrPulseIndex == 8 && TdrRangeIndex <= 1;
  if (!shortPulse && (TdrPulseIndex < a.first || TdrPulseIndex > a.last)) TdrPulseIndex = a.replacement;
}

void InitTdrHardware() {}
void ValidateTdrResults() {}
void ShowSlaveStatus() {}

}  // namespace firmware
