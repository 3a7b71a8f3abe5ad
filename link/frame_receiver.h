// The receiver: unframes the byte stream of a channel, one byte at a time,
// into its receive ring. The same for serial and USB channels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "link/com_dlc.h"
#include "link/ring.h"

namespace vkt_link {

inline constexpr uint8_t kDle = 0x10;
inline constexpr uint8_t kStx = 0x02;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr uint8_t kAck = 0x06;

// Receiver states; 9 and up are the modem states of a serial channel, in
// which the receiver is not fed.
inline constexpr int32_t kRxIdle = 0;
inline constexpr int32_t kRxDleIdle = 1;
inline constexpr int32_t kRxInFrame = 2;
inline constexpr int32_t kRxDleInFrame = 3;
inline constexpr int32_t kRxLastLinkState = 4;  // above: the modem holds the channel
inline constexpr int32_t kRxCarrierLost = 9;
inline constexpr int32_t kRxModemError = 10;
inline constexpr int32_t kRxAwaitReset = 11;
inline constexpr int32_t kRxAwaitConnect = 12;

// Told of every DLE ACK, wherever it stands in the stream.
using AckHandler = void (*)(void* context);

struct Receiver {
  int32_t state = kRxIdle;
  int32_t count = 0;  // data bytes of the arriving frame
  int32_t maxFrame = 1;
  ReceiveRing* ring = nullptr;
  AckHandler onAck = nullptr;
  void* ackContext = nullptr;
};

// Feeds bytes through the receiver; the event bits raised on the way.
ComDlcEvents ReceiveBytes(Receiver& receiver, const uint8_t* bytes, size_t count);

}  // namespace vkt_link
