// The inputs of the parameter memory reply fuzz target: replies of the
// instrument in every state the handler can wait in. Byte 0 picks the
// state, byte 1 the slot count of the identity, the rest is the frame. A
// write is answered by two frames: its acknowledgement (the first four
// bytes) and the slot's read-back (the rest). The set the editor wrote is
// the read-back's own; with bit 7 of byte 1 its name differs by a letter,
// as when the slot kept something else.
//
// From byte 0 = kPeerMode on, the instrument peer answers: the input names
// a set, the editor writes it into a slot of the peer's memory and reads it
// back; the write must end saved where the memory keeps what it was sent,
// and be reported where the memory changed a byte of it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"
#include "testing/instrument_peer/instrument_peer.h"

namespace param_reply_fuzz {

// The errors the handler reported for the last input.
inline int errorsReported = 0;

inline void Receive(const vkt_testing::PeerBytes& frame) {
  using namespace pareditor;
  const size_t length = std::min(frame.size(), kReceiveBufferSize);
  if (length) std::memcpy(ReceiveBuffer, frame.data(), length);
  LastReceiveLength = static_cast<int32_t>(length);
}

inline void Start() {
  using namespace pareditor;
  InitEditorShell();
  ConnectParamMemorySteps();
  errorsReported = 0;
  Shell.ReportError = [](ErrorCode) { ++errorsReported; };
}

inline constexpr uint8_t kPeerMode = 0xF0;

// Byte 1: the slot count of the memory, bit 7 a memory that changes a byte
// of what it stores; byte 2 the slot written, byte 3 the set type, byte 4
// the pattern of its blocks, the rest its name. True when the write ended
// saved.
inline bool RunPeerWrite(const uint8_t* data, size_t size) {
  using namespace pareditor;
  if (size < 5) return false;
  Start();
  vkt_testing::InstrumentPeer peer;
  const uint8_t count = data[1] & 0x7F;
  peer.SetParamSlotCount(count);
  peer.storeOtherBytes = data[1] & 0x80;
  InstrumentSlotCount = count;
  if (count == 0) return false;
  constexpr int32_t kTypes[] = {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk};
  SetType = kTypes[data[3] % 5];
  const std::string name(reinterpret_cast<const char*>(data + 5), std::min<size_t>(size - 5, kSystemNameSize - 1));
  const auto set = vkt_testing::InstrumentPeer::MakeParamSet(static_cast<uint8_t>(SetType), name, data[4]);
  CopyRecordToWorkingCopy(set.data(), SetType);
  const auto slot = static_cast<uint16_t>(data[2] % count);
  // The write sends the slot emptied, then the set; the set's acknowledgement
  // leads to the read-back.
  SendSetToSlot(slot);
  vkt_testing::PeerBytes frame(SetRecordBuffer, SetRecordBuffer + kParamSetRecordSize);
  vkt_testing::PeerBytes emptied = frame;
  emptied[record_offset::kSetType] = 0;
  std::vector<vkt_testing::PeerBytes> answers = peer.Exchange(emptied);
  for (const auto& answer : peer.Exchange(frame)) answers.push_back(answer);
  for (const auto& answer : answers) {
    Receive(answer);
    HandleInstrumentReply();
  }
  if (ReplyState != kAwaitWriteCheck) __builtin_trap();
  const auto readBack = peer.Exchange({static_cast<uint8_t>(kParamSlotRead >> 8), static_cast<uint8_t>(kParamSlotRead),
                                       static_cast<uint8_t>(slot >> 8), static_cast<uint8_t>(slot)});
  for (const auto& answer : readBack) {
    Receive(answer);
    HandleInstrumentReply();
  }
  const bool saved = ReplyState == 0 && errorsReported == 0;
  if (saved == peer.storeOtherBytes) __builtin_trap();
  return saved;
}

// steps: how many times the handler runs on while a reply is awaited.
inline void RunReplyInput(const uint8_t* data, size_t size, int steps = 3) {
  using namespace pareditor;
  if (size < 2) return;
  if (data[0] >= kPeerMode) {
    RunPeerWrite(data, size);
    return;
  }
  Start();
  InstrumentSlotCount = data[1];
  ReplyState = data[0];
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
    Receive(vkt_testing::PeerBytes(data, data + ack));
    HandleInstrumentReply();
    data += ack;
    size -= ack;
  }
  Receive(vkt_testing::PeerBytes(data, data + size));
  // Run on through what the reply starts (reads, the write's read-back).
  for (int i = 0; i < steps && ReplyState != 0; ++i) HandleInstrumentReply();
}

}  // namespace param_reply_fuzz
