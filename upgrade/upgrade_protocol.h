// The upgrade protocol spoken with the instrument's upgrade loader. Each
// request and reply is one link frame: a big-endian 32-bit command (the
// reply's code is the command with bit 15 set), a big-endian 32-bit
// argument and, in write requests and read replies, 2048 data bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace upgrade {

inline constexpr int32_t kShortFrameSize = 8;
inline constexpr int32_t kDataFrameSize = 2056;
inline constexpr size_t kCommandOffset = 0;
inline constexpr size_t kArgumentOffset = 4;
inline constexpr size_t kDataOffset = 8;

inline constexpr uint32_t kReplyBit = 0x8000;
inline constexpr uint32_t kIdentifyCommand = 0x00000000;
inline constexpr uint32_t kIdentifyReply = kIdentifyCommand | kReplyBit;
inline constexpr uint32_t kReadCommand = 0x00010005;
inline constexpr uint32_t kEraseMainType1 = 0x00010003;
inline constexpr uint32_t kEraseMainType2 = 0x00020003;
inline constexpr uint32_t kWriteMainCommand = 0x00010004;
inline constexpr uint32_t kEraseDspCommand = 0x00010009;
inline constexpr uint32_t kWriteDspCommand = 0x0001000A;

// The identify reply's argument: the device type in the low 24 bits, and a
// flag asking the program to restart its progress display.
inline constexpr uint32_t kDeviceTypeMask = 0x00FFFFFF;
inline constexpr uint32_t kDeviceType1 = 0x10000;
inline constexpr uint32_t kDeviceType2 = 0x20000;
inline constexpr uint32_t kRestartProgressFlag = 0x01000000;

// Instrument memory read during identification.
inline constexpr uint32_t kIdentityBlockAddress = 0x6000;
inline constexpr uint32_t kVersionAreaAddress = 0xFFC0;
inline constexpr size_t kFirstIdentityOffset = 32;
inline constexpr size_t kSecondIdentityOffset = 48;
inline constexpr size_t kPeerTextLength = 60;

}  // namespace upgrade
