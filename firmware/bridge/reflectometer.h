// The reflectometer: its settings and state, the traces, the power-on side
// (board, directory check) and the checks a stored trace must pass before
// its settings are taken over. The screens are in tdr_screen.h.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kTdrSamples = 1001;
inline constexpr std::int16_t kTdrSampleLimit = 2000;
inline constexpr int kTdrRangeCount = 8;
inline constexpr int kTdrPulseCount = 9;
inline constexpr std::uint8_t kTdrGainMax = 12;
inline constexpr double kTdrFactorMin = 0.3;
inline constexpr double kTdrFactorMax = 0.999;

// The TDR modes as the screen and the records know them.
enum TdrModeCode : std::uint8_t {
  kTdrL1 = 0,
  kTdrL2 = 1,
  kTdrXtalk = 3,
  kTdrL1AndL2 = 4,
  kTdrL1AndM = 5,
  kTdrL1MinusM = 6,
  kTdrL1Lt = 8,
  kTdrL2Lt = 9,
};
// The mode shown and measured; a stored trace brings its own.
extern std::uint8_t TdrMode;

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
// The L2 trace of L1 & L2, or the trace M recalled from memory.
extern std::int16_t TdrSecondTrace[kTdrSamples];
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
extern std::uint8_t TdrChannel;          // 0 L1, 1 L2, 3 crosstalk
extern std::uint8_t TdrCursorShown;
extern std::uint8_t TdrMarkerShown;
extern std::int16_t TdrSecondOffset;     // vertical offset of the second trace, -400..400
extern std::uint8_t TdrHardwareType;
extern std::uint8_t TdrHardwareStatus;   // nonzero: a board answered

// The range in metres by TdrRangeIndex.
double TdrRangeMetres();
// TdrTimeWindow from the range and the factor.
void ComputeTdrTimeWindow();
// Keeps the pulse among those the range allows.
void ClampTdrPulse();

// Whether a stored trace's mode, pulse, range, gain and factor lie within
// the tables the screen reads; only such a trace is restored.
bool TdrRecordValid(const std::uint8_t* body);

void InitReflectometer();

// Power-on: the TDR board (type 2) answers; TDR TESTS appears.
void InitTdrHardware();
// Removes TDR entries of a wrong kind or sum.
void ValidateTdrResults();
// Hook of the SOFTWARE INFO page; the demo's board has nothing to add.
void ShowTdrInfo();

}  // namespace firmware
