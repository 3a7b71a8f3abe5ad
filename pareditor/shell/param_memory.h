// The parameter memory protocol: the requests with which the editor reads,
// writes and deletes the slots of the instrument's parameter memory, the
// reply handler that carries a transfer one step further, and the checks of
// the instrument's software version and of what it can take.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pareditor {

inline constexpr uint16_t kIdentifyCommand = 0x0000;
inline constexpr uint16_t kParamSlotRead = 0x0219;
inline constexpr uint16_t kParamSlotDelete = 0x021A;
inline constexpr uint16_t kParamSlotWrite = 0x021B;
inline constexpr size_t kParamRequestSize = 4;
inline constexpr size_t kReplyHeaderSize = 4;

// Where the identify reply keeps what the editor takes from it.
namespace info_offset {
inline constexpr size_t kVersion = 36;
inline constexpr size_t kSlotCount = 49;
inline constexpr size_t kFrequencyLimit = 88;
}  // namespace info_offset
inline constexpr size_t kVersionTextSize = 8;

// The values of ReplyState besides kAllSlotsRead (road_state.h).
inline constexpr uint8_t kAwaitIdentifyForGet = 8;
inline constexpr uint8_t kAwaitIdentifyForPut = 9;
inline constexpr uint8_t kAwaitWrite = 10;
inline constexpr uint8_t kAwaitDelete = 11;
inline constexpr uint8_t kAwaitDeleteAll = 12;
// The slot just written is read back to see that it holds the set.
inline constexpr uint8_t kAwaitWriteCheck = 13;
inline constexpr uint8_t kAwaitSlotRead = 16;  // + slot

// Taken from the last accepted identify reply.
extern char VersionText[kVersionTextSize + 1];
extern uint8_t InstrumentSlotCount;
extern uint16_t FrequencyLimit;

// The slots the editor addresses: the instrument's count, at most the 100
// of the memory image.
int SlotCount();

// What the editor holds of the set for the capability check, from the page
// family's decoded working values: DSL frequency min and max (kHz) or the
// four ADSL tone limits, and the frequency (or tone) of each of the twelve
// cable rows.
struct CapabilityValues {
  float bounds[4];
  size_t boundCount;
  float rows[12];
};

// What the protocol needs of the banners, the message box and the page
// families; an unset hook does nothing (an unset question answers No).
struct MemoryHooks {
  void (*ShowWaitBanner)();
  void (*RestartWaitBanner)();
  void (*HideWaitBanner)();
  void (*ShowCheckBanner)();
  void (*HideCheckBanner)();
  bool (*AskOverwrite)();
  void (*ReportSavedToInstrument)();
  // Fills values for setType; unset leaves them zero.
  void (*CapabilityValuesOf)(int32_t setType, CapabilityValues* values);
};
extern MemoryHooks Memory;

void ShowWaitBanner();
void RestartWaitBanner();
void HideWaitBanner();
void ShowCheckBanner();
void HideCheckBanner();

// A ParamRequest (big-endian command and argument).
void SendParamRequest(uint16_t command, uint16_t argument);
void SendIdentifyForGet();
void SendIdentifyForPut();
// The reply in ReceiveBuffer (LastReceiveLength bytes).
void HandleInstrumentReply();
// SetRecordBuffer as a write to slot with set type 0, which empties it.
void SendEmptyWrite(uint16_t slot);
// The write pair to slot: SetRecordBuffer emptying it, then the working
// copy composed into SetRecordBuffer.
void SendSetToSlot(uint16_t slot);
bool CheckInstrumentVersion(bool forGet);
bool CheckInstrumentCapability();

// A transfer given up (refusal, time-out, link error): nothing is awaited
// any more and nothing queued for it either way survives, so that a late
// reply cannot resume it.
void AbandonTransfer();

void InitParamMemory();

}  // namespace pareditor
