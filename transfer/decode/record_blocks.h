// Reading the curve blocks and the cable limit columns of the tone
// decoders out of a record: a block is present when its first word is not
// NoValue; a limit column stores its no-limit marks with the sign inverted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transfer/decode/breakpoint_steps.h"
#include "transfer/record/result_record.h"

namespace transfer {

using WordConverter = double (*)(const uint8_t*);

bool RecordBlockPresent(const ResultRecord& record, size_t offset);

// The n words from offset converted into values when the block is present;
// present := 1 then, else both are left alone.
void ReadRecordBlock(const ResultRecord& record, size_t offset, WordConverter convert, float* values, int n,
                     uint32_t& present);

// A column of kLimitRows words: NoValue and ListEndValue come with their
// sign inverted, so that 200, 210, 20000 and 21000 read as no limit.
void ReadLimitColumn(const ResultRecord& record, size_t offset, WordConverter convert, LimitUnit unit,
                     LimitColumn& column);

// A tone range clipped to an axis of `tones` tones from its first index; a
// range whose last tone lies below its first is empty (the full tone range
// keeps its count).
uint16_t ClippedToneCount(uint16_t firstTone, uint16_t lastTone, uint16_t count, int firstIndex, int tones,
                          bool fullToneRange);

}  // namespace transfer
