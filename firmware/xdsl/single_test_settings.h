// Settings shared by the single tests, their tables and their power-on check.
// The settings keep their values from test to test; the check makes them
// valid at every power-on.
#pragma once

#include <cstdint>

#include "firmware/core/entry_widgets.h"

namespace firmware {

inline constexpr int kNoiseDurationCount = 11;
// The measuring times of the noise tests in seconds.
extern const std::int16_t NoiseDurations[kNoiseDurationCount];
extern std::int32_t NoiseDurationIndex;

extern std::int32_t SingleLine;        // 0 L1, 1 L2
extern std::int32_t InputTermination;  // 1 terminated, 0 high impedance
extern std::int32_t TxFrequency;       // frequencies handed to the processor
extern std::int32_t RxFrequency;
extern std::int32_t TransmitLevel;     // 0.01 dBm
extern std::int16_t SweepRange;        // range of the swept tests
extern std::int16_t TransmitRange;     // range of the ten-frequency tests
extern std::int32_t NoiseFilterIndex;  // weighting filter 0-9 (0 NONE)
extern std::int32_t ImpulseThreshold;  // 0.01 dBm
extern std::uint8_t SpectrumDensity;   // 0 dBm, 2 dBm/Hz
extern std::int32_t SweepImpedanceIndex;
// Spectrum view settings that travel with a stored result.
extern std::int16_t ZoomIndex;
extern std::int16_t ZoomStart;
extern std::int8_t SpectrumMode;       // 0 NORM, 1 PEAK, 2 AVG
extern std::uint8_t SpectrumInput;     // 1 HIGH IMP. .. 6 ER 20
extern std::uint8_t BaselineShown;
// Set while the spectrum analyser picks a stored baseline.
extern std::uint8_t BaselinePick;

inline constexpr int kTenFrequencyCount = 10;
// The frequencies in Hz of the voice ranges of ten-frequency receiving.
extern std::int16_t TenFrequencies[kTenFrequencyCount];

// The weighting filters, named by kTextNone + index.
inline constexpr int kNoiseFilterCount = 10;

// The ranges of the ten-frequency tests, in list order: the transmit texts
// and the receive graph's axis labels.
extern const ChoiceItem kTransmitRangeList[];
extern const ChoiceItem kReceiveRangeList[];
// The voice ranges of ten-frequency receiving.
inline constexpr std::int16_t kVoiceRange34 = 8;
inline constexpr std::int16_t kVoiceRange36 = 10;
// Their frequencies; false for any other range.
bool FillTenFrequencies(std::int16_t range);

void InitSingleTestSettings();
// Power-on check of the stored single-test settings.
void CheckSingleTestSettings();

}  // namespace firmware
