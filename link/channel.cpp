/*
 * Holds the driver's global state and the helpers that work on a channel record. A receive pass
 * runs on a Receiver that copies state and count from the record but points at the ring itself, so
 * only those two values need storing back afterwards.
 */
#include "link/channel.h"

#include "link/termios_transport.h"

namespace vkt_link {

namespace globals {
bool initialised = false;
ComDlcNotifier* notifier = nullptr;
ComDlcChannel channels[kChannelCount];
uint8_t readBuffer[kSerialReadChunk + 1];
TransportFactory transportFactory;
}  // namespace globals

Receiver LoadReceiver(ComDlcChannel& channel, AckHandler onAck) {
  Receiver receiver;
  receiver.state = channel.rxState.load(std::memory_order_acquire);
  receiver.count = channel.rxCount;
  receiver.maxFrame = channel.maxRxFrame;
  receiver.ring = &channel.rx;
  receiver.onAck = onAck;
  receiver.ackContext = &channel;
  return receiver;
}

void StoreReceiver(ComDlcChannel& channel, const Receiver& receiver) {
  channel.rxCount = receiver.count;
  // Stored last with release order, so a thread that acquires this state also sees the count
  // written above.
  channel.rxState.store(receiver.state, std::memory_order_release);
}

void Notify(int32_t channel, ComDlcEvents events) {
  const ComDlcChannel& record = globals::channels[channel];
  if (events != 0 && record.owner && globals::notifier) {
    globals::notifier->Post(record.owner, record.message, channel, events);
  }
}

std::unique_ptr<Transport> MakeSerialTransport(int32_t port) {
  char path[kDevicePathSize];
  if (!ComPortDevice(port, path)) return nullptr;
  return MakeTermiosTransport(path);
}

}  // namespace vkt_link
