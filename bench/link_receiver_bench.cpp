// 1 MB of stuffed random frames through the link receiver, frames taken out
// of the ring as they complete, as the owner does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "link/frame_receiver.h"

namespace {

using namespace vkt_link;

// Makes whole frames until at least the wanted bytes are there: DLE STX, 1 to maxFrame random
// bytes, DLE ETX. A DLE in the data is doubled so that it can't be taken for the start of an end
// mark. The fixed seed gives the same line on every run.
std::vector<uint8_t> RandomFrames(size_t bytes, int32_t maxFrame) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<int32_t> length(1, maxFrame);
  std::uniform_int_distribution<int> value(0, 255);
  std::vector<uint8_t> line;
  // The last frame may start one byte short of the goal and, if all its data were DLE, add twice
  // maxFrame plus 4 marker bytes.
  line.reserve(bytes + 2 * static_cast<size_t>(maxFrame) + 4);
  while (line.size() < bytes) {
    line.insert(line.end(), {kDle, kStx});
    for (int32_t n = length(random); n > 0; --n) {
      const auto byte = static_cast<uint8_t>(value(random));
      line.push_back(byte);
      if (byte == kDle) line.push_back(kDle);
    }
    line.insert(line.end(), {kDle, kEtx});
  }
  return line;
}

void BM_ReceiveRandomFrames(benchmark::State& state) {
  constexpr int32_t kMaxFrame = 2056;
  const std::vector<uint8_t> line = RandomFrames(1 << 20, kMaxFrame);
  // The receiver and ring carry over between passes; the line ends with a complete frame, so each
  // pass starts between frames.
  ReceiveRing ring;
  AllocateRing(ring, 4 * kMaxFrame);
  Receiver receiver;
  receiver.maxFrame = kMaxFrame;
  receiver.ring = &ring;
  std::vector<uint8_t> frame(kMaxFrame);
  constexpr size_t kChunk = 255;  // one serial read
  for (auto _ : state) {
    for (size_t offset = 0; offset < line.size(); offset += kChunk) {
      const size_t n = std::min(kChunk, line.size() - offset);
      if (ReceiveBytes(receiver, line.data() + offset, n) & kEventFrameReceived) {
        // One chunk can complete several short frames under a single event, so the ring is
        // emptied, not read once.
        while (TakeFrame(ring, frame.data()) > 0) {
        }
      }
    }
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_ReceiveRandomFrames)->Unit(benchmark::kMillisecond);

}  // namespace
