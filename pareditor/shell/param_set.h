// The parameter set being exchanged: the 439-byte record through which
// replies, writes and parameter files pass, its set type and the identity
// of the instrument it was last exchanged with; and the editor's working
// copy of one set (name, second text and one pair of blocks per set type).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pareditor {

inline constexpr size_t kParamSetRecordSize = 439;
inline constexpr size_t kInstrumentInfoSize = 94;

// Offsets in a parameter set record (big-endian inside).
namespace record_offset {
inline constexpr size_t kCommand = 0;
inline constexpr size_t kSlot = 2;
inline constexpr size_t kChecksum = 4;
inline constexpr size_t kSetType = 5;
inline constexpr size_t kSystemName = 14;
inline constexpr size_t kSecondText = 48;
inline constexpr size_t kSpare = 69;
inline constexpr size_t kSystemBlock = 70;
inline constexpr size_t kCableBlock = 114;
}  // namespace record_offset

inline constexpr size_t kSystemNameSize = 34;
inline constexpr size_t kSecondTextSize = 21;
inline constexpr size_t kSystemAreaSize = 44;
inline constexpr size_t kCableBlockSize = 309;

// The editor's set types.
inline constexpr int32_t kSetTypeAdsl = 1;
inline constexpr int32_t kSetTypeDsl1 = 2;
inline constexpr int32_t kSetTypeDsl2 = 3;
inline constexpr int32_t kSetTypeVoice = 6;
inline constexpr int32_t kSetTypeUk = 11;

extern int32_t SetType;
extern uint8_t SetRecordBuffer[kParamSetRecordSize];
extern uint8_t InstrumentInfo[kInstrumentInfoSize];

// The working copy. The name fills its field without a NUL when it is 34
// characters long; readers stop at the field's end.
extern char WorkingSetName[kSystemNameSize];
extern char WorkingSetText[kSecondTextSize];
extern uint8_t AdslSystemBlock[44];
extern uint8_t Dsl1SystemBlock[28];
extern uint8_t Dsl2SystemBlock[28];
extern uint8_t VoiceSystemBlock[28];
extern uint8_t UkSystemBlock[32];
extern uint8_t AdslCableBlock[kCableBlockSize];
extern uint8_t Dsl1CableBlock[kCableBlockSize];
extern uint8_t Dsl2CableBlock[kCableBlockSize];
extern uint8_t VoiceCableBlock[kCableBlockSize];
extern uint8_t UkCableBlock[kCableBlockSize];

struct WorkingBlocks {
  uint8_t* system;
  size_t systemSize;
  uint8_t* cable;
};
// The working blocks of setType (1 and 10 both ADSL); null blocks for a
// type the editor has no page for.
WorkingBlocks WorkingBlocksOf(int32_t setType);

// The record's name, text and the blocks of setType into the working copy.
// False, copying only name and text, for a type without blocks.
bool CopyRecordToWorkingCopy(const uint8_t* record, int32_t setType);

void InitParamSet();

}  // namespace pareditor
