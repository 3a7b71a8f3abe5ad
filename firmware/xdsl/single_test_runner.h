// The single-test runner: the state the menus and drawing helpers of the
// core read, and the one-frequency tests (receiving, loss, crosstalk,
// balance, return loss, impedance, noise and impulse noise) with their live
// bar display.
#pragma once

#include <cstdint>

namespace firmware {

// Which single test runs (the TDR modes use codes below 19).
extern std::uint8_t CurrentTestCode;
// A one-frequency test is measuring (off when a test starts).
extern bool Measuring;
// The test frequency is being typed; the start prompt stays away meanwhile.
extern bool EditingFrequency;
// A stored result is shown through its test's screen.
extern bool StoredView;
// The service display of the values (taken from DebugFlag at power-on).
extern std::uint8_t ServiceDisplay;

// Settings shared by the single tests (they start at zero).
extern std::int32_t ImpedanceIndex;    // 0 100, 1 120, 2 135, 3 150, 4 600 ohm, 5 UserImpedance
extern std::uint8_t VoiceBandMode;     // 1: SingleFrequency in Hz, else in 100 Hz
extern std::int32_t SingleFrequency;
extern std::uint8_t LevelUnitSetting;  // DISPLAY MODE: 0 dBm, 1 dB
extern std::int32_t SpectrumSpan;

// The measured values: element 0 the one-frequency value (0-9 the ten result
// words), 1.. the points of the swept tests.
inline constexpr int kSingleValueCount = 480;
extern std::int16_t SingleValues[kSingleValueCount];

// Test codes of the single tests.
inline constexpr std::uint8_t kCodeTransmitting = 19;
inline constexpr std::uint8_t kCodeTenTransmitting = 20;
inline constexpr std::uint8_t kCodeReceiving = 21;
inline constexpr std::uint8_t kCodeTenReceiving = 22;
inline constexpr std::uint8_t kCodeLoss = 23;
inline constexpr std::uint8_t kCodeBalance = 25;
inline constexpr std::uint8_t kCodeReturnLoss = 27;
inline constexpr std::uint8_t kCodeImpedance = 29;
inline constexpr std::uint8_t kCodeNoise = 31;
inline constexpr std::uint8_t kCodeImpulseNoise = 32;
inline constexpr std::uint8_t kCodeNoiseSpectrum = 33;
inline constexpr std::uint8_t kCodeSpectrum = 34;
inline constexpr std::uint8_t kCodeNext = 38;
inline constexpr std::uint8_t kCodeSweptNext = 39;
inline constexpr std::uint8_t kCodeLoadCoil = 101;
inline constexpr std::uint8_t kCodeInterruptions = 102;
inline constexpr std::uint8_t kCodeSingleEndLoss = 103;
inline constexpr std::uint8_t kCodeGroupDelay = 104;

void InitSingleTestRunner();
// Runs the one-frequency test of CurrentTestCode until Esc; with StoredView
// set it shows the stored values instead of measuring.
void RunSingleTest();

}  // namespace firmware
