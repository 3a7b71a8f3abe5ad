// The TOVA loss estimate: the loss of the line to the far-end unit measured
// at ADSL tones, a three-term cable model fitted to it, and the model's loss
// at 1 MHz (tone 232) as the TOVA value. The result is an automatic-test
// record of kind 13.
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// Offsets in the body of a kind-13 record.
namespace tova_body {
inline constexpr std::size_t kFormat = 14;          // 2
inline constexpr std::size_t kFixedCurve = 16;      // 255 words, element i = tone i + 1
inline constexpr std::size_t kFittedCurve = 526;    // 255 words
inline constexpr std::size_t kMeasuredCurve = 1040; // 512 words
inline constexpr std::size_t kNoiseCurve = 2064;    // 512 words, 0.01 dBm
inline constexpr std::size_t kHighestTone = 3088;
inline constexpr std::size_t kReceiveAtMaster = 3090;
inline constexpr std::size_t kFixedA = 3092;        // floats A, B, C
inline constexpr std::size_t kLevel600 = 3104;
inline constexpr std::size_t kTermination = 3106;
inline constexpr std::size_t kReferenceTone = 3112;
inline constexpr std::size_t kFixedTova = 3124;     // float, dB
inline constexpr std::size_t kFitTones = 3130;      // three words
inline constexpr std::size_t kFitLosses = 3136;     // three floats, dB
inline constexpr std::size_t kFittedA = 3148;       // floats A, B, C
inline constexpr std::size_t kFittedTova = 3160;    // float, dB
}  // namespace tova_body

inline constexpr std::int32_t kTovaReferenceTone = 72;

extern std::int32_t TovaImpedance;        // impedance code 0-3 of the measurement
extern std::uint8_t TovaReceiveAtMaster;  // 1 the master end receives, 0 the slave end
extern std::uint8_t TovaViewLevel;        // 0 or 1 the normal result page, 2 the engineering page

void InitTovaMeasurement();
// 1 measured, 0 nothing came back from the far end.
std::uint8_t MeasureTova();
// Both models and their curves from the record image.
void ComputeTovaModels();
// The fixed-model curve of a stored record scaled to its measured loss at
// the reference tone.
void RescaleTovaCurve();
// The 256 words of the demo's far-end noise: -63 dBm at the lowest tones
// falling smoothly to -80 dBm, the last word 0.
std::int16_t DemoTovaNoise(int i);

}  // namespace firmware
