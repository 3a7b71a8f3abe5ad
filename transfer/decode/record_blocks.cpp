#include "transfer/decode/record_blocks.h"

#include <algorithm>

#include "common/byte_order.h"

namespace transfer {

namespace {
constexpr int16_t kListEndValue = -21000;
}  // namespace

bool RecordBlockPresent(const ResultRecord& record, size_t offset) {
  return common::ReadS16BE(record.data() + offset) != NoValue;
}

void ReadRecordBlock(const ResultRecord& record, size_t offset, WordConverter convert, float* values, int n,
                     uint32_t& present) {
  if (!RecordBlockPresent(record, offset)) return;
  for (int i = 0; i < n; ++i) values[i] = static_cast<float>(convert(record.data() + offset + 2 * i));
  present = 1;
}

void ReadLimitColumn(const ResultRecord& record, size_t offset, WordConverter convert, LimitUnit unit,
                     LimitColumn& column) {
  for (int i = 0; i < kLimitRows; ++i) {
    const uint8_t* word = record.data() + offset + 2 * i;
    const int16_t raw = common::ReadS16BE(word);
    const double value = convert(word);
    column.Values[i] = static_cast<float>(raw == NoValue || raw == kListEndValue ? -value : value);
  }
  column.Present = AnyLimit(column.Values, unit);
}

uint16_t ClippedToneCount(uint16_t firstTone, uint16_t lastTone, uint16_t count, int firstIndex, int tones,
                          bool fullToneRange) {
  if (!fullToneRange && lastTone < firstTone) return 0;
  return static_cast<uint16_t>(std::clamp<int>(count, 0, std::max(tones - firstIndex, 0)));
}

}  // namespace transfer
