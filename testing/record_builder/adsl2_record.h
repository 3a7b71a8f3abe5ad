// An ADSL2+ result record (automatic type 11) for tests: the offsets of its
// fields as the instrument lays them out, and a base line that loads every
// tone to its maximum: no loss, noise far below the floor, downstream tones
// 33 to 57 and upstream 7 to 31 at 4 bits a tone, 384 kbit/s asked each way,
// system code 152, no limits and no grid values.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testing/record_builder/record_builder.h"

namespace testing_records::adsl2 {

inline constexpr size_t kDsFirst = 310, kUsFirst = 312, kDsLast = 314, kUsLast = 316;
inline constexpr size_t kDsLevel = 318, kUsLevel = 320, kDsRate = 322, kUsRate = 324;
inline constexpr size_t kDsMargin = 326, kUsMargin = 328, kDsMaxBits = 330, kUsMaxBits = 332;
inline constexpr size_t kDsGain = 334, kUsGain = 336, kSystemCode = 344, kTova = 345, kLineCode = 350;
inline constexpr size_t kLimitTone = 351, kLossMax = 375, kReturnLossMin = 423, kImpMin = 447, kImpMax = 471,
                        kBalanceMin = 495;
inline constexpr size_t kMus = 575, kLoss = 898, kNoiseRemote = 1922, kNoiseCentral = 2946;
inline constexpr size_t kGridBlocks[] = {3970, 4146, 4322, 4498, 4674, 4850};
inline constexpr size_t kReturnLossRemote = 3970;
inline constexpr int16_t kNoValue = -20000;

// Writes the base line into a zeroed record of size bytes.
RecordBuilder BaseLine(uint8_t* bytes, size_t size);

}  // namespace testing_records::adsl2
