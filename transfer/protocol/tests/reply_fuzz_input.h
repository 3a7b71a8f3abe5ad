// Replies handed to ProcessReply in every state a reply can meet:
// the first byte picks the reply awaited, the second the result family and
// the rest is the frame as the port manager leaves it in ReceiveBuffer. The
// follow-up step runs too, so the steps a reply triggers are covered. The
// last block of an automatic result comes behind what the get took before
// it: the result kind its directory entry names and the test parameters of
// its first block, which the result's compatibility check reads.
//
// From byte 0 = kPeerMode on, the replies are the instrument peer's own:
// the input fills the peer's memory of one family, its directory is
// fetched and then every block of its first entries; the directory must
// hold just the entries the peer sent and count the occupied ones, and
// every block must land in the record as the peer sent it, with the
// instrument's identity beside the last one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "common/settings_values.h"
#include "testing/instrument_peer/instrument_peer.h"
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

inline void ResetProtocol() {
  using namespace transfer;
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
}

// The peer's answer to a directory or block request.
inline std::vector<uint8_t> PeerAnswer(vkt_testing::InstrumentPeer& peer, uint16_t command, uint16_t index) {
  const std::vector<vkt_testing::PeerBytes> answers =
      peer.Exchange({static_cast<uint8_t>(command >> 8), static_cast<uint8_t>(command),
                     static_cast<uint8_t>(index >> 8), static_cast<uint8_t>(index)});
  return answers.empty() ? std::vector<uint8_t>{} : answers.front();
}

inline void Receive(const std::vector<uint8_t>& reply) {
  using namespace transfer;
  const size_t length = std::min(reply.size(), kReceiveBufferSize);
  std::memset(ReceiveBuffer, 0, kReceiveBufferSize);
  if (length) std::memcpy(ReceiveBuffer, reply.data(), length);
  ReplyLength = static_cast<int32_t>(length);
  ProcessReply();
}

inline constexpr uint8_t kPeerMode = 0xF0;

// One family's gets as the peer answers them.
struct PeerGets {
  vkt_testing::PeerFamily peer;
  transfer::ResultFamily family;
  uint16_t directory;
  struct Get {
    uint16_t pending, command;
    size_t offset;
  } gets[3];
  size_t count;
};

inline constexpr PeerGets kPeerGets[] = {
    {vkt_testing::PeerFamily::Auto,
     transfer::ResultFamily::Auto,
     transfer::cmd::kAutoDirectory,
     {{transfer::kPendingAutoPart1, transfer::cmd::kAutoPart1, transfer::rec::kAutoTestParams},
      {transfer::kPendingAutoPart2, transfer::cmd::kAutoPart2, transfer::rec::kCableLimitBlock},
      {transfer::kPendingAutoPart3, transfer::cmd::kAutoPart3, transfer::rec::kBody}},
     3},
    {vkt_testing::PeerFamily::Single,
     transfer::ResultFamily::Single,
     transfer::cmd::kSingleDirectory,
     {{transfer::kPendingSingle, transfer::cmd::kSingleResult, transfer::rec::kBody}},
     1},
    {vkt_testing::PeerFamily::Bridge,
     transfer::ResultFamily::Bridge,
     transfer::cmd::kBridgeDirectory,
     {{transfer::kPendingBridge, transfer::cmd::kBridgeResult, transfer::rec::kBody}},
     1},
    {vkt_testing::PeerFamily::Tdr,
     transfer::ResultFamily::Tdr,
     transfer::cmd::kTdrDirectory,
     {{transfer::kPendingTdr, transfer::cmd::kTdrResult, transfer::rec::kBody}},
     1},
};

// The entries whose blocks are fetched.
inline constexpr size_t kPeerEntriesFetched = 3;

// Byte 1: the family (bits 0 and 1); byte 2: the directory size of the
// identity; then entries, each its kind, a pattern byte for its blocks,
// its time stamp (4 bytes, big-endian) and its object text, ended by a 0
// byte or after 16 characters. The number of entries in the directory.
inline size_t RunPeerInput(const uint8_t* data, size_t size) {
  using namespace transfer;
  if (size < 3) return 0;
  ResetProtocol();
  const PeerGets& f = kPeerGets[data[1] & 3];
  vkt_testing::InstrumentPeer peer;
  peer.SetSoftwareVersion("5.10");
  peer.SetDirectorySizes(data[2], data[2], data[2], data[2]);
  std::vector<vkt_testing::PeerResult>& memory = peer.Memory(f.peer);
  for (size_t at = 3; at + 6 <= size && memory.size() < kDirectoryEntries;) {
    const uint8_t kind = data[at], pattern = data[at + 1];
    const uint32_t time = common::ReadU32BE(data + at + 2);
    at += 6;
    std::string object;
    while (at < size && data[at] != 0 && object.size() < 16) object += static_cast<char>(data[at++]);
    if (at < size && data[at] == 0) ++at;
    memory.push_back(vkt_testing::InstrumentPeer::MakeResult(f.peer, kind, object, time, pattern));
  }
  // The identity as the identify reply brought it.
  std::memcpy(InstrumentInfo, peer.info.data(), kInstrumentInfoSize);
  TransferMode = kTransferGet;
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(f.family);

  const std::vector<uint8_t> directory = PeerAnswer(peer, f.directory, 0);
  PendingCommand = kPendingDirectory;
  Receive(directory);
  const bool automatic = f.peer == vkt_testing::PeerFamily::Auto;
  const uint8_t* taken = automatic ? AutoDirectory : OtherDirectory;
  const size_t capacity = automatic ? kAutoDirectorySize : kOtherDirectorySize;
  const size_t entrySize = automatic ? kAutoEntrySize : kOtherEntrySize;
  // A first entry whose kind has its top bit set reads as a refusal.
  if (directory.size() >= 4 && common::ReadS16BE(directory.data() + 2) < 0) return 0;
  if (std::memcmp(taken, directory.data(), directory.size()) != 0 ||
      std::any_of(taken + directory.size(), taken + capacity, [](uint8_t b) { return b != 0; })) {
    __builtin_trap();
  }
  const size_t sent = (directory.size() - 2) / entrySize;
  std::vector<uint16_t> occupied;
  for (size_t e = 0; e < sent; ++e) {
    if (directory[2 + e * entrySize] != 0) occupied.push_back(static_cast<uint16_t>(e));
  }
  ContinueTransfer();
  if (DirEntryCount != static_cast<int32_t>(occupied.size())) __builtin_trap();

  for (size_t n = 0; n < occupied.size() && n < kPeerEntriesFetched; ++n) {
    ResetProtocol();
    std::memcpy(InstrumentInfo, peer.info.data(), kInstrumentInfoSize);
    TransferMode = kTransferGet;
    CurrentRecord[rec::kFamily] = static_cast<uint8_t>(f.family);
    DirEntryIndex = occupied[n];
    for (size_t b = 0; b < f.count; ++b) {
      const std::vector<uint8_t> block = PeerAnswer(peer, f.gets[b].command, occupied[n]);
      PendingCommand = f.gets[b].pending;
      Receive(block);
      if (std::memcmp(CurrentRecord.data() + f.gets[b].offset, block.data(), block.size()) != 0) __builtin_trap();
    }
    if (std::memcmp(CurrentRecord.data() + rec::kInstrumentInfo, peer.info.data(), kInstrumentInfoSize) != 0) {
      __builtin_trap();
    }
    for (int step = 0; step < 4; ++step) ContinueTransfer();
  }
  return sent;
}

// One input: byte 0 the reply awaited, byte 1 the mode bits and the family,
// byte 2 the acknowledgement code and the identity bytes, for the last
// block of an automatic result the earlier parts, then the frame.
inline void RunReplyInput(const uint8_t* data, size_t size) {
  using namespace transfer;
  if (size < 3) return;
  if (data[0] >= kPeerMode) {
    RunPeerInput(data, size);
    return;
  }
  ResetProtocol();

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
  Receive(std::vector<uint8_t>(data, data + size));
  for (int step = 0; step < 4; ++step) ContinueTransfer();
}

}  // namespace reply_fuzz
