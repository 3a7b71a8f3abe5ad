// Reading the curve blocks of the line decoders out of a record: a block is
// present when its first word is not NoValue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "transfer/record/result_record.h"

namespace transfer {

using WordConverter = double (*)(const uint8_t*);

bool RecordBlockPresent(const ResultRecord& record, size_t offset);

// The values of a curve block converted from the words at offset when the
// block is present; Present := 1 then, else the block is left alone.
template <typename Block>
void ReadRecordBlock(const ResultRecord& record, size_t offset, WordConverter convert, Block& block) {
  if (!RecordBlockPresent(record, offset)) return;
  for (size_t i = 0; i < std::size(block.Values); ++i) {
    block.Values[i] = static_cast<float>(convert(record.data() + offset + 2 * i));
  }
  block.Present = 1;
}

// A tone range clipped to an axis of `tones` tones from its first index; a
// range whose last tone lies below its first is empty (the full tone range
// keeps its count).
uint16_t ClippedToneCount(uint16_t firstTone, uint16_t lastTone, uint16_t count, int firstIndex, int tones,
                          bool fullToneRange);

}  // namespace transfer
