/*
 * Stores frames in circular byte blocks and takes them out again, stepping with RingNext so that a
 * frame may wrap anywhere, even between its two length bytes. PutFrame fills a transmit ring and
 * TakeFrame empties a receive ring; both publish their new position only after the bytes are
 * copied. AllocateRing must succeed before either is used.
 */
#include "link/ring.h"

#include <new>

namespace vkt_link {
namespace {

bool AllocateBlock(std::vector<uint8_t>& block, int32_t size) {
  try {
    block.assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void FreeBlock(std::vector<uint8_t>& block) {
  // Swapping with an empty vector releases the memory; clear() would keep the capacity.
  std::vector<uint8_t>().swap(block);
}

}  // namespace

bool AllocateRing(ReceiveRing& ring, int32_t size) {
  if (!AllocateBlock(ring.block, size)) return false;
  ring.size = size;
  ring.read.store(0);
  ring.frameEnd.store(0);
  ring.write = 0;
  return true;
}

bool AllocateRing(TransmitRing& ring, int32_t size) {
  if (!AllocateBlock(ring.block, size)) return false;
  ring.size = size;
  ring.read.store(0);
  ring.running = 0;
  ring.write.store(0);
  return true;
}

void FreeRing(ReceiveRing& ring) {
  FreeBlock(ring.block);
  ring.size = 0;
}

void FreeRing(TransmitRing& ring) {
  FreeBlock(ring.block);
  ring.size = 0;
}

bool PutFrame(TransmitRing& ring, const uint8_t* data, int32_t length) {
  const int32_t read = ring.read.load(std::memory_order_acquire);
  int32_t write = ring.write.load(std::memory_order_relaxed);
  const int32_t used = write >= read ? write - read : write + ring.size - read;
  // The two extra bytes hold the length, and one byte stays free. With size 16, read 10 and write
  // 4, used is 10 and 5 bytes remain: a frame of 3 fits, one of 4 is refused.
  if (length + 2 > ring.size - 1 - used) return false;
  ring.block[static_cast<size_t>(write)] = static_cast<uint8_t>(length & 0xFF);
  write = RingNext(write, ring.size);
  ring.block[static_cast<size_t>(write)] = static_cast<uint8_t>(length >> 8);
  write = RingNext(write, ring.size);
  for (int32_t i = 0; i < length; ++i) {
    ring.block[static_cast<size_t>(write)] = data[i];
    write = RingNext(write, ring.size);
  }
  ring.write.store(write, std::memory_order_release);
  return true;
}

int32_t FrameLengthAt(const std::vector<uint8_t>& block, int32_t size, int32_t position) {
  const int32_t low = block[static_cast<size_t>(position)];
  const int32_t high = block[static_cast<size_t>(RingNext(position, size))];
  return low | (high << 8);
}

int32_t CopyFromRing(const std::vector<uint8_t>& block, int32_t size, int32_t position,
                     uint8_t* out, int32_t length) {
  for (int32_t i = 0; i < length; ++i) {
    out[i] = block[static_cast<size_t>(position)];
    position = RingNext(position, size);
  }
  return position;
}

// The length comes from the ring and is not checked against buffer, so the caller must provide
// room for the largest frame.
int32_t TakeFrame(ReceiveRing& ring, uint8_t* buffer) {
  const int32_t read = ring.read.load(std::memory_order_relaxed);
  if (read == ring.frameEnd.load(std::memory_order_acquire)) return 0;
  const int32_t length = FrameLengthAt(ring.block, ring.size, read);
  const int32_t start = RingNext(RingNext(read, ring.size), ring.size);
  const int32_t next = CopyFromRing(ring.block, ring.size, start, buffer, length);
  ring.read.store(next, std::memory_order_release);
  return length;
}

}  // namespace vkt_link
