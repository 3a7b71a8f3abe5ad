// The single-test runner's state that the menus and drawing helpers of the
// core read, and its entry. The runner's screens arrive with the single tests;
// until then RunSingleTest returns at once.
#pragma once

#include <cstdint>

namespace firmware {

// Which single test runs (the TDR modes use codes below 19).
extern std::uint8_t CurrentTestCode;
// A one-frequency test is measuring (off when a test starts).
extern bool Measuring;
// The test frequency is being typed; the start prompt stays away meanwhile.
extern bool EditingFrequency;

// Settings shared by the single tests (they start at zero).
extern std::int32_t ImpedanceIndex;    // 0 100, 1 120, 2 135, 3 150, 4 600 ohm, 5 UserImpedance
extern std::uint8_t VoiceBandMode;     // 1: SingleFrequency in Hz, else in 100 Hz
extern std::int32_t SingleFrequency;
extern std::uint8_t LevelUnitSetting;  // DISPLAY MODE: 0 dBm, 1 dB
extern std::int32_t SpectrumSpan;

void InitSingleTestRunner();
void RunSingleTest();

}  // namespace firmware
