// The two rings of a channel: byte blocks used circularly, each frame stored
// as its 16-bit little-endian length and its data, both free to wrap. One
// byte always stays free, so equal positions mean an empty ring.
//
// A USB channel's worker thread and the owner's thread share the rings
// without a lock: every position has one writer and is published with
// release ordering after the bytes it covers.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vkt_link {

struct ReceiveRing {
  std::vector<uint8_t> block;
  int32_t size = 0;
  std::atomic<int32_t> read{0};      // oldest frame not yet taken (owner)
  std::atomic<int32_t> frameEnd{0};  // where the arriving frame's length goes (receiver)
  int32_t write = 0;                 // next byte of the arriving frame (receiver)
};

struct TransmitRing {
  std::vector<uint8_t> block;
  int32_t size = 0;
  std::atomic<int32_t> read{0};   // next frame to send; on USB the committed position
  int32_t running = 0;            // USB: bytes up to here are in reports (worker thread)
  std::atomic<int32_t> write{0};  // end of the queued frames (owner)
};

inline int32_t RingNext(int32_t position, int32_t size) {
  return position + 1 == size ? 0 : position + 1;
}

// Sets a ring up zero-filled with all positions 0; false without memory.
bool AllocateRing(ReceiveRing& ring, int32_t size);
bool AllocateRing(TransmitRing& ring, int32_t size);
void FreeRing(ReceiveRing& ring);
void FreeRing(TransmitRing& ring);

// Queues one frame behind write, tested against read; false when it does
// not fit (the ring is left as it was).
bool PutFrame(TransmitRing& ring, const uint8_t* data, int32_t length);

// Reads the 16-bit length stored at position.
int32_t FrameLengthAt(const std::vector<uint8_t>& block, int32_t size, int32_t position);
// Copies length bytes starting at position out of the ring; the position
// behind them is returned.
int32_t CopyFromRing(const std::vector<uint8_t>& block, int32_t size, int32_t position,
                     uint8_t* out, int32_t length);

// Takes the oldest received frame into buffer; its length, or 0 when the
// ring holds no complete frame.
int32_t TakeFrame(ReceiveRing& ring, uint8_t* buffer);

}  // namespace vkt_link
