/*
 * Plays the far end by writing a block and its result registers straight into the simulated
 * processor, and by copying each observed reply into the peer constructed last.
 */
#include "firmware/headless/far_end_peer.h"

#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"

namespace firmware::headless {

namespace {
FarEndPeer* activePeer = nullptr;
}

FarEndPeer::FarEndPeer() {
  activePeer = this;
  SetDspLinkObserver(Observe);
}

FarEndPeer::~FarEndPeer() {
  if (activePeer != this) return;
  activePeer = nullptr;
  SetDspLinkObserver(nullptr);
}

void FarEndPeer::SendBlock(std::int32_t sequence, const std::array<std::int32_t, 51>& words, std::int32_t firstLevel,
                           std::int32_t length) {
  // DspMemory is indexed from kDspMemoryBase, so the address is made relative first. The sequence
  // goes to base and the 51 words to base + 1 through base + 51, 52 in all like the default
  // length.
  const std::int32_t base = kBlockAddress - kDspMemoryBase;
  DspMemory[base] = sequence;
  for (std::size_t k = 0; k < words.size(); ++k) DspMemory[base + 1 + static_cast<std::int32_t>(k)] = words[k];
  // The result of the slave's far-end level command: ready, level, address, length.
  DspResultRegisters[0] = 1;
  DspResultRegisters[1] = firstLevel;
  DspResultRegisters[kDspResultRegisterCount - 5] = kBlockAddress;
  DspResultRegisters[kDspResultRegisterCount - 1] = length;
}

void FarEndPeer::Observe(const std::int32_t* words, std::int32_t length) {
  if (activePeer) activePeer->replies_.emplace_back(words, words + length);
}

}  // namespace firmware::headless
