// The reflectometer's settings, its live trace and its power-on side. The
// TDR screens come with the reflectometer; until then no TDR board answers,
// the TDR directory is taken as sound and the far-end page shows nothing.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kTdrSamples = 1001;
// 0-7: 100 m, 250 m, 500 m, 1 km, 2.5 km, 5 km, 10 km, 20 km.
extern std::uint8_t TdrRangeIndex;
// 0-7: 25 ns .. 5 us; 8: 10 ns.
extern std::uint8_t TdrPulseIndex;
// 0-12, steps of 6 dB.
extern std::uint8_t TdrGain;
// Propagation velocity factor, 0.3-0.999.
extern double TdrVelocityFactor;
// The live trace, -2000..2000 per sample.
extern std::int16_t TdrTrace[kTdrSamples];
// The directory index of the stored trace being viewed.
extern std::int8_t TdrStoredTraceIndex;

// Screen settings and state, made valid by the single-test settings check.
extern std::uint8_t TdrVelocityDisplay;  // 0 PVF, 1 V, 2 V/2
extern std::uint8_t TdrZoom;             // 1, 2 or 4 samples per column
extern std::uint8_t TdrSelectedSetting;  // 0 none, 1 pulse, 2 gain, 3 range, 4 zoom
extern std::int32_t TdrTimeWindow;       // round trip of the range, ns
extern std::int16_t TdrTraceLength;
extern std::uint8_t TdrTraceValid;
extern std::int16_t TdrCursor;
extern std::int16_t TdrMarker;
extern std::int16_t TdrWindowStart;
extern std::uint8_t TdrRunState;         // 0 running, 1 stopped, 2 stored view

// Keeps the pulse among those the range allows.
void ClampTdrPulse();

void InitReflectometer();

// Asks for the TDR board at power-on.
void InitTdrHardware();
// Removes TDR entries of a wrong kind or sum.
void ValidateTdrResults();
// The far-end unit page of STATUS & OPTIONS.
void ShowSlaveStatus();

}  // namespace firmware
