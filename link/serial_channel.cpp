/*
 * Runs the DLE-framed link over a serial port, with one frame in flight at a time and ackState
 * telling how far it has come. After OpenSerialChannel succeeds, repeated ServeSerialChannel calls
 * push out the staged frame, poll the input and count time-outs. The poll works on a loaded
 * Receiver and stores it back at the end; an acknowledgement found in the input calls AckSerial,
 * which may stage the next frame before the poll returns. On a dialled channel the same poll first
 * carries the modem dialogue.
 */
#include "link/serial_channel.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace vkt_link {
namespace {

void AckSerial(void* context) {
  auto& channel = *static_cast<ComDlcChannel*>(context);
  channel.ackState.store(kAckIdle, std::memory_order_release);
  SendNextSerialFrame(channel);
}

void WriteText(ComDlcChannel& channel, const char* text) {
  channel.transport->Write(reinterpret_cast<const uint8_t*>(text), std::strlen(text));
}

// Pushes what the port did not take yet; true when the whole staged frame
// has been handed over (a failed port counts as done: the acknowledgement
// wait reports the lost frame).
bool WriteCompleted(ComDlcChannel& channel) {
  // The port may take only part: of 20 staged bytes it takes 12, and the next call goes on at
  // offset 12 with the other 8.
  if (channel.stagedSent < channel.stagedLength) {
    const int32_t n = channel.transport->Write(channel.staging.get() + channel.stagedSent,
                                               static_cast<size_t>(channel.stagedLength - channel.stagedSent));
    channel.stagedSent = n < 0 ? channel.stagedLength : channel.stagedSent + n;
  }
  return channel.stagedSent >= channel.stagedLength;
}

void DiscardInput(ComDlcChannel& channel) {
  while (channel.transport->Read(globals::readBuffer, kSerialReadChunk) > 0) {
  }
}

// After a line error or an overflow the frame and the pending input go.
bool ApplyErrors(ComDlcChannel& channel, const LineStatus& status, int32_t& state, ComDlcEvents& word) {
  bool discarded = false;
  for (const auto& [flag, bit] : {std::pair{status.lineError, kEventLineError},
                                  std::pair{status.inputOverflow, kEventInputOverflow}}) {
    if (!flag) continue;
    word |= bit;
    // An error while dialling (states 11 and 12) ends the dialogue in kRxModemError; the link
    // states return to idle.
    state = state >= kRxModemError ? kRxModemError : kRxIdle;
    DiscardInput(channel);
    discarded = true;
  }
  return discarded;
}

bool CheckErrors(ComDlcChannel& channel, int32_t& state, ComDlcEvents& word) {
  return ApplyErrors(channel, channel.transport->FetchStatus(), state, word);
}

void AppendModemAnswer(ComDlcChannel& channel, const uint8_t* bytes, int32_t n) {
  // The >= keeps a byte for the terminator that ModemDialogue writes. A chunk that does not fit is
  // dropped whole.
  if (channel.modemAnswerLength + n >= kModemAnswerSize) return;
  std::memcpy(channel.modemAnswer + channel.modemAnswerLength, bytes, static_cast<size_t>(n));
  channel.modemAnswerLength += n;
}

// Judges one collected answer and empties the collection for the next. A bare echo of the command
// sent leaves the state waiting, because the modem's real answer may still follow; text with
// neither echo nor the expected word is an error.
void ModemDialogue(ComDlcChannel& channel, int32_t& state, ComDlcEvents& word) {
  channel.modemAnswer[channel.modemAnswerLength] = '\0';
  channel.modemAnswerLength = 0;
  const char* answer = channel.modemAnswer;
  if (state == kRxAwaitReset) {
    if (std::strstr(answer, "OK")) {
      WriteText(channel, channel.dialCommand);
      state = kRxAwaitConnect;
    } else if (!std::strstr(answer, "ATZ\r")) {
      state = kRxModemError;
      word |= kEventModemError;
    }
  } else if (std::strstr(answer, "CONNECT")) {
    state = kRxIdle;
    word |= kEventConnect;
  } else if (!std::strstr(answer, channel.dialCommand)) {
    state = kRxModemError;
    word |= kEventModemError;
  }
}

// Takes what arrived; with countTick an input that stays silent inside a
// frame also counts towards its time-out.
ComDlcEvents PollSerial(ComDlcChannel& channel, bool countTick) {
  ComDlcEvents word = 0;
  const LineStatus status = channel.transport->FetchStatus();
  Receiver receiver = LoadReceiver(channel, AckSerial);
  int32_t& state = receiver.state;
  if (state == kRxCarrierLost || state == kRxModemError) return 0;
  const bool dialling = state == kRxAwaitReset || state == kRxAwaitConnect;
  if (dialling && status.ctsHold && status.pendingOutput > 0) {
    channel.rxState.store(kRxModemError);
    return kEventModemError;
  }
  // While dialling there is no carrier yet, so its absence counts only afterwards.
  if (!dialling && channel.carrierWatch && !status.carrier) {
    channel.rxState.store(kRxCarrierLost);
    return kEventCarrierLost;
  }
  ApplyErrors(channel, status, state, word);
  bool dataCame = false;
  for (;;) {
    const int32_t n = channel.transport->Read(globals::readBuffer, kSerialReadChunk);
    if (n <= 0) break;
    globals::readBuffer[n] = 0;
    dataCame = true;
    // DiscardInput reads into the same readBuffer, so after an error the chunk just read may be
    // overwritten and must not be parsed.
    if (CheckErrors(channel, state, word)) continue;
    if (state == kRxAwaitReset || state == kRxAwaitConnect) {
      AppendModemAnswer(channel, globals::readBuffer, n);
    } else {
      word |= ReceiveBytes(receiver, globals::readBuffer, static_cast<size_t>(n));
    }
  }
  CheckErrors(channel, state, word);
  // An answer can arrive in pieces; a poll that brings nothing more marks its end.
  if ((state == kRxAwaitReset || state == kRxAwaitConnect) && channel.modemAnswerLength > 0 && !dataCame) {
    ModemDialogue(channel, state, word);
  }
  if (!dataCame && !countTick) {
    // Between ticks silence is no time.
  } else if (!dataCame && state >= kRxDleIdle && state <= kRxDleInFrame) {
    // Zero means not running. With rxTimeoutTicks 3, the first silent tick sets 3, the next two
    // count down to 1, and the fourth raises the time-out. Arriving data clears the count.
    if (channel.rxTimeoutCounter == 0) {
      channel.rxTimeoutCounter = channel.rxTimeoutTicks;
    } else if (channel.rxTimeoutCounter == 1) {
      channel.rxTimeoutCounter = 0;
      state = kRxIdle;
      word |= kEventRxTimeout;
    } else {
      --channel.rxTimeoutCounter;
    }
  } else {
    channel.rxTimeoutCounter = 0;
  }
  StoreReceiver(channel, receiver);
  if (word & ~kEventFrameReceived) channel.errorBits.fetch_or(word & ~kEventFrameReceived);
  return word;
}

}  // namespace

int32_t OpenSerialChannel(ComDlcChannel& channel, int32_t port, const LineSettings& line,
                          int32_t rxRingSize, int32_t txRingSize, const char* dialNumber) {
  // In the worst case each data byte is a DLE and is doubled; the start and end pairs add 4 bytes
  // more.
  const int32_t stagingSize = 2 * channel.maxTxFrame + 8;
  channel.staging.reset(new (std::nothrow) uint8_t[static_cast<size_t>(stagingSize)]());
  if (!channel.staging || !AllocateRing(channel.rx, rxRingSize) || !AllocateRing(channel.tx, txRingSize)) {
    CloseSerialChannel(channel);
    return -1;
  }
  channel.transport = globals::transportFactory(port);
  if (!channel.transport || !channel.transport->Open()) {
    CloseSerialChannel(channel);
    return -1;
  }
  if (!channel.transport->SetLine(line)) {
    CloseSerialChannel(channel);
    return -1;
  }
  channel.stagedLength = 0;
  channel.stagedSent = 0;
  channel.open = true;
  if (dialNumber) {
    channel.carrierWatch = true;
    channel.rxState.store(kRxAwaitReset);
    // Only prepared here: ModemDialogue sends it once the modem has answered the reset with OK.
    std::snprintf(channel.dialCommand, sizeof channel.dialCommand, "ATD%s\r", dialNumber);
    WriteText(channel, "ATZ\r");
  }
  return 0;
}

void SendNextSerialFrame(ComDlcChannel& channel) {
  const int32_t ack = channel.ackState.load();
  if (!channel.open || (ack != kAckIdle && ack != kAckTimedOut)) return;
  // An early acknowledgement or a flush may come while the port still holds
  // part of the staged frame: restaging now would cut that frame on the line.
  if (!WriteCompleted(channel)) return;
  TransmitRing& tx = channel.tx;
  int32_t position = tx.read.load();
  if (position == tx.write.load()) return;
  const int32_t length = FrameLengthAt(tx.block, tx.size, position);
  position = RingNext(RingNext(position, tx.size), tx.size);
  uint8_t* out = channel.staging.get();
  int32_t n = 0;
  // The two data bytes 10 05 (hex) go out as 10 02 10 10 05 10 03, the doubled DLE telling data
  // from control.
  out[n++] = kDle;
  out[n++] = kStx;
  for (int32_t i = 0; i < length; ++i) {
    const uint8_t byte = tx.block[static_cast<size_t>(position)];
    position = RingNext(position, tx.size);
    out[n++] = byte;
    if (byte == kDle) out[n++] = kDle;
  }
  out[n++] = kDle;
  out[n++] = kEtx;
  channel.stagedLength = n;
  channel.stagedSent = 0;
  channel.ackState.store(kAckWriting);
  // The frame leaves the ring once staged, which frees its space for PutFrame; it is not sent a
  // second time.
  tx.read.store(position);
  WriteCompleted(channel);
}

ComDlcEvents ServeSerialChannel(ComDlcChannel& channel, bool countTick) {
  if (channel.ackState.load() == kAckWriting) {
    if (WriteCompleted(channel)) {
      if (channel.ackTimeoutTicks == 0) {
        channel.ackState.store(kAckIdle);
        SendNextSerialFrame(channel);
      } else {
        // With ackTimeoutTicks 100 the state starts at 101 and falls by one per counted call. The
        // hundredth counted call, this one included if it counts, finds 2 and times out.
        channel.ackState.store(channel.ackTimeoutTicks + 1);
      }
    }
  } else if (channel.stagedSent < channel.stagedLength) {
    // The frame's wait ended while it was still being written (an early
    // acknowledgement or a flush): finish it, then the queue goes on.
    SendNextSerialFrame(channel);
  }
  ComDlcEvents word = PollSerial(channel, countTick);
  if (!countTick) return word;
  // Tested after the poll, so an acknowledgement taken in this call has already ended the wait. A
  // time-out drops the whole queue, not just the lost frame.
  if (channel.ackState.load() == 2) {
    channel.tx.read.store(0);
    channel.tx.write.store(0);
    channel.ackState.store(kAckTimedOut);
    word |= kEventAckTimeout;
  }
  const int32_t ack = channel.ackState.load();
  if (ack > 1) channel.ackState.store(ack - 1);
  return word;
}

// Works at any stage of opening, with a null transport or empty rings, so OpenSerialChannel can
// call it after each failure.
void CloseSerialChannel(ComDlcChannel& channel) {
  if (channel.transport) channel.transport->Close();
  channel.transport.reset();
  channel.open = false;
  FreeRing(channel.rx);
  FreeRing(channel.tx);
  channel.staging.reset();
  channel.stagedLength = 0;
  channel.stagedSent = 0;
}

}  // namespace vkt_link
