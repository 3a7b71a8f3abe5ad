/*
 * Feeds raw line bytes straight to the receiver, without driver, port or ticks, and checks three
 * results: the event word, the frames left in the ring and the number of ACKs reported. The event
 * word covers a whole ReceiveBytes call, so two frames in one call raise the same single bit.
 * Frames are taken out through TakeFrame, which frees their space for the next ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "link/frame_receiver.h"
#include "link/tests/framed.h"

namespace vkt_link {
namespace {

// The receiver holds pointers to this object and to its ring, so a fixture must stay where it was
// built and not be copied or moved.
struct ReceiverFixture {
  ReceiveRing ring;
  Receiver receiver;
  int acks = 0;

  ReceiverFixture(int32_t maxFrame, int32_t ringSize) {
    AllocateRing(ring, ringSize);
    receiver.maxFrame = maxFrame;
    receiver.ring = &ring;
    receiver.ackContext = this;
    // The lambda captures nothing and reaches its counter through the context pointer set above.
    receiver.onAck = [](void* context) { ++static_cast<ReceiverFixture*>(context)->acks; };
  }

  ComDlcEvents Feed(const Bytes& bytes) { return ReceiveBytes(receiver, bytes.data(), bytes.size()); }

  // Drains the ring. TakeFrame's 0 for an empty ring ends the loop and cannot be mistaken for a
  // frame, because empty frames are not stored.
  std::vector<Bytes> Frames() {
    std::vector<Bytes> frames;
    uint8_t buffer[kMaxFrameSize];
    while (int32_t n = TakeFrame(ring, buffer)) frames.emplace_back(buffer, buffer + n);
    return frames;
  }
};

Bytes Repeat(uint8_t byte, size_t n) { return Bytes(n, byte); }

struct Case {
  const char* name;
  Bytes line;
  ComDlcEvents events;
  std::vector<Bytes> frames;
  int acks;
};

TEST(ReceiverTest, UnframesTheLine) {
  // In the DLE DLE row the second DLE is an error, yet still pairs with the STX behind it, so the
  // frame survives. In the 0x55 row the rest of the dropped frame counts as noise up to its DLE
  // ETX, whose own protocol error merges into the same bit.
  const Case cases[] = {
      {"doubled DLE is one data byte", {0x10, 0x02, 0x41, 0x10, 0x10, 0x42, 0x10, 0x03}, kEventFrameReceived, {{0x41, 0x10, 0x42}}, 0},
      {"empty frame is not stored", {0x10, 0x02, 0x10, 0x03}, kEventEmptyFrame, {}, 0},
      {"ACK inside a frame leaves it intact", {0x10, 0x02, 0x41, 0x10, 0x06, 0x42, 0x10, 0x03}, kEventFrameReceived, {{0x41, 0x42}}, 1},
      {"ACK between frames", {0x10, 0x06}, 0, {}, 1},
      {"STX inside a frame restarts it", {0x10, 0x02, 0x41, 0x10, 0x02, 0x42, 0x10, 0x03}, kEventProtocolError | kEventFrameReceived, {{0x42}}, 0},
      {"other byte after DLE drops the frame", {0x10, 0x02, 0x41, 0x10, 0x55, 0x42, 0x10, 0x03}, kEventProtocolError, {}, 0},
      {"DLE DLE between frames", {0x10, 0x10, 0x02, 0x41, 0x10, 0x03}, kEventProtocolError | kEventFrameReceived, {{0x41}}, 0},
      {"noise between frames is ignored", {0x00, 0x41, 0x03, 0x10, 0x02, 0x07, 0x10, 0x03}, kEventFrameReceived, {{0x07}}, 0},
      {"frames may arrive back to back", {0x10, 0x02, 0x01, 0x10, 0x03, 0x10, 0x02, 0x02, 0x10, 0x03}, kEventFrameReceived, {{0x01}, {0x02}}, 0},
  };
  for (const Case& c : cases) {
    // A fresh receiver for each row, so a line that ends badly cannot affect the next.
    ReceiverFixture f(8, 64);
    EXPECT_EQ(f.Feed(c.line), c.events) << c.name;
    EXPECT_EQ(f.Frames(), c.frames) << c.name;
    EXPECT_EQ(f.acks, c.acks) << c.name;
  }
}

TEST(ReceiverTest, LargestFrameFitsAndOneMoreIsDropped) {
  // The smallest ring for this frame size. All 16 bytes are DLE, so 36 arrive on the line, but the
  // limit and the ring count each pair once.
  ReceiverFixture f(16, 16 + kRingReserve);
  EXPECT_EQ(f.Feed(Framed(Repeat(0x10, 16))), kEventFrameReceived);
  EXPECT_EQ(f.Frames(), std::vector<Bytes>{Repeat(0x10, 16)});

  ReceiverFixture g(16, 64);
  // The DLE ETX behind the dropped frame then stands between frames, where
  // it is out of place as well.
  EXPECT_EQ(g.Feed(Framed(Repeat(0x33, 17))), kEventFrameTooLong | kEventProtocolError);
  EXPECT_TRUE(g.Frames().empty());
  EXPECT_EQ(g.Feed(Framed({0x01})), kEventFrameReceived) << "the next frame is received normally";
}

TEST(ReceiverTest, FullRingDropsTheArrivingFrameAndKeepsTheStoredOne) {
  // 12 bytes hold the frame of 8 but not another of 2 behind it. The mask leaves other bits raised
  // by the dropped frame unjudged.
  ReceiverFixture f(8, 12);
  EXPECT_EQ(f.Feed(Framed(Repeat(0x01, 8))), kEventFrameReceived);
  EXPECT_EQ(f.Feed(Framed(Repeat(0x02, 2))) & kEventRxRingFull, kEventRxRingFull);
  EXPECT_EQ(f.Frames(), std::vector<Bytes>{Repeat(0x01, 8)});
}

TEST(ReceiverTest, FramesWrapAroundTheEndOfTheRing) {
  // 100 data bytes pass through a ring of 9, which works only if the space of each fetched frame
  // is used again. At i = 15 and 16 further bytes become 0x10, so the doubled DLE is met at more
  // positions in the frame.
  ReceiverFixture f(5, 9);
  for (uint8_t i = 0; i < 20; ++i) {
    const Bytes data{i, 0x10, static_cast<uint8_t>(i + 1), 0xFF, i};
    ASSERT_EQ(f.Feed(Framed(data)), kEventFrameReceived);
    ASSERT_EQ(f.Frames(), std::vector<Bytes>{data});
  }
}

}  // namespace
}  // namespace vkt_link
