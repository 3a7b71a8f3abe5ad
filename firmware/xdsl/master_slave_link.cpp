/*
 * The state of the link between master and far end is kept here, together with the routines that
 * reset it, load a reply and read it. LinkResultCount and LinkResultArea are views into LinkReply,
 * so loading a reply also replaces the count and the results. Identity data is read from that same
 * area byte by byte, so it must be taken before the results are cleared again.
 */
#include "firmware/xdsl/master_slave_link.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/byte_order.h"
#include "firmware/core/record_layouts.h"

namespace firmware {

LinkCommandWords LinkCommandBlock{};
std::int32_t LinkReply[kLinkReplyWords];
std::uint8_t FarEndAnswer = kFarEndNoAnswer;
FarEndQueryFilter FarEndQueryAnswer = nullptr;

void InitMasterSlaveLink() {
  LinkCommandBlock = {};
  // The zero fill must come first, since ClearLinkResults then puts its own values into part of
  // the same array.
  std::fill(std::begin(LinkReply), std::end(LinkReply), 0);
  ClearLinkResults();
  FarEndAnswer = kFarEndNoAnswer;
  FarEndQueryAnswer = nullptr;
}

void ClearLinkResults() {
  std::fill(LinkResultArea, LinkResultArea + kLinkResultWords, kLinkNoResult);
  LinkResultCount = 1;
}

void ResetLinkBlock() {
  LinkCommandBlock.word[link_word::kId] = kLinkReset;
  LinkCommandBlock.word[link_word::kSlaveCirc] = 0;
  LinkCommandBlock.word[link_word::kSlaveImp] = 4;
  ClearLinkResults();
}

// The demo's far end is always there and ready with the DMM rows; it sends
// no identity.
bool FarEndPresent() { return true; }

std::uint8_t QueryFarEnd(std::uint8_t start) {
  LinkResultCount = 0;
  FarEndAnswer = FarEndQueryAnswer ? FarEndQueryAnswer(start) : kFarEndReadyDmm;
  return FarEndAnswer;
}

void FarEndLinkHook(std::uint8_t) {}

void ReceiveLinkReply(const std::int32_t* words, std::size_t count) {
  const std::size_t n = std::min<std::size_t>(count, kLinkReplyWords);
  // A short reply leaves no word of an earlier one behind.
  for (std::size_t i = 0; i < kLinkReplyWords; ++i)
    LinkReply[i] = i < n ? words[i] : i < kLinkReplyHeaderWords ? 0 : kLinkNoResult;
  // The count has just arrived with the reply's header, so it is cut here before it can serve as a
  // loop bound.
  LinkResultCount = std::clamp(LinkResultCount, 0, kLinkResultWords);
}

std::uint8_t LinkAreaByte(std::size_t k) {
  if (k >= kLinkResultWords * 4u) return 0;
  const auto word = static_cast<std::uint32_t>(LinkResultArea[k / 4]);
  return static_cast<std::uint8_t>(word >> (8 * (k % 4)));
}

void TakeFarEndIdentity(std::uint8_t* body) {
  if (LinkResultCount <= 4) return;
  // Bytes 2 and 3 are the upper half of the first result word: 0x12345678 gives 0x1234.
  const auto identity = static_cast<std::uint16_t>(LinkAreaByte(link_identity::kIdentityWord) |
                                                   LinkAreaByte(link_identity::kIdentityWord + 1) << 8);
  common::WriteU16LE(body + auto_body::kFarEndIdentityWord, identity);
  char* serial = reinterpret_cast<char*>(body + auto_body::kFarEndSerialNumber);
  std::memset(serial, 0, link_identity::kTextSize);
  // Stopping one short keeps the last byte of the cleared field as terminator.
  for (std::size_t i = 0; i + 1 < link_identity::kTextSize; ++i) {
    const std::uint8_t c = LinkAreaByte(link_identity::kSerialNumber + i);
    if (c == 0) break;
    serial[i] = static_cast<char>(c);
  }
}

}  // namespace firmware
