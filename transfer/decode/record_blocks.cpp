/*
 * Tests curve blocks for presence and limits tone counts to their axis.
 */
#include "transfer/decode/record_blocks.h"

#include <algorithm>

#include "common/byte_order.h"

namespace transfer {

bool RecordBlockPresent(const ResultRecord& record, size_t offset) {
  return common::ReadS16BE(record.data() + offset) != NoValue;
}

uint16_t ClippedToneCount(uint16_t firstTone, uint16_t lastTone, uint16_t count, int firstIndex, int tones,
                          bool fullToneRange) {
  if (!fullToneRange && lastTone < firstTone) return 0;
  // With 250 tones and first index 240, count 32 becomes 10. The max keeps clamp's upper bound
  // from going negative.
  return static_cast<uint16_t>(std::clamp<int>(count, 0, std::max(tones - firstIndex, 0)));
}

}  // namespace transfer
