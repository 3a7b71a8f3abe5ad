// The channel record and the driver's globals, shared by the driver's
// functions, the serial poll and the USB worker thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "link/com_dlc.h"
#include "link/frame_receiver.h"
#include "link/ring.h"
#include "link/transport.h"

namespace vkt_link {

// Acknowledgement states; 2 and above count the time-out down.
inline constexpr int32_t kAckIdle = 0;
inline constexpr int32_t kAckWriting = -1;
inline constexpr int32_t kAckTimedOut = 1;

inline constexpr int32_t kDialCommandSize = 48;
inline constexpr int32_t kModemAnswerSize = 128;
inline constexpr int32_t kSerialReadChunk = 255;

struct UsbChannel;

struct ComDlcChannel {
  std::unique_ptr<Transport> transport;
  ComDlcOwner owner = nullptr;
  uint32_t message = 0;
  bool open = false;
  // The receiver's state and count live here between passes; the state is
  // read by the owner's thread (ComDlcSend, ComDlcStatus) too.
  std::atomic<int32_t> rxState{kRxIdle};
  int32_t rxCount = 0;
  int32_t maxRxFrame = 0;
  int32_t maxTxFrame = 0;
  // Written by both threads of a USB channel: changed only by exchange or
  // compare-exchange, so neither side loses the other's update.
  std::atomic<int32_t> ackState{kAckIdle};
  std::atomic<uint32_t> errorBits{0};
  int32_t ackTimeoutTicks = 0;
  int32_t modemAnswerLength = 0;
  int32_t rxTimeoutTicks = 0;
  int32_t rxTimeoutCounter = 0;
  bool carrierWatch = false;
  bool usb = false;
  ReceiveRing rx;
  TransmitRing tx;
  // Serial: the stuffed frame being written, and how much the port took.
  std::unique_ptr<uint8_t[]> staging;
  int32_t stagedLength = 0;
  int32_t stagedSent = 0;
  char dialCommand[kDialCommandSize] = {};
  char modemAnswer[kModemAnswerSize] = {};
  // The box's thread and reports; null on serial channels and always in the
  // serial-only library.
  UsbChannel* usbChannel = nullptr;
};

// The receiver of a channel, loaded from and stored back into the record
// around each pass.
Receiver LoadReceiver(ComDlcChannel& channel, AckHandler onAck);
void StoreReceiver(ComDlcChannel& channel, const Receiver& receiver);

// Sets the acknowledgement state with a compare-exchange loop: step maps
// the current value to the new one.
template <typename Step>
int32_t UpdateAckState(ComDlcChannel& channel, Step step) {
  int32_t current = channel.ackState.load(std::memory_order_acquire);
  int32_t next = step(current);
  while (next != current &&
         !channel.ackState.compare_exchange_weak(current, next, std::memory_order_acq_rel)) {
    next = step(current);
  }
  return next;
}

namespace globals {
extern bool initialised;
extern ComDlcNotifier* notifier;
extern ComDlcChannel channels[kChannelCount];
// Shared by the serial channels, served one after another within a tick;
// a NUL is kept behind the last byte read.
extern uint8_t readBuffer[kSerialReadChunk + 1];
extern TransportFactory transportFactory;
}  // namespace globals

void Notify(int32_t channel, ComDlcEvents events);

// The real ports: termios for 1..4, null for the box (the USB library
// makes that one itself).
std::unique_ptr<Transport> MakeSerialTransport(int32_t port);

}  // namespace vkt_link
