// A DSL one-pair (automatic type 1) or voice (type 8) record for tests: the
// offsets of its fields as the instrument lays them out, and a base line
// with both lines measured: no loss, -100 dBm of noise at both ends, a
// 10 dBm system asking 1000 kbit/s over 20..200 kHz of a 20 kHz grid (voice:
// 10.00 kbit/s over 300..3400 Hz of a 100 Hz grid), no limits, and return
// loss, impedance and balance of 20 dB, 100 ohm and 50 dB at both ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/record_builder.h"

namespace testing_records::dsl1 {

inline constexpr size_t kLines = 195, kBitRate = 310, kFreqMin = 312, kFreqMax = 314, kSystemLevel = 316;
inline constexpr size_t kCodingGain = 318, kNoiseMargin = 320, kAddedNoise = 326, kMaxBitsPerHz = 328;
inline constexpr size_t kLineCode = 350, kLimitFreq = 351, kLossMax = 375, kReturnLossMin = 423;
inline constexpr size_t kImpMin = 447, kImpMax = 471, kBalanceMin = 495, kBandWord = 896;
// Curves of line L: loss at kLoss + 110 L, the others at their offset + 220 L.
inline constexpr size_t kLoss = 898, kNoiseMaster = 1118, kNoiseSlave = 1228;
inline constexpr size_t kReturnLossMaster = 1558, kReturnLossSlave = 1668;
inline constexpr size_t kImpedanceMaster = 1998, kImpedanceSlave = 2108;
inline constexpr size_t kBalanceMaster = 2438, kBalanceSlave = 2548;
inline constexpr int16_t kNoValue = -20000;

inline constexpr size_t LossAt(int line, int point) { return kLoss + 110 * line + 2 * point; }
inline constexpr size_t CurveAt(size_t curve, int line, int point) { return curve + 220 * line + 2 * point; }

// Writes the base line of type 1 or 8 into a zeroed record of size bytes.
RecordBuilder BaseLine(uint8_t* bytes, size_t size, uint8_t type = 1);

}  // namespace testing_records::dsl1
