// Replies handed to ProcessReply in every state a reply can meet:
// the first byte picks the reply awaited, the second the result family and
// the rest is the frame as the port manager leaves it in ReceiveBuffer. The
// follow-up step runs too, so the steps a reply triggers are covered. The
// last block of an automatic result comes behind what the get took before
// it: the result kind its directory entry names and the test parameters of
// its first block, which the result's compatibility check reads.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/settings_values.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace reply_fuzz {

inline int CancelDirectory() { return 2; }
inline int SaveAnswer(int) { return 1; }

// The bytes of an automatic last block's input before its frame.
inline constexpr size_t kEarlierPartsSize = 1 + transfer::rec::kAutoTestParamsSize;

// One input: byte 0 the reply awaited, byte 1 the mode bits and the family,
// byte 2 the acknowledgement code and the identity bytes, for the last
// block of an automatic result the earlier parts, then the frame.
inline void RunReplyInput(const uint8_t* data, size_t size) {
  using namespace transfer;
  if (size < 3) return;
  InitTransferProtocol();
  InitPortManager();
  InitResultRecord();
  ClearSlots();
  ResetShellHooks();
  ResetNeighbourServices();
  ResetResultDispatch();
  // No port: requests that a reply triggers go nowhere.
  common::PortChoice = 0;
  ProtocolHooks.RunDirectoryWindow = &reply_fuzz::CancelDirectory;
  Services.SaveResultToDisc = &reply_fuzz::SaveAnswer;

  PendingCommand = static_cast<uint16_t>(data[0] % 18);
  TransferMode = static_cast<uint16_t>(data[1] >> 6);
  TransferAllMode = static_cast<uint8_t>(data[1] >> 4 & 3);
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(data[1] & 7);
  ExpectedAck = static_cast<int32_t>(data[2]) << 8 | 0x02;
  // The identity gives the directory sizes, also the ones above 100.
  std::memset(InstrumentInfo, data[2], sizeof InstrumentInfo);
  std::memset(PutInstrumentInfo, data[2], sizeof PutInstrumentInfo);
  InstrumentInfo[info::kSoftwareVersion] = '4';

  data += 3;
  size -= 3;
  if (PendingCommand == kPendingAutoPart3 && size >= kEarlierPartsSize) {
    CurrentRecord[rec::kAutoResultKind] = data[0];
    std::memcpy(CurrentRecord.data() + rec::kAutoTestParams, data + 1, rec::kAutoTestParamsSize);
    data += kEarlierPartsSize;
    size -= kEarlierPartsSize;
  }
  const size_t length = std::min(size, kReceiveBufferSize);
  std::memset(ReceiveBuffer, 0, kReceiveBufferSize);
  std::memcpy(ReceiveBuffer, data, length);
  ReplyLength = static_cast<int32_t>(length);
  ProcessReply();
  for (int step = 0; step < 4; ++step) ContinueTransfer();
}

}  // namespace reply_fuzz
