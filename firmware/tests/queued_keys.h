// Takes every key out of the ring, in order, without pumping: for the fuzz
// targets, which look at what a reader queued.
#pragma once

#include <cstddef>
#include <vector>

#include "firmware/core/panel_keys.h"

namespace firmware::fuzz {

inline std::vector<PanelKeyIndex> TakeQueuedKeys() {
  std::vector<PanelKeyIndex> keys;
  while (KeyRing.readIndex != KeyRing.writeIndex) {
    KeyRing.readIndex = (KeyRing.readIndex + 1) % kKeyRingSize;
    keys.push_back(KeyRing.entries[static_cast<std::size_t>(KeyRing.readIndex)]);
  }
  return keys;
}

}  // namespace firmware::fuzz
