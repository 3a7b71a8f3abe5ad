// A single-test record built field by field at its record offsets, and its
// decoding into a fresh slot as the dispatcher leaves it.
#pragma once

#include <cstdint>
#include <memory>

#include "common/byte_order.h"
#include "transfer/decode/single_result.h"
#include "transfer/decode/single_values.h"
#include "transfer/record/result_record.h"

namespace transfer {

struct SingleRecord {
  ResultRecord Bytes{};

  explicit SingleRecord(uint8_t code) {
    Bytes[rec::kFamily] = static_cast<uint8_t>(ResultFamily::Single);
    Bytes[rec::kResultKind] = code;
  }
  SingleRecord& Word(size_t offset, uint16_t value) {
    common::WriteU16BE(&Bytes[offset], value);
    return *this;
  }
  SingleRecord& Long(size_t offset, uint32_t value) {
    common::WriteU32BE(&Bytes[offset], value);
    return *this;
  }
  SingleRecord& Byte(size_t offset, uint8_t value) {
    Bytes[offset] = value;
    return *this;
  }
  // Value word w as a signed number.
  SingleRecord& Value(int w, int value) {
    return Word(single_body::ValueWord(w), static_cast<uint16_t>(static_cast<int16_t>(value)));
  }
  SingleRecord& Values(int first, int last, int value) {
    for (int w = first; w <= last; ++w) Value(w, value);
    return *this;
  }

  // The record decoded into a zeroed slot, CurrentRecord holding it too.
  std::unique_ptr<SingleResultSlot> Decode() const {
    auto slot = std::make_unique<SingleResultSlot>();
    slot->Record = Bytes;
    CurrentRecord = Bytes;
    DecodeSingleResult(*slot);
    return slot;
  }
};

}  // namespace transfer
