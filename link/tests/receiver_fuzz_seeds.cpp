// Writes the seeds of the receiver fuzz target: the largest frame and a
// ring with room for several, then streams as the line carries them: frames
// of every length with DLE doubled inside, DLE ACK between them, an empty
// frame and noise before a frame. Each stream, fed whole, must give back
// the frames it carries.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "link/frame_receiver.h"
#include "link/ring.h"
#include "testing/fuzz_seeds/seed_corpus.h"

namespace {

using namespace vkt_link;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kMaxFrame = 64;

void AppendFrame(Bytes& line, const Bytes& data) {
  line.insert(line.end(), {kDle, kStx});
  for (const uint8_t byte : data) {
    line.push_back(byte);
    if (byte == kDle) line.push_back(kDle);
  }
  line.insert(line.end(), {kDle, kEtx});
}

bool GivesBack(const Bytes& line, const std::vector<Bytes>& frames) {
  ReceiveRing ring;
  if (!AllocateRing(ring, 4096)) return false;
  Receiver receiver;
  receiver.maxFrame = kMaxFrame;
  receiver.ring = &ring;
  ReceiveBytes(receiver, line.data(), line.size());
  uint8_t frame[kMaxFrame];
  for (const Bytes& sent : frames) {
    const int32_t length = TakeFrame(ring, frame);
    if (length != static_cast<int32_t>(sent.size()) || !std::equal(sent.begin(), sent.end(), frame)) return false;
  }
  return TakeFrame(ring, frame) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  vkt_testing::SeedCorpus corpus(argc, argv);
  // Byte 0: the largest frame (1 + byte % 64); byte 1: the ring beyond it.
  const Bytes header = {kMaxFrame - 1, 63};
  std::vector<Bytes> frames;
  Bytes line;
  for (size_t length : {1u, 2u, 16u, 63u, 64u}) {
    Bytes data(length);
    for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 37 + length);
    data[0] = kDle;
    AppendFrame(line, data);
    line.insert(line.end(), {kDle, kAck});
    frames.push_back(data);
  }
  Bytes noisy = {0x55, kEtx, kDle, kAck};
  AppendFrame(noisy, frames[2]);
  const Bytes empty = {kDle, kStx, kDle, kEtx};
  const struct {
    const char* name;
    const Bytes& line;
    std::vector<Bytes> frames;
  } streams[] = {{"frames.bin", line, frames}, {"noise_then_frame.bin", noisy, {frames[2]}}, {"empty.bin", empty, {}}};
  for (const auto& s : streams) {
    Bytes input = header;
    input.insert(input.end(), s.line.begin(), s.line.end());
    corpus.Add(s.name, input, GivesBack(s.line, s.frames));
  }
  return corpus.Finish();
}
