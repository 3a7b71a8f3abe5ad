// An ADSL result record (automatic type 2) for tests: the offsets of its
// fields as the instrument lays them out, and a base line of two measured
// lines that loads every tone to its maximum: no loss, noise far below the
// signal, upstream tones 6 to 31 and downstream 32 to 255 at 4 bits a tone,
// 384 kbit/s asked each way, no limits and no grid values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/record_builder.h"

namespace testing_records::adsl {

inline constexpr size_t kLines = 195;
inline constexpr size_t kDsFirst = 310, kUsFirst = 312, kDsLast = 314, kUsLast = 316;
inline constexpr size_t kDsLevel = 318, kUsLevel = 320, kDsRate = 322, kUsRate = 324;
inline constexpr size_t kDsMargin = 326, kUsMargin = 328, kDsMaxBits = 330, kUsMaxBits = 332;
inline constexpr size_t kDsGain = 334, kUsGain = 336;
inline constexpr size_t kLimitTone = 351, kLossMax = 375, kReturnLossMin = 423, kImpMin = 447, kImpMax = 471,
                        kBalanceMin = 495;
// Line L's blocks lie kToneStride (tone curves) or kGridStride (grid
// blocks) times L further on.
inline constexpr size_t kLoss = 898, kNoiseRemote = 1898, kNoiseCentral = 2898, kToneStride = 500;
inline constexpr size_t kReturnLossRemote = 3898, kReturnLossCentral = 3984, kImpRemote = 4242,
                        kImpCentral = 4328, kBalanceRemote = 4586, kBalanceCentral = 4672, kGridStride = 172;
inline constexpr size_t kGridBlocks[] = {kReturnLossRemote, kReturnLossCentral, kImpRemote,
                                         kImpCentral,       kBalanceRemote,     kBalanceCentral};
inline constexpr int16_t kNoValue = -20000;

// Writes the base line into a zeroed record of size bytes.
RecordBuilder BaseLine(uint8_t* bytes, size_t size);

// Fills every grid block of a line with one value.
void GridValues(RecordBuilder& b, int line, int16_t value);

}  // namespace testing_records::adsl
