// A Tova loss-test record (automatic types 13 and 14) for tests: the
// offsets of its fields as the instrument lays them out, and a base line:
// 400 tones measured, the measured and extrapolated loss 0.05 dB a tone
// (tone n at n x 5 hundredths), noise -90 dBm, limit tone 300, a Tova value
// of 35.5 dB, impedance code 3 (150 ohm), received at the master end, body
// word 2 and a gauge of 0.40 mm.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/record_builder.h"

namespace testing_records::tova {

inline constexpr size_t kBodyWord = 896, kToneCount = 314, kImpedanceCode = 338;
inline constexpr size_t kCalculated = 900, kMeasured = 1924, kNoise = 2948;
inline constexpr size_t kReceivingEnd = 3974, kModelA = 3976, kModelB = 3980, kModelC = 3984;
inline constexpr size_t kMinSnr = 3988, kTxLevel = 3990, kTillMax = 3992, kTillSnr = 3994, kLimitTone = 3996;
inline constexpr size_t kLossBelow = 3998, kLossAt = 4000, kLossAbove = 4002, kTovaAtLimit = 4004;
inline constexpr size_t kTovaValue = 4008, kGauge = 4012;
inline constexpr size_t kFitFreqs = 4014, kFitLosses = 4020, kFitA = 4032, kFitB = 4036, kFitC = 4040;
inline constexpr size_t kAutoTova = 4044;
inline constexpr int16_t kNoValue = -20000;

// Writes the base line of the type (13 or 14) into a zeroed record.
RecordBuilder BaseLine(uint8_t* bytes, size_t size, uint8_t type);

}  // namespace testing_records::tova
