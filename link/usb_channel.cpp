/*
 * Moves frames between a channel's rings and the USB box on a worker thread of its own.
 * OpenUsbChannel sets up the transport and rings, starts the thread and waits until the device has
 * opened or failed. Each pass of the worker then sends what the acknowledgement state allows,
 * reads waiting reports, counts time-outs and posts events, before sleeping until a wake-up or the
 * next poll. The thread state is how the two sides tell each other of start, failure and stop.
 * Closing joins the worker before anything is freed.
 */
#include "link/usb_channel.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace vkt_link {

// The atomic thread state is shared with the threads that open and close the channel, and the
// mutex guards woken alone. The byte count, pending events and report buffers belong to the worker
// and need no lock.
struct UsbChannel {
  std::atomic<int32_t> threadState{kUsbStarting};
  int32_t remaining = 0;  // data bytes of the current frame not yet in a report
  ComDlcEvents pending = 0;  // raised, not yet posted
  uint8_t rxReport[kUsbReportSize] = {};
  uint8_t txReport[kUsbReportSize] = {};
  std::mutex mutex;
  std::condition_variable wake;
  bool woken = false;
  std::thread thread;
};

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kHousekeepingPeriod = std::chrono::milliseconds(kTickMilliseconds);
// Reports are polled at this pace between wake-ups; hidapi cannot wait for
// a report and for the wake-up at once.
constexpr auto kPollPeriod = std::chrono::milliseconds(5);

void Fail(UsbChannel& usb) {
  // Changes the state only from running, so a stop request made meanwhile is not overwritten by a
  // failure.
  int32_t running = kUsbRunning;
  usb.threadState.compare_exchange_strong(running, kUsbFailed);
}

void AckUsb(void* context) {
  static_cast<ComDlcChannel*>(context)->ackState.store(kAckIdle, std::memory_order_release);
}

// Puts the next piece of the current frame into one report and writes it;
// false when nothing could go.
bool WriteNextReport(ComDlcChannel& channel, UsbChannel& usb) {
  TransmitRing& tx = channel.tx;
  const int32_t ack = channel.ackState.load(std::memory_order_acquire);
  // Holds output back while the ring is empty or a finished frame awaits its acknowledgement;
  // values from 2 up are the time-out countdown. The later pieces of a long frame are not held
  // back, because the state changes only at a frame's end.
  if (tx.running == tx.write.load(std::memory_order_acquire) || ack == kAckWriting || ack >= 2 ||
      usb.threadState.load() != kUsbRunning) {
    return false;
  }
  uint8_t* report = usb.txReport;
  std::memset(report, 0, kUsbReportSize);
  uint8_t* link = report + 2;
  int32_t n = 0;
  int32_t position = tx.running;
  // Zero means that a new frame starts here. Its length occupies the first two ring positions,
  // which are stepped over and not sent.
  if (usb.remaining == 0) {
    usb.remaining = FrameLengthAt(tx.block, tx.size, position);
    position = RingNext(RingNext(position, tx.size), tx.size);
    link[n++] = kDle;
    link[n++] = kStx;
  }
  // The limit applies before doubling, so both halves of a doubled DLE always share a report.
  const int32_t take = std::min(usb.remaining, kUsbReportDataBytes);
  for (int32_t i = 0; i < take; ++i) {
    const uint8_t byte = tx.block[static_cast<size_t>(position)];
    position = RingNext(position, tx.size);
    link[n++] = byte;
    if (byte == kDle) link[n++] = kDle;
  }
  usb.remaining -= take;
  if (usb.remaining == 0) {
    link[n++] = kDle;
    link[n++] = kEtx;
    channel.ackState.store(kAckWriting, std::memory_order_release);
  }
  report[1] = static_cast<uint8_t>(n);
  const bool written = channel.transport->Write(report, kUsbReportSize) >= 0;
  tx.running = position;
  if (!written) {
    Fail(usb);
    return false;
  }
  // Ring space is released only when the whole frame has gone; until then tx.running alone marks
  // the progress. For a 29-byte frame tx.running advances 30 positions with the first report,
  // length included, and tx.read follows by 31 after the second.
  if (usb.remaining == 0) tx.read.store(position, std::memory_order_release);
  return true;
}

void ParseReport(ComDlcChannel& channel, UsbChannel& usb, int32_t length) {
  const int32_t count = usb.rxReport[1];
  // The length includes the report number and the count byte. A length of 4 leaves 2 link bytes,
  // so a count of 5 is rejected.
  if (length < 2 || count > length - 2) return;
  Receiver receiver = LoadReceiver(channel, AckUsb);
  const ComDlcEvents raised = ReceiveBytes(receiver, usb.rxReport + 2, static_cast<size_t>(count));
  StoreReceiver(channel, receiver);
  // Any well-formed report restarts the receive time-out, even one with a count of 0.
  channel.rxTimeoutCounter = 0;
  // Errors accumulate for the status call as well as being posted; a received frame is only
  // posted.
  if (raised & ~kEventFrameReceived) channel.errorBits.fetch_or(raised & ~kEventFrameReceived);
  usb.pending |= raised;
}

void ReadReports(ComDlcChannel& channel, UsbChannel& usb) {
  // Checking the state between reports lets a stop request end the loop even while input keeps
  // coming.
  while (usb.threadState.load() == kUsbRunning) {
    const int32_t n = channel.transport->Read(usb.rxReport, kUsbReportSize);
    if (n == 0) return;
    if (n < 0) {
      Fail(usb);
      return;
    }
    ParseReport(channel, usb, n);
  }
}

void Housekeeping(ComDlcChannel& channel, UsbChannel& usb) {
  // A finished frame turns idle at once when no time-out is set. Otherwise the countdown starts at
  // the time-out plus one and expires at 2: a time-out of 3 is stored as 4 and falls to 3, then 2.
  const int32_t timeout = channel.ackTimeoutTicks;
  int32_t ack = UpdateAckState(channel, [timeout](int32_t state) {
    return state == kAckWriting ? (timeout == 0 ? kAckIdle : timeout + 1) : state;
  });
  if (ack == 2) {
    // The exchange takes effect only if the state is still the one just examined, so a change made
    // in between is kept.
    if (channel.ackState.compare_exchange_strong(ack, kAckTimedOut)) usb.pending |= kEventAckTimeout;
  } else if (ack > 2) {
    channel.ackState.compare_exchange_strong(ack, ack - 1);
  }
  const int32_t state = channel.rxState.load();
  // Only an unfinished reception is timed. The first pass loads the counter, later ones lower it,
  // and at 1 the partial frame is dropped. A setting of 0 reloads 0 each time and so never
  // expires.
  if (state < kRxDleIdle || state > kRxDleInFrame) {
    channel.rxTimeoutCounter = 0;
  } else if (channel.rxTimeoutCounter == 0) {
    channel.rxTimeoutCounter = channel.rxTimeoutTicks;
  } else if (channel.rxTimeoutCounter == 1) {
    channel.rxTimeoutCounter = 0;
    channel.rxState.store(kRxIdle);
    channel.errorBits.fetch_or(kEventRxTimeout);
    usb.pending |= kEventRxTimeout;
  } else {
    --channel.rxTimeoutCounter;
  }
}

void WaitForWake(UsbChannel& usb) {
  std::unique_lock lock(usb.mutex);
  // The flag keeps a wake-up that came before the wait from being lost, and the predicate ignores
  // spurious ones.
  usb.wake.wait_for(lock, kPollPeriod, [&usb] { return usb.woken; });
  usb.woken = false;
}

void Post(int32_t index, ComDlcChannel& channel, UsbChannel& usb) {
  // Without an owner the events stay pending.
  if (!channel.owner) return;
  // A failure is posted in place of whatever else is pending.
  if (usb.threadState.load() == kUsbFailed) {
    Notify(index, kEventUsbFailed);
  } else if (usb.pending) {
    Notify(index, usb.pending);
  }
  usb.pending = 0;
}

void RunUsbChannel(int32_t index) {
  ComDlcChannel& channel = globals::channels[index];
  UsbChannel& usb = *channel.usbChannel;
  if (!channel.transport->Open()) {
    usb.threadState.store(kUsbOpenFailed);
    usb.threadState.notify_all();
    return;
  }
  usb.threadState.store(kUsbRunning);
  usb.threadState.notify_all();
  Clock::time_point noted = Clock::now();
  while (usb.threadState.load() == kUsbRunning) {
    while (WriteNextReport(channel, usb)) {
    }
    ReadReports(channel, usb);
    if (Clock::now() - noted > kHousekeepingPeriod) {
      // Counts from now, not from the due time, so a delayed worker does not catch up on missed
      // passes.
      noted = Clock::now();
      Housekeeping(channel, usb);
    }
    Post(index, channel, usb);
    // Comes after Post, so a failure is reported before the worker leaves and closes the device.
    if (usb.threadState.load() != kUsbRunning) break;
    WaitForWake(usb);
  }
  channel.transport->Close();
}

// Also cleans up a partly opened channel. The thread must have been joined or never started, since
// destroying a joinable std::thread terminates the program.
void FreeUsbChannel(ComDlcChannel& channel) {
  delete channel.usbChannel;
  channel.usbChannel = nullptr;
  channel.transport.reset();
  FreeRing(channel.rx);
  FreeRing(channel.tx);
  channel.open = false;
}

}  // namespace

int32_t OpenUsbChannel(int32_t index, int32_t rxRingSize, int32_t txRingSize) {
  ComDlcChannel& channel = globals::channels[index];
  channel.usb = true;
  channel.transport = globals::transportFactory(kPortUsbBox);
  channel.usbChannel = new (std::nothrow) UsbChannel;
  if (!channel.transport || !channel.usbChannel || !AllocateRing(channel.rx, rxRingSize) ||
      !AllocateRing(channel.tx, txRingSize)) {
    FreeUsbChannel(channel);
    return -1;
  }
  UsbChannel& usb = *channel.usbChannel;
  channel.open = true;
  try {
    usb.thread = std::thread(RunUsbChannel, index);
  } catch (const std::system_error&) {
    FreeUsbChannel(channel);
    return -1;
  }
  // Blocks until the worker has tried to open the device. A worker that started and failed
  // straight away is also joined and undone below.
  usb.threadState.wait(kUsbStarting);
  if (usb.threadState.load() == kUsbRunning) return index;
  usb.thread.join();
  FreeUsbChannel(channel);
  return -1;
}

void CloseUsbChannel(ComDlcChannel& channel) {
  UsbChannel& usb = *channel.usbChannel;
  // The state must change before the wake-up, so that the worker finds the request when it wakes.
  // Joining before the free keeps the worker from using released memory.
  usb.threadState.store(kUsbStopRequested);
  WakeUsbChannel(channel);
  usb.thread.join();
  FreeUsbChannel(channel);
}

void WakeUsbChannel(ComDlcChannel& channel) {
  UsbChannel& usb = *channel.usbChannel;
  {
    std::lock_guard lock(usb.mutex);
    usb.woken = true;
  }
  usb.wake.notify_one();
}

bool UsbChannelFailed(const ComDlcChannel& channel) {
  return channel.usbChannel->threadState.load() == kUsbFailed;
}

}  // namespace vkt_link
