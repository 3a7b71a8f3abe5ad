// The master-slave link: the command block the master prepares for the far
// end, the reply the far end sends back with its results, and the master's
// view of whether a far end answers.
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// Words of the command block (after the sequence word that travels in front).
namespace link_word {
inline constexpr int kId = 0;
inline constexpr int kNum = 1;          // cycles; tone on/off (id 6); relay pattern (8); relay set (10)
inline constexpr int kStep = 2;         // frequency increment; -1: frequencies from the list
inline constexpr int kNum1 = 3;         // > 0 receive levels per cycle, <= 0 memory words; durations
inline constexpr int kAvg = 4;
inline constexpr int kFreq = 5;
inline constexpr int kResolution = 6;
inline constexpr int kLoFreq = 7;
inline constexpr int kHiFreq = 8;
inline constexpr int kTxLevel = 9;
inline constexpr int kFilter = 10;
inline constexpr int kTxSetCmd = 11;
inline constexpr int kMasterCmd = 12;
inline constexpr int kSlaveCmd = 13;
inline constexpr int kMasterCirc = 14;
inline constexpr int kSlaveCirc = 15;
inline constexpr int kMasterImp = 16;
inline constexpr int kSlaveImp = 17;
inline constexpr int kFrequencyList = 26;
}  // namespace link_word
inline constexpr int kLinkBlockWords = 51;
inline constexpr int kLinkFrequencyCount = 25;
// What the slave receives: the sequence word and block words 0-50.
inline constexpr int kLinkReceivedWords = kLinkBlockWords + 1;

// Block ids.
inline constexpr std::int32_t kLinkIdentity = 0;
inline constexpr std::int32_t kLinkListen = 1;
inline constexpr std::int32_t kLinkMeasure = 2;
inline constexpr std::int32_t kLinkTimedReceive = 3;
inline constexpr std::int32_t kLinkTimedTransmit = 4;
inline constexpr std::int32_t kLinkStop = 5;
inline constexpr std::int32_t kLinkTone = 6;
inline constexpr std::int32_t kLinkTelephone = 7;
inline constexpr std::int32_t kLinkSwitchAdapter = 8;
inline constexpr std::int32_t kLinkReset = 9;
inline constexpr std::int32_t kLinkRelayHold = 10;

struct LinkCommandWords {
  std::int32_t sequence;
  std::int32_t word[kLinkBlockWords];
};
extern LinkCommandWords LinkCommandBlock;

// The reply: a 12-word header, then the result area.
inline constexpr int kLinkReplyHeaderWords = 12;
inline constexpr int kLinkResultWords = 520;
inline constexpr int kLinkReplyWords = kLinkReplyHeaderWords + kLinkResultWords;
namespace link_reply {
inline constexpr int kSequence = 0;
inline constexpr int kId = 1;
inline constexpr int kResultCount = 2;
inline constexpr int kLastLevel = 3;   // identity answers: 1 = compatible link
inline constexpr int kTypeFlag = 4;
inline constexpr int kOptionBits = 6;  // bit 0 ready with DMM rows, bit 1 switch adapter
inline constexpr int kTermination = 7;
}  // namespace link_reply
inline constexpr std::int32_t kLinkNoResult = -1000;

extern std::int32_t LinkReply[kLinkReplyWords];
inline std::int32_t& LinkResultCount = LinkReply[link_reply::kResultCount];
inline std::int32_t& LinkLastLevel = LinkReply[link_reply::kLastLevel];
inline std::int32_t* const LinkResultArea = LinkReply + kLinkReplyHeaderWords;

// Byte offsets of the identity answer inside the result area.
namespace link_identity {
inline constexpr std::size_t kIdentityWord = 2;
inline constexpr std::size_t kDeviceName = 4;
inline constexpr std::size_t kSerialNumber = 20;
inline constexpr std::size_t kSoftwareVersion = 36;
inline constexpr std::size_t kDeviceType = 52;
inline constexpr std::size_t kHardwareVersion = 68;
inline constexpr std::size_t kCompatibilityWord = 88;
inline constexpr std::size_t kTextSize = 16;
}  // namespace link_identity

// The master's view of the far end: 0 no answer, 1 ready, 2 ready with the
// DMM rows, 3 incompatible.
inline constexpr std::uint8_t kFarEndNoAnswer = 0;
inline constexpr std::uint8_t kFarEndReady = 1;
inline constexpr std::uint8_t kFarEndReadyDmm = 2;
inline constexpr std::uint8_t kFarEndIncompatible = 3;
extern std::uint8_t FarEndAnswer;

// Block and reply as at power-on.
void InitMasterSlaveLink();

// Every result word := -1000, count := 1.
void ClearLinkResults();
// id 9 (reset the far end), slave circuit 0, slave impedance 4.
void ResetLinkBlock();
bool FarEndPresent();
// start 1 opens a query, 0 polls it; returns the far end's answer 0-3.
std::uint8_t QueryFarEnd(std::uint8_t start);
// An answer the demo's own far end never gives (none at all, or another
// than ready): when set, each query reports what it returns. Tests and fuzz
// targets set it; InitMasterSlaveLink clears it.
using FarEndQueryFilter = std::uint8_t (*)(std::uint8_t start);
extern FarEndQueryFilter FarEndQueryAnswer;
void FarEndLinkHook(std::uint8_t on);

// Takes a reply received from the far end: at most the reply's size, the
// count cut to the result area.
void ReceiveLinkReply(const std::int32_t* words, std::size_t count);
// Byte k of the result area as the far end laid it out (words little-endian).
std::uint8_t LinkAreaByte(std::size_t k);
// With more than 4 result words: the far end's identity word and serial
// number (at most 15 characters) into the body image at its far-end fields.
void TakeFarEndIdentity(std::uint8_t* body);

}  // namespace firmware
