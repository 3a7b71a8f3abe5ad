/*
 * Turns a byte stream into length-prefixed frames in a ring, one byte at a time through a state
 * machine. State and count live in the Receiver, so a frame may be spread over several
 * ReceiveBytes calls. Data is written beyond frameEnd and reaches the reader only when EndFrame
 * moves that mark, so an abandoned frame needs no clean-up.
 */
#include "link/frame_receiver.h"

namespace vkt_link {
namespace {

struct Pass {
  Receiver& r;
  ComDlcEvents events = 0;

  // Moves the write position on; reaching the reader drops the frame.
  bool Advance() {
    ReceiveRing& ring = *r.ring;
    ring.write = RingNext(ring.write, ring.size);
    // Equal positions mean an empty ring, so the write position may never catch up with the
    // reader.
    if (ring.write == ring.read.load(std::memory_order_acquire)) {
      events |= kEventRxRingFull;
      r.state = kRxIdle;
      return false;
    }
    return true;
  }

  // Leaves room for the length in front of the data.
  void StartFrame() {
    r.count = 0;
    r.ring->write = r.ring->frameEnd.load(std::memory_order_relaxed);
    if (Advance()) Advance();
  }

  void StoreData(uint8_t byte) {
    if (r.count >= r.maxFrame) {
      events |= kEventFrameTooLong;
      r.state = kRxIdle;
      return;
    }
    r.ring->block[static_cast<size_t>(r.ring->write)] = byte;
    if (Advance()) ++r.count;
  }

  void EndFrame() {
    if (r.count == 0) {
      events |= kEventEmptyFrame;
      return;
    }
    ReceiveRing& ring = *r.ring;
    const int32_t end = ring.frameEnd.load(std::memory_order_relaxed);
    // Fills the two bytes StartFrame skipped, low byte first: a length of 300 is stored as 0x2C,
    // 0x01.
    ring.block[static_cast<size_t>(end)] = static_cast<uint8_t>(r.count & 0xFF);
    ring.block[static_cast<size_t>(RingNext(end, ring.size))] = static_cast<uint8_t>(r.count >> 8);
    // The release store publishes the data and length written before it.
    ring.frameEnd.store(ring.write, std::memory_order_release);
    events |= kEventFrameReceived;
  }

  void Acknowledge() {
    if (r.onAck) r.onAck(r.ackContext);
  }

  void Byte(uint8_t byte) {
    switch (r.state) {
      case kRxIdle:
        if (byte == kDle) r.state = kRxDleIdle;
        break;
      case kRxDleIdle:
        // The state is set before StartFrame, which puts it back to idle when the ring is full. A
        // repeated DLE stays in this state, so DLE DLE STX still opens a frame.
        r.state = byte == kStx ? kRxInFrame : byte == kDle ? kRxDleIdle : kRxIdle;
        StartFrame();
        if (byte == kAck) {
          Acknowledge();
        } else if (r.state < kRxInFrame) {
          events |= kEventProtocolError;
        }
        break;
      case kRxInFrame:
        if (byte == kDle) {
          r.state = kRxDleInFrame;
        } else {
          StoreData(byte);
        }
        break;
      case kRxDleInFrame:
        InFrameControl(byte);
        break;
      default:
        break;
    }
  }

  void InFrameControl(uint8_t byte) {
    switch (byte) {
      case kDle:
        // Set before StoreData, which may itself end the frame by going idle.
        r.state = kRxInFrame;
        StoreData(kDle);
        break;
      case kEtx:
        EndFrame();
        r.state = kRxIdle;
        break;
      case kStx:
        r.state = kRxInFrame;
        StartFrame();
        events |= kEventProtocolError;
        break;
      case kAck:
        Acknowledge();
        // An acknowledgement arriving inside a frame is not stored, and the frame goes on.
        r.state = kRxInFrame;
        break;
      default:
        events |= kEventProtocolError;
        r.state = kRxIdle;
        break;
    }
  }
};

}  // namespace

ComDlcEvents ReceiveBytes(Receiver& receiver, const uint8_t* bytes, size_t count) {
  Pass pass{receiver};
  for (size_t i = 0; i < count; ++i) pass.Byte(bytes[i]);
  return pass.events;
}

}  // namespace vkt_link
