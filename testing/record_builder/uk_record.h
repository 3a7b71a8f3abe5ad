// A UK result record (automatic type 12) for tests: the offsets of its
// fields as the instrument lays them out, and a base line: system code
// 0xFF8E with its check word, Line 1 alone measured over 1500 m at the
// three frequencies 100, 200 and 300 kHz with a loss of 2.00 dB/km, no
// limits, no other curve, no noise, no conductor resistance and no crosstalk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/record_builder.h"

namespace testing_records::uk {

inline constexpr size_t kLines = 195, kSystemCode = 302, kCheckWord = 310, kLineImpedance = 318, kFilter = 320;
inline constexpr size_t kWireMax = 322, kCoilResistance = 324, kNoiseMax = 326, kGroundTemperature = 328;
inline constexpr size_t kCoilCount = 330, kCableLength = 332, kResistanceMax = 351, kNoiseSwitch = 353;
inline constexpr size_t kFrequencies = 355, kLossMax = 405, kImpMin = 455, kImpMax = 505, kReturnLossMin = 555,
                        kBalanceMin = 605;
inline constexpr size_t kRows = 25;
// Line L of a per-line curve or value: the offset + L x kLineStep (the loss:
// + L x kLossStep; the resistances: + 4 L).
inline constexpr size_t kLoss = 898, kLossStep = 110, kLineStep = 220;
inline constexpr size_t kNoiseMaster = 1118, kNoiseSlave = 1228;
inline constexpr size_t kReturnLossMaster = 1558, kReturnLossSlave = 1668, kImpMaster = 1998, kImpSlave = 2108,
                        kBalanceMaster = 2438, kBalanceSlave = 2548;
inline constexpr size_t kFextMaster = 2878, kFextSlave = 2988, kNextMaster = 3098, kNextSlave = 3208;
inline constexpr size_t kResistance = 3326, kResistanceCorrected = 3361;
inline constexpr int16_t kNoValue = -20000, kListEnd = -21000;
inline constexpr uint16_t kNoiseShownCode = 0xFF8E, kCoilCode = 0xFF90;

// Writes the base line into a zeroed record of size bytes.
RecordBuilder BaseLine(uint8_t* bytes, size_t size);

}  // namespace testing_records::uk
