// Bytes in, frames and event words out: the receiver never writes outside
// its ring, stores no frame longer than its largest and raises only the
// receiver's bits.
#include <cstdint>
#include <cstdlib>

#include "link/frame_receiver.h"

using namespace vkt_link;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t maxFrame = 1 + data[0] % 64;
  const int32_t ringSize = maxFrame + kRingReserve + data[1] % 64;
  data += 2;
  size -= 2;
  ReceiveRing ring;
  if (!AllocateRing(ring, ringSize)) return 0;
  Receiver receiver;
  receiver.maxFrame = maxFrame;
  receiver.ring = &ring;
  constexpr ComDlcEvents kReceiverBits = kEventFrameReceived | kEventRxRingFull | kEventProtocolError |
                                         kEventEmptyFrame | kEventFrameTooLong;
  uint8_t frame[64];
  // Feed in pieces and take frames in between, as the owner would.
  size_t offset = 0;
  while (offset < size) {
    const size_t piece = 1 + data[offset] % 16;
    const size_t n = piece < size - offset ? piece : size - offset;
    const ComDlcEvents events = ReceiveBytes(receiver, data + offset, n);
    if (events & ~kReceiverBits) abort();
    if (receiver.state < kRxIdle || receiver.state > kRxDleInFrame) abort();
    if (data[offset] & 1) {
      const int32_t length = TakeFrame(ring, frame);
      if (length < 0 || length > maxFrame) abort();
    }
    offset += n;
  }
  while (int32_t length = TakeFrame(ring, frame)) {
    if (length < 1 || length > maxFrame) abort();
  }
  return 0;
}
