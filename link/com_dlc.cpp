// The driver's eight functions and the tick. Built twice: into vkt_link with
// the USB box (VKT_LINK_WITH_USB=1) and into vkt_link_serial without it.
#include "link/com_dlc.h"

#include <cstring>

#include "link/channel.h"
#include "link/serial_channel.h"
#if VKT_LINK_WITH_USB
#include "link/usb_channel.h"
#endif

namespace vkt_link {
namespace {

#if VKT_LINK_WITH_USB
constexpr int32_t kLastPort = kPortUsbBox;
#else
constexpr int32_t kLastPort = kPortCom4;
#endif

std::unique_ptr<Transport> MakeRealTransport(int32_t port) {
#if VKT_LINK_WITH_USB
  if (port == kPortUsbBox) return MakeUsbBoxTransport();
#endif
  return MakeSerialTransport(port);
}

// Gate for the calls that take a channel number: an uninitialised driver, a number outside the
// table and a closed channel all give null, so callers need only one test.
ComDlcChannel* OpenChannel(int32_t channel) {
  if (!globals::initialised || channel < 0 || channel >= kChannelCount) return nullptr;
  ComDlcChannel& record = globals::channels[channel];
  return record.open ? &record : nullptr;
}

bool InRange(int32_t value, int32_t low, int32_t high) {
  return value >= low && value <= high;
}

// Clears the record field by field, because its atomic members rule out assigning a fresh
// ComDlcChannel. Ring positions go back to zero, but the ring storage, the staging buffer and
// usbChannel are left as they are.
void ResetChannel(ComDlcChannel& c) {
  c.transport.reset();
  c.owner = nullptr;
  c.message = 0;
  c.open = false;
  c.rxState.store(kRxIdle);
  c.rxCount = 0;
  c.maxRxFrame = 0;
  c.maxTxFrame = 0;
  c.ackState.store(kAckIdle);
  c.errorBits.store(0);
  c.ackTimeoutTicks = 0;
  c.modemAnswerLength = 0;
  c.rxTimeoutTicks = 0;
  c.rxTimeoutCounter = 0;
  c.carrierWatch = false;
  c.usb = false;
  c.rx.read.store(0);
  c.rx.frameEnd.store(0);
  c.rx.write = 0;
  c.tx.read.store(0);
  c.tx.running = 0;
  c.tx.write.store(0);
  c.stagedLength = 0;
  c.stagedSent = 0;
  std::memset(c.dialCommand, 0, sizeof c.dialCommand);
  std::memset(c.modemAnswer, 0, sizeof c.modemAnswer);
}

}  // namespace

void SetTransportFactory(TransportFactory factory) {
  // An empty function brings the real ports back.
  globals::transportFactory = factory ? std::move(factory) : TransportFactory(MakeRealTransport);
}

int32_t ComDlcInit(ComDlcNotifier* notifier) {
  // A repeated call keeps the first notifier and leaves open channels alone.
  if (globals::initialised) return 0;
  globals::notifier = notifier;
  // This overwrites an earlier choice, so SetTransportFactory takes effect only when called after
  // ComDlcInit.
  globals::transportFactory = MakeRealTransport;
  for (ComDlcChannel& channel : globals::channels) ResetChannel(channel);
  std::memset(globals::readBuffer, 0, sizeof globals::readBuffer);
  globals::initialised = true;
  return 0;
}

int32_t ComDlcOpen(int32_t port, int32_t baud, int32_t dataBits, int32_t stopBits, int32_t parity,
                   int32_t maxRxFrame, int32_t maxTxFrame, int32_t rxRingSize, int32_t txRingSize,
                   int32_t rxTimeoutTicks, int32_t ackTimeoutTicks, ComDlcOwner ownerWindow,
                   uint32_t message, const char* dialNumber) {
  if (!globals::initialised) return -1;
  int32_t index = 0;
  while (index < kChannelCount && globals::channels[index].open) ++index;
  if (index == kChannelCount) return -1;
  // Everything is checked before the record is touched, so a refused call leaves the free slot as
  // it was. The ring reserve covers the two length bytes stored with a frame and the slot that
  // must stay empty: a 1024-byte receive frame takes 1026 bytes plus one free, within the required
  // 1028. strnlen looks at no more than 41 characters of the dial number.
  const bool valid = InRange(port, kPortCom1, kLastPort) && InRange(baud, kMinBaud, kMaxBaud) &&
                     (dataBits == 7 || dataBits == 8) && (stopBits == 1 || stopBits == 2) &&
                     InRange(parity, kParityNone, kParityEven) && InRange(maxRxFrame, 1, kMaxFrameSize) &&
                     InRange(maxTxFrame, 1, kMaxFrameSize) && rxRingSize >= maxRxFrame + kRingReserve &&
                     txRingSize >= maxTxFrame + kRingReserve && InRange(ackTimeoutTicks, 0, kMaxTimeoutTicks) &&
                     InRange(rxTimeoutTicks, 0, kMaxTimeoutTicks) &&
                     (!dialNumber || strnlen(dialNumber, kMaxDialNumber + 1) <= kMaxDialNumber);
  if (!valid) return -1;
  ComDlcChannel& channel = globals::channels[index];
  // Must come before the assignments below, as it zeroes the same fields.
  ResetChannel(channel);
  channel.owner = ownerWindow;
  channel.message = message;
  channel.maxRxFrame = maxRxFrame;
  channel.maxTxFrame = maxTxFrame;
  channel.ackTimeoutTicks = ackTimeoutTicks;
  channel.rxTimeoutTicks = rxTimeoutTicks;
#if VKT_LINK_WITH_USB
  if (port == kPortUsbBox) return OpenUsbChannel(index, rxRingSize, txRingSize);
#endif
  const LineSettings line{baud, dataBits, stopBits, parity, dialNumber != nullptr};
  // Success is 0 here and has to be turned into the channel number, whereas the result of
  // OpenUsbChannel is passed on unchanged.
  return OpenSerialChannel(channel, port, line, rxRingSize, txRingSize, dialNumber) == 0 ? index : -1;
}

int32_t ComDlcSend(int32_t channel, const uint8_t* data, int32_t length) {
  ComDlcChannel* c = OpenChannel(channel);
  if (!c || !data || length < 1 || length > c->maxTxFrame) return -1;
  // Tested before PutFrame, so a refusal with 2 leaves the transmit ring unchanged.
  if (c->rxState.load() > kRxLastLinkState) return 2;
  if (!PutFrame(c->tx, data, length)) return 1;
#if VKT_LINK_WITH_USB
  if (c->usb) {
    WakeUsbChannel(*c);
    return 0;
  }
#endif
  // The frame is already queued, so the result is 0 whatever this call manages to send.
  SendNextSerialFrame(*c);
  return 0;
}

int32_t ComDlcReceive(int32_t channel, uint8_t* buffer) {
  ComDlcChannel* c = OpenChannel(channel);
  if (!c || !buffer) return -1;
  const int32_t length = TakeFrame(c->rx, buffer);
  if (length == 0) return 0;
  // Reached only when a frame was taken; an empty ring returns above and keeps the error bits for
  // ComDlcStatus.
  c->errorBits.exchange(0);
  return length;
}

int32_t ComDlcStatus(int32_t channel) {
  ComDlcChannel* c = OpenChannel(channel);
  if (!c) return -1;
  uint32_t word = 0;
  // Compares with frameEnd rather than the write position, so a frame still being assembled does
  // not count.
  if (c->rx.read.load() != c->rx.frameEnd.load(std::memory_order_acquire)) word |= kEventFrameReceived;
  if (c->tx.read.load(std::memory_order_acquire) != c->tx.write.load()) word |= kEventTxPending;
  const int32_t ack = c->ackState.load();
  // Of the remaining values, 0 is idle and 1 is a time-out, which is handled next.
  if (ack == kAckWriting || ack >= 2) word |= kEventSending;
  int32_t timedOut = kAckTimedOut;
  // Only a state of exactly 1 is reported and set to idle, in one atomic step. A running count
  // such as 5 stays untouched, and a change made by the USB thread in between is not overwritten.
  if (c->ackState.compare_exchange_strong(timedOut, kAckIdle)) word |= kEventAckTimeout;
  // Reading and clearing in one exchange keeps a bit that the other thread sets at the same moment
  // from being lost.
  word |= c->errorBits.exchange(0);
  switch (c->rxState.load()) {
    case kRxCarrierLost: word |= kEventCarrierLost; break;
    case kRxModemError: word |= kEventModemError; break;
    case kRxAwaitReset:
    case kRxAwaitConnect: word |= kEventDialling; break;
    default: break;
  }
#if VKT_LINK_WITH_USB
  if (c->usb && UsbChannelFailed(*c)) word |= kEventUsbFailed;
#endif
  // The word stays positive even with its top bit set: 0x8000 comes back as 32768 and cannot be
  // mistaken for -1.
  return static_cast<int32_t>(word & 0xFFFF);
}

int32_t ComDlcFlush(int32_t channel, int32_t what) {
  ComDlcChannel* c = OpenChannel(channel);
  // USB channels are refused because the stores below reset both ends of each ring, which needs a
  // single thread using them.
  if (!c || c->usb || !InRange(what, 1, 3)) return -1;
  if (c->rxState.load() > kRxLastLinkState) return 1;
  if (what & kFlushTransmit) {
    c->tx.read.store(0);
    c->tx.write.store(0);
    // Ends the wait for an acknowledgement too, so no time-out follows for a frame sent before the
    // flush.
    c->ackState.store(kAckIdle);
  }
  if (what & kFlushReceive) {
    c->rx.read.store(0);
    c->rx.frameEnd.store(0);
    // Abandons a half-received frame. The ring's write position needs no reset, since the next
    // frame start reloads it from frameEnd.
    c->rxState.store(kRxIdle);
    c->errorBits.store(0);
    // Fetched only to be discarded: a transport such as FakeLine clears its latched errors on a
    // fetch, so old ones are not reported after the flush.
    c->transport->FetchStatus();
  }
  return 0;
}

void ComDlcClose(int32_t channel) {
  ComDlcChannel* c = OpenChannel(channel);
  if (!c) return;
#if VKT_LINK_WITH_USB
  if (c->usb) {
    CloseUsbChannel(*c);
    return;
  }
#endif
  CloseSerialChannel(*c);
}

void ComDlcExit() {
  if (!globals::initialised) return;
  // Has to run while initialised is still true, because OpenChannel would otherwise return null
  // and nothing would be closed. Channels that are not open are skipped by ComDlcClose.
  for (int32_t channel = 0; channel < kChannelCount; ++channel) ComDlcClose(channel);
  globals::initialised = false;
}

namespace {

void ServeSerialChannels(bool countTick) {
  if (!globals::initialised) return;
  for (int32_t index = 0; index < kChannelCount; ++index) {
    ComDlcChannel& channel = globals::channels[index];
    if (!channel.open || channel.usb) continue;
    // Called for quiet channels as well; Notify drops an empty event word.
    Notify(index, ServeSerialChannel(channel, countTick));
  }
}

}  // namespace

void ComDlcTick() { ServeSerialChannels(true); }

void ComDlcPoll() { ServeSerialChannels(false); }

}  // namespace vkt_link
