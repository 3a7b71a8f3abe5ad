/*
 * Holds the reflectometer's shared settings, traces and cursor state, and keeps them consistent
 * with each other. InitReflectometer clears everything, the hardware type included, so
 * InitTdrHardware has to run after it. The range index leads: it gives the metres from which the
 * time window is worked out, and it limits the pulse, so a change of range calls for both
 * ComputeTdrTimeWindow and ClampTdrPulse. Stored traces are judged by TdrRecordValid on their raw
 * bytes, without touching the live settings.
 */
#include "firmware/bridge/reflectometer.h"

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"

namespace firmware {

std::uint8_t TdrMode = kTdrL1;
std::uint8_t TdrRangeIndex = 0;
std::uint8_t TdrPulseIndex = 0;
std::uint8_t TdrGain = 0;
double TdrVelocityFactor = 0.0;
std::int16_t TdrTrace[kTdrSamples] = {};
std::int16_t TdrSecondTrace[kTdrSamples] = {};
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
std::uint8_t TdrChannel = 0;
std::uint8_t TdrCursorShown = 0;
std::uint8_t TdrMarkerShown = 0;
std::int16_t TdrSecondOffset = 0;
std::uint8_t TdrHardwareType = 0;
std::uint8_t TdrHardwareStatus = 0;

namespace {

constexpr double kRangeMetres[kTdrRangeCount] = {100, 250, 500, 1000, 2500, 5000, 10000, 20000};
constexpr std::uint8_t kTdrKind = 30;
constexpr std::uint8_t kTdrXtalkKind = 32;

bool TdrKindValid(std::uint8_t kind) { return kind >= kTdrKind && kind <= kTdrXtalkKind; }

// The combined modes 4 to 6 are refused, although the screen knows them: a record holds a plain
// L1, L2 or crosstalk trace, or one of the two Lt modes.
bool StoredModeValid(std::uint8_t mode) {
  return mode == kTdrL1 || mode == kTdrL2 || mode == kTdrXtalk || mode == kTdrL1Lt || mode == kTdrL2Lt;
}

}  // namespace

// The factor and the zoom are left at 0, outside their working ranges, so valid settings must be
// loaded before a time window is computed.
void InitReflectometer() {
  TdrMode = kTdrL1;
  TdrRangeIndex = 0;
  TdrPulseIndex = 0;
  TdrGain = 0;
  TdrVelocityFactor = 0.0;
  for (std::int16_t& sample : TdrTrace) sample = 0;
  for (std::int16_t& sample : TdrSecondTrace) sample = 0;
  TdrStoredTraceIndex = 0;
  TdrVelocityDisplay = TdrZoom = TdrSelectedSetting = 0;
  TdrTimeWindow = 0;
  TdrTraceLength = 0;
  TdrTraceValid = 0;
  TdrCursor = TdrMarker = TdrWindowStart = 0;
  TdrRunState = 0;
  TdrChannel = 0;
  TdrCursorShown = TdrMarkerShown = 0;
  TdrSecondOffset = 0;
  TdrHardwareType = TdrHardwareStatus = 0;
}

// An index beyond the table reads as 100 m instead of running past the array.
double TdrRangeMetres() { return kRangeMetres[TdrRangeIndex < kTdrRangeCount ? TdrRangeIndex : 0]; }

// Needs a nonzero factor. 100 m at factor 0.5 gives 100 / 0.5 x 6.667 = 1333.3, cut to 1333 ns.
void ComputeTdrTimeWindow() {
  // There and back at factor x c, in ns.
  TdrTimeWindow = static_cast<std::int32_t>(TdrRangeMetres() / TdrVelocityFactor * 6.666666666666667e-9 * 1e9);
}

void ClampTdrPulse() {
  struct Allowed {
    std::uint8_t first, last, replacement;
  };
  // By range index; 10 ns (index 8) is allowed only on the two shortest.
  static constexpr Allowed kAllowed[] = {{0, 1, 8}, {0, 2, 0}, {1, 3, 1}, {2, 4, 2},
                                         {3, 5, 3}, {4, 6, 4}, {5, 7, 5}, {5, 7, 5}};
  if (TdrHardwareType == 1 && TdrPulseIndex == 8) TdrPulseIndex = 0;
  if (TdrRangeIndex >= kTdrRangeCount) return;
  // kAllowed needs one row for each of the kTdrRangeCount ranges. At index 4 (2.5 km) pulses 3 to
  // 5 pass and pulse 0 becomes 3; at index 2 the 10 ns pulse, number 8, becomes 1.
  const Allowed& a = kAllowed[TdrRangeIndex];
  const bool shortPulse = TdrPulseIndex == 8 && TdrRangeIndex <= 1;
  if (!shortPulse && (TdrPulseIndex < a.first || TdrPulseIndex > a.last)) TdrPulseIndex = a.replacement;
}

// The pulse and range bytes are later used as table indexes, hence the strict upper bounds. A
// factor that is not a number fails both comparisons and so rejects the record.
bool TdrRecordValid(const std::uint8_t* body) {
  const float factor = common::ReadF32LE(body + tdr_body::kVelocityFactor);
  // Compared as floats: a factor of 0.999 stored as a float lies just above
  // the double 0.999.
  return StoredModeValid(body[tdr_body::kMode]) && body[tdr_body::kPulse] < kTdrPulseCount &&
         body[tdr_body::kRange] < kTdrRangeCount && body[tdr_body::kGain] <= kTdrGainMax &&
         factor >= static_cast<float>(kTdrFactorMin) && factor <= static_cast<float>(kTdrFactorMax);
}

void InitTdrHardware() {
  TdrHardwareType = 2;
  TdrHardwareStatus = 1;
  TdrBoardPresent = TdrHardwareStatus != 0;
}

void ValidateTdrResults() {
  ValidateResultDirectory(TdrDirectory[0], result_entry::kSize, TdrCapacity(), TdrKindValid, DeleteTdrResult);
}

void ShowTdrInfo() {}

}  // namespace firmware
