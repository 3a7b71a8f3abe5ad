/*
 * Holds the parameter set being edited: its type, name and text, and a separate pair of system and
 * cable blocks for each family. WorkingBlocksOf maps a set type to its pair, and the copying and
 * clearing code goes through it. SetRecordBuffer is the set in the form in which it is sent.
 */
#include "pareditor/shell/param_set.h"

#include <cstring>
#include <initializer_list>

namespace pareditor {

int32_t SetType;
uint8_t SetRecordBuffer[kParamSetRecordSize];
uint8_t InstrumentInfo[kInstrumentInfoSize];

char WorkingSetName[kSystemNameSize];
char WorkingSetText[kSecondTextSize];
uint8_t AdslSystemBlock[44];
uint8_t Dsl1SystemBlock[28];
uint8_t Dsl2SystemBlock[28];
uint8_t VoiceSystemBlock[28];
uint8_t UkSystemBlock[32];
uint8_t AdslCableBlock[kCableBlockSize];
uint8_t Dsl1CableBlock[kCableBlockSize];
uint8_t Dsl2CableBlock[kCableBlockSize];
uint8_t VoiceCableBlock[kCableBlockSize];
uint8_t UkCableBlock[kCableBlockSize];

namespace {
// The instrument's own code of an ADSL set.
constexpr int32_t kInstrumentAdslType = 10;
}  // namespace

// The pointers lead to the globals themselves, so writing through them changes the working copy.
// An unknown type gives null pointers and size 0, which callers must test before copying.
WorkingBlocks WorkingBlocksOf(int32_t setType) {
  switch (setType) {
    case kSetTypeAdsl:
    case kInstrumentAdslType:
      return {AdslSystemBlock, sizeof AdslSystemBlock, AdslCableBlock};
    case kSetTypeDsl1:
      return {Dsl1SystemBlock, sizeof Dsl1SystemBlock, Dsl1CableBlock};
    case kSetTypeDsl2:
      return {Dsl2SystemBlock, sizeof Dsl2SystemBlock, Dsl2CableBlock};
    case kSetTypeVoice:
      return {VoiceSystemBlock, sizeof VoiceSystemBlock, VoiceCableBlock};
    case kSetTypeUk:
      return {UkSystemBlock, sizeof UkSystemBlock, UkCableBlock};
    default:
      return {nullptr, 0, nullptr};
  }
}

// Name and text are replaced before the type is checked, so they have changed even when the result
// is false. SetType is left to the caller.
bool CopyRecordToWorkingCopy(const uint8_t* record, int32_t setType) {
  std::memcpy(WorkingSetName, record + record_offset::kSystemName, sizeof WorkingSetName);
  std::memcpy(WorkingSetText, record + record_offset::kSecondText, sizeof WorkingSetText);
  const WorkingBlocks blocks = WorkingBlocksOf(setType);
  if (!blocks.system) return false;
  std::memcpy(blocks.system, record + record_offset::kSystemBlock, blocks.systemSize);
  std::memcpy(blocks.cable, record + record_offset::kCableBlock, kCableBlockSize);
  return true;
}

void InitParamSet() {
  SetType = 0;
  std::memset(SetRecordBuffer, 0, sizeof SetRecordBuffer);
  std::memset(InstrumentInfo, 0, sizeof InstrumentInfo);
  std::memset(WorkingSetName, 0, sizeof WorkingSetName);
  std::memset(WorkingSetText, 0, sizeof WorkingSetText);
  // The instrument's ADSL code 10 needs no entry, as it shares the blocks of kSetTypeAdsl.
  for (int32_t type : {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk}) {
    const WorkingBlocks b = WorkingBlocksOf(type);
    std::memset(b.system, 0, b.systemSize);
    std::memset(b.cable, 0, kCableBlockSize);
  }
}

}  // namespace pareditor
