// The parameter memories of the user-systems fuzz target: the input fills
// the 36 slots of 439 bytes one after the other (each stored with a good
// sum, so every byte reaches the lists).
#pragma once

#include <cstddef>
#include <cstdint>

#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"

namespace user_systems_fuzz {

inline constexpr std::size_t kInputSize = firmware::kParamSetSlotCount * firmware::param_set::kSize;

inline void FillSlots(const std::uint8_t* data, std::size_t size) {
  for (std::uint8_t slot = 0; slot < firmware::kParamSetSlotCount; ++slot) {
    for (std::size_t i = 0; i < firmware::param_set::kSize; ++i) {
      const std::size_t at = slot * firmware::param_set::kSize + i;
      firmware::ParamSetImage[i] = at < size ? data[at] : 0;
    }
    // The set types the lists look for, now and then in slots the bytes left empty.
    if (size > slot && (data[slot] & 0x80) != 0)
      firmware::ParamSetImage[firmware::param_set::kSetType] = static_cast<std::uint8_t>(data[slot] & 0x0F);
    firmware::StoreParamSet(slot);
  }
}

}  // namespace user_systems_fuzz
