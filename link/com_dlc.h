// The link driver: whole frames between a program and the instrument over
// up to four channels, each on a serial port COM1..COM4 or on the PCU40 USB
// box.
//
// Frames on the line are DLE STX, the data with every 0x10 doubled, DLE ETX;
// the instrument answers each frame with DLE ACK. Received frames and frames
// waiting to go out sit in two rings per channel. Time-outs are counted in
// ticks of 100 ms: the owner calls ComDlcTick every 100 ms on the thread that
// called ComDlcInit, and every call below is made on that thread too.
//
// Every tick (serial) or worker-thread pass (USB) that produced a non-zero
// event word is handed once to the notifier given at init, as
// (owner, message, channel, events), provided the channel was opened with an
// owner. For USB channels that call comes from the channel's worker thread.
//
// The namespace is vkt_link, not link: ::link is the POSIX function of
// <unistd.h>, and a namespace of that name cannot sit beside it.
//
// Results: -1 for bad use, 0 for success, small positive numbers for
// refusals; nothing is thrown.
#pragma once

#include <cstdint>

namespace vkt_link {

// The 16-bit event and status word: posted as the message's event argument
// and returned by ComDlcStatus.
using ComDlcEvents = uint16_t;

inline constexpr ComDlcEvents kEventFrameReceived = 0x0001;  // event: frame stored; status: ring holds a frame
inline constexpr ComDlcEvents kEventRxRingFull = 0x0002;     // frame being received dropped, ring full
inline constexpr ComDlcEvents kEventInputOverflow = 0x0004;  // port input buffer overflowed, input discarded
inline constexpr ComDlcEvents kEventLineError = 0x0008;      // overrun, parity, framing or break
inline constexpr ComDlcEvents kEventProtocolError = 0x0010;  // unexpected byte after DLE
inline constexpr ComDlcEvents kEventEmptyFrame = 0x0020;     // DLE STX DLE ETX
inline constexpr ComDlcEvents kEventFrameTooLong = 0x0040;   // longer than the largest receive frame
inline constexpr ComDlcEvents kEventRxTimeout = 0x0080;      // a frame stayed incomplete, dropped
inline constexpr ComDlcEvents kEventAckTimeout = 0x0100;     // no DLE ACK in time
inline constexpr ComDlcEvents kEventSending = 0x0200;        // status: a frame is written or awaits DLE ACK
inline constexpr ComDlcEvents kEventTxPending = 0x0400;      // status: frames wait in the transmit ring
inline constexpr ComDlcEvents kEventDialling = 0x0800;       // status: modem dialling in progress
inline constexpr ComDlcEvents kEventConnect = 0x1000;        // the modem answered "CONNECT"
inline constexpr ComDlcEvents kEventModemError = 0x2000;     // final for the channel
inline constexpr ComDlcEvents kEventCarrierLost = 0x4000;    // final for the channel
inline constexpr ComDlcEvents kEventUsbFailed = 0x8000;      // the USB box refused a read or write; channel dead

// Port numbers and the ranges ComDlcOpen accepts.
inline constexpr int32_t kChannelCount = 4;
inline constexpr int32_t kPortCom1 = 1;
inline constexpr int32_t kPortCom4 = 4;
inline constexpr int32_t kPortUsbBox = 5;  // refused by the serial-only library
inline constexpr int32_t kMinBaud = 150;
inline constexpr int32_t kMaxBaud = 115200;
inline constexpr int32_t kParityNone = 0;
inline constexpr int32_t kParityOdd = 1;
inline constexpr int32_t kParityEven = 2;
inline constexpr int32_t kMaxFrameSize = 16384;
inline constexpr int32_t kRingReserve = 4;  // each ring holds at least its largest frame + 4 bytes
inline constexpr int32_t kMaxTimeoutTicks = 640;
inline constexpr int32_t kMaxDialNumber = 40;
inline constexpr int32_t kTickMilliseconds = 100;

// The `what` bits of ComDlcFlush.
inline constexpr int32_t kFlushTransmit = 1;
inline constexpr int32_t kFlushReceive = 2;

// The owner window of a channel, opaque to the driver; null means nobody is
// told about events.
using ComDlcOwner = void*;

// Delivers one (channel, event word) pair to the owner. The programs queue
// it to their window (gui::PostMessage); it must be callable from any
// thread, since USB channels report from their worker threads.
class ComDlcNotifier {
 public:
  virtual void Post(ComDlcOwner owner, uint32_t message, int32_t channel, ComDlcEvents events) = 0;

 protected:
  ~ComDlcNotifier() = default;
};

// Marks the four channels closed and remembers the notifier (may be null);
// 0, also when already initialised. The notifier must outlive ComDlcExit.
int32_t ComDlcInit(ComDlcNotifier* notifier);

// Opens the lowest free channel on port 1..4 (COM1..COM4) or 5 (the USB
// box); the channel number 0..3, or -1 when the driver is not initialised,
// no channel is free, an argument is out of range or the port cannot be
// opened. dialNumber is null or at most 40 characters; with one the modem is
// reset and dialled before frames may be sent.
int32_t ComDlcOpen(int32_t port, int32_t baud, int32_t dataBits, int32_t stopBits, int32_t parity,
                   int32_t maxRxFrame, int32_t maxTxFrame, int32_t rxRingSize, int32_t txRingSize,
                   int32_t rxTimeoutTicks, int32_t ackTimeoutTicks, ComDlcOwner ownerWindow,
                   uint32_t message, const char* dialNumber);

// Queues one frame of 1..maxTxFrame bytes: 0 queued, 1 the transmit ring has
// no room (nothing queued), 2 the modem is not connected, -1 bad use.
int32_t ComDlcSend(int32_t channel, const uint8_t* data, int32_t length);

// Moves the oldest received frame into buffer, which holds maxRxFrame bytes;
// its length, 0 when none waits, -1 bad use. Clears the accumulated errors.
int32_t ComDlcReceive(int32_t channel, uint8_t* buffer);

// The channel's ComDlcEvents status word, or -1 for bad use. An
// acknowledgement time-out and the accumulated error bits are reported once.
int32_t ComDlcStatus(int32_t channel);

// Empties the transmit side (bit 0) and/or the receive side (bit 1):
// 0 done, 1 the modem is not connected, -1 bad use or a USB channel.
int32_t ComDlcFlush(int32_t channel, int32_t what);

// Closes an open channel (DTR dropped on a serial port, the worker thread
// stopped on the USB box); nothing for a bad or closed channel.
void ComDlcClose(int32_t channel);

// Closes every channel and leaves the driver uninitialised.
void ComDlcExit();

// Serves every open serial channel: completes writes, reads what arrived,
// assembles frames, counts the time-outs and posts the events. The owner
// calls it every 100 ms; USB channels keep their own time.
void ComDlcTick();
// The same between two ticks, counting no time: what arrived is taken, its
// frames stored and acknowledged and their events posted at once, so an
// owner that looks often follows a reply as soon as its last byte is in.
void ComDlcPoll();

}  // namespace vkt_link
