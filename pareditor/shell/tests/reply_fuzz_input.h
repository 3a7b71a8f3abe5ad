// The inputs of the parameter memory reply fuzz target: replies of the
// instrument in every state the handler can wait in. Byte 0 picks the
// state, byte 1 the slot count of the identity, the rest is the frame. A
// write is answered by two frames: its acknowledgement (the first four
// bytes) and the slot's read-back (the rest). The set the editor wrote is
// the read-back's own; with bit 7 of byte 1 its name differs by a letter,
// as when the slot kept something else.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"

namespace param_reply_fuzz {

// The errors the handler reported for the last input.
inline int errorsReported = 0;

// steps: how many times the handler runs on while a reply is awaited.
inline void RunReplyInput(const uint8_t* data, size_t size, int steps = 3) {
  using namespace pareditor;
  if (size < 2) return;
  InitEditorShell();
  ConnectParamMemorySteps();
  errorsReported = 0;
  Shell.ReportError = [](ErrorCode) { ++errorsReported; };
  InstrumentSlotCount = data[1];
  ReplyState = data[0];
  auto receive = [](const uint8_t* frame, size_t frameSize) {
    const size_t length = std::min(frameSize, kReceiveBufferSize);
    std::memcpy(ReceiveBuffer, frame, length);
    LastReceiveLength = static_cast<int32_t>(length);
  };
  data += 2;
  size -= 2;
  if (ReplyState == kAwaitWrite || ReplyState == kAwaitWriteCheck) {
    const size_t ack = std::min(size, kReplyHeaderSize);
    uint8_t written[kParamSetRecordSize] = {};
    std::memcpy(written, data + ack, std::min(size - ack, kParamSetRecordSize));
    SetType = written[record_offset::kSetType];
    CopyRecordToWorkingCopy(written, SetType);
    if (data[-1] & 0x80) WorkingSetName[0] ^= 1;
    ComposeWorkingSet();
    receive(data, ack);
    HandleInstrumentReply();
    data += ack;
    size -= ack;
  }
  receive(data, size);
  // Run on through what the reply starts (reads, the write's read-back).
  for (int i = 0; i < steps && ReplyState != 0; ++i) HandleInstrumentReply();
}

}  // namespace param_reply_fuzz
