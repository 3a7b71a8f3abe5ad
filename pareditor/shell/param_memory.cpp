/*
 * Runs the exchange with the instrument's parameter memory as a state machine held in ReplyState.
 * A request is sent with ReplyState already naming the answer it waits for, and
 * HandleInstrumentReply checks the frame in ReceiveBuffer against that state, then finishes or
 * sends the next request. A slot read thus chains itself from slot to slot, and a write goes on to
 * read its slot back and compare it with SetRecordBuffer. The version and capability checks work
 * on what the last accepted identify reply left behind.
 */
#include "pareditor/shell/param_memory.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/slot_list.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

char VersionText[kVersionTextSize + 1];
uint8_t InstrumentSlotCount;
uint16_t FrequencyLimit;
MemoryHooks Memory{};

namespace {

// The argument of the last request; the identify request carries it on.
uint16_t lastArgument = 0;
// The slot of the write in progress.
uint16_t writeSlot = 0;

constexpr int32_t kInstrumentAdslType = 10;
// The instrument that measures up to 2100 kHz takes ADSL tones up to 255.
constexpr uint16_t kToneLimitedFrequency = 2100;
constexpr int16_t kMaxTone = 255;

void Run(void (*hook)()) {
  if (hook) hook();
}

// Touches neither ReplyState nor the banners: a caller that wants the exchange over has to clear
// them itself.
void Fail(uint16_t expectedEcho) {
  common::LastErrorCode = expectedEcho;
  ReportError(kErrorComProgram);
}

// The fields are read from the copy in InstrumentInfo, which outlives the next frame in
// ReceiveBuffer. The caller has already checked that the reply has the full kInstrumentInfoSize.
void TakeInstrumentInfo() {
  std::memcpy(InstrumentInfo, ReceiveBuffer, kInstrumentInfoSize);
  common::ReadFixedText(InstrumentInfo + info_offset::kVersion, kVersionTextSize, VersionText, sizeof VersionText);
  InstrumentSlotCount = InstrumentInfo[info_offset::kSlotCount];
  FrequencyLimit = common::ReadU16BE(InstrumentInfo + info_offset::kFrequencyLimit);
}

void SendSlotRead(int slot) { SendParamRequest(kParamSlotRead, static_cast<uint16_t>(slot)); }

// The slot read back after a write holds the set that was sent: type,
// name, text and both blocks of the type.
bool SlotHoldsWrittenSet(const uint8_t* read) {
  using namespace record_offset;
  // The comparison relies on SetRecordBuffer and SetType being unchanged since SendSetToSlot. The
  // command and slot words are left out, since a read reply carries a different command from the
  // write.
  const uint8_t* sent = SetRecordBuffer;
  const size_t systemSize = WorkingBlocksOf(SetType).systemSize;
  return read[kSetType] == sent[kSetType] &&
         std::memcmp(read + kSystemName, sent + kSystemName, kSystemNameSize) == 0 &&
         std::memcmp(read + kSecondText, sent + kSecondText, kSecondTextSize) == 0 &&
         std::memcmp(read + kSystemBlock, sent + kSystemBlock, systemSize) == 0 &&
         std::memcmp(read + kCableBlock, sent + kCableBlock, kCableBlockSize) == 0;
}

void EndWrite(bool saved) {
  HideWaitBanner();
  // Cleared before anything is reported, so a further frame is ignored by HandleInstrumentReply.
  ReplyState = 0;
  if (!saved) {
    Fail(kParamSlotWrite);
    if (Editor.ReturnToEditor) Editor.ReturnToEditor();
    return;
  }
  Run(Memory.ReportSavedToInstrument);
  if (AutoMode == 1 && Pump.ParametereditorClick) Pump.ParametereditorClick();
}

void HandleSlotRead(int slot, bool wrong) {
  if (wrong) {
    // The wait banner's time-out ends the read.
    Fail(kParamSlotRead);
    return;
  }
  // A false from StoreReadSlot ends the read early, with the same finished state as the last slot.
  // With 20 slots, slot 19 is the last, as 19 + 1 reaches SlotCount().
  if (!StoreReadSlot() || slot + 1 >= SlotCount()) {
    ReplyState = kAllSlotsRead;
    DataReady = 1;
    HideWaitBanner();
    return;
  }
  // The state itself carries the slot number: after slot 4 it becomes 16 + 5 = 21, and the reply
  // handler subtracts 16 again.
  ReplyState = static_cast<uint8_t>(kAwaitSlotRead + slot + 1);
  RestartWaitBanner();
  DataReady = 0;
  SendSlotRead(slot + 1);
}

// Values are compared as signed 16-bit whole numbers, and one equal to the limit passes. With
// stopAtZero the first zero ends the list, so entries behind it are not looked at.
bool Exceeds(const float* values, size_t n, int16_t limit, bool stopAtZero) {
  for (size_t i = 0; i < n; ++i) {
    const auto v = static_cast<int16_t>(TruncatedLowWord(values[i]));
    if (stopAtZero && v == 0) return false;
    if (v > limit) return true;
  }
  return false;
}

}  // namespace

// The cap also keeps kAwaitSlotRead + slot within the range of states that the reply handler takes
// for slot reads.
int SlotCount() { return std::min<int>(InstrumentSlotCount, kSlotImageSlots); }

void ShowWaitBanner() { Run(Memory.ShowWaitBanner); }
void RestartWaitBanner() { Run(Memory.RestartWaitBanner); }
void HideWaitBanner() { Run(Memory.HideWaitBanner); }
void ShowCheckBanner() { Run(Memory.ShowCheckBanner); }
void HideCheckBanner() { Run(Memory.HideCheckBanner); }

// Reading slot 5, for example, sends the bytes 02 19 00 05. ReplyState is not set here; the caller
// does that before the call.
void SendParamRequest(uint16_t command, uint16_t argument) {
  uint8_t request[kParamRequestSize];
  common::WriteU16BE(request, command);
  common::WriteU16BE(request + 2, argument);
  lastArgument = argument;
  ComSend(request, sizeof request);
}

// IdentifyForGetDone turns 1 only when a valid reply arrives; after a refusal or a wrong reply it
// stays 0.
void SendIdentifyForGet() {
  ShowCheckBanner();
  IdentifyForGetDone = 0;
  ReplyState = kAwaitIdentifyForGet;
  SendParamRequest(kIdentifyCommand, lastArgument);
}

void SendIdentifyForPut() {
  ShowCheckBanner();
  IdentifyForPutDone = 0;
  ReplyState = kAwaitIdentifyForPut;
  SendParamRequest(kIdentifyCommand, lastArgument);
}

// Only the command, slot and type fields are overwritten, and the rest of the record goes out as
// it stands.
void SendEmptyWrite(uint16_t slot) {
  common::WriteU16BE(SetRecordBuffer + record_offset::kCommand, kParamSlotWrite);
  common::WriteU16BE(SetRecordBuffer + record_offset::kSlot, slot);
  SetRecordBuffer[record_offset::kSetType] = 0;
  ComSend(SetRecordBuffer, kParamSetRecordSize);
}

// Both messages of the pair are full records. ComposeWorkingSet must come after SendEmptyWrite,
// which leaves type 0 in the same buffer. The slot is remembered for the read-back.
void SendSetToSlot(uint16_t slot) {
  writeSlot = slot;
  ReplyState = kAwaitWrite;
  ShowWaitBanner();
  SendEmptyWrite(slot);
  ComposeWorkingSet();
  ComSend(SetRecordBuffer, kParamSetRecordSize);
}

void HandleInstrumentReply() {
  if (ReplyState == 0) return;
  const size_t length = LastReceiveLength > 0 ? static_cast<size_t>(LastReceiveLength) : 0;
  const bool hasHeader = length >= kReplyHeaderSize;
  const uint16_t echo = hasHeader ? common::ReadU16BE(ReceiveBuffer) : 0;
  const int16_t status = hasHeader ? common::ReadS16BE(ReceiveBuffer + 2) : 0;
  // A negative status is a refusal whatever command is echoed, so it is tested before the state is
  // looked at.
  if (hasHeader && status < 0) {
    HideWaitBanner();
    HideCheckBanner();
    AbandonTransfer();
    ReportError(kErrorVersionForGet);
    if (Editor.ReturnToEditor) Editor.ReturnToEditor();
    return;
  }
  // A reply shorter than what its request answers with is as wrong as a
  // wrong echo: the rest of ReceiveBuffer is an earlier frame.
  auto wrong = [&](uint16_t expected, size_t size) { return !hasHeader || echo != expected || length < size; };
  // Kept in a local because ReplyState is cleared below while the two identify and the two delete
  // cases still have to be told apart.
  const uint8_t state = ReplyState;
  switch (state) {
    case kAwaitIdentifyForGet:
    case kAwaitIdentifyForPut:
      HideCheckBanner();
      ReplyState = 0;
      if (wrong(kIdentifyCommand, kInstrumentInfoSize)) {
        Fail(kIdentifyCommand);
        return;
      }
      TakeInstrumentInfo();
      (state == kAwaitIdentifyForGet ? IdentifyForGetDone : IdentifyForPutDone) = 1;
      return;
    case kAwaitWrite:
      if (wrong(kParamSlotWrite, kReplyHeaderSize)) {
        EndWrite(false);
        return;
      }
      ReplyState = kAwaitWriteCheck;
      RestartWaitBanner();
      SendSlotRead(writeSlot);
      return;
    case kAwaitWriteCheck:
      // The answer to the other message of the write pair.
      if (hasHeader && echo == kParamSlotWrite) return;
      // The length test comes first, so the comparison sees only a complete record.
      EndWrite(!wrong(kParamSlotRead, kParamSetRecordSize) && SlotHoldsWrittenSet(ReceiveBuffer));
      return;
    case kAwaitDelete:
    case kAwaitDeleteAll:
      HideWaitBanner();
      ReplyState = 0;
      if (wrong(kParamSlotDelete, kReplyHeaderSize)) {
        Fail(kParamSlotDelete);
        return;
      }
      // Deleting a single slot is followed by a fresh read of the memory; deleting all of them is
      // not.
      if (state == kAwaitDelete) ReadAllSlots();
      return;
    default:
      break;
  }
  if (state >= kAwaitSlotRead && state < kAwaitSlotRead + kSlotImageSlots) {
    HandleSlotRead(state - kAwaitSlotRead, wrong(kParamSlotRead, kParamSetRecordSize));
  }
}

bool CheckInstrumentVersion(bool forGet) {
  // Only the first character counts: "5.10" passes, "4.90" does not. The signed comparison also
  // turns down an empty text and bytes from 0x80 up.
  if (static_cast<signed char>(VersionText[0]) >= '5') return true;
  ReportError(forGet ? kErrorVersionForGet : kErrorVersionForSave);
  return false;
}

// For DSL sets the limit is the instrument's own frequency limit. ADSL sets are checked only on
// the 2100 kHz instrument, where tone 255 passes and 256 fails. With no hook set the values are
// all zero and the check passes.
bool CheckInstrumentCapability() {
  CapabilityValues v{};
  if (Memory.CapabilityValuesOf) Memory.CapabilityValuesOf(SetType, &v);
  const size_t bounds = std::min(v.boundCount, std::size(v.bounds));
  switch (SetType) {
    case kSetTypeDsl1:
    case kSetTypeDsl2: {
      const auto limit = static_cast<int16_t>(FrequencyLimit);
      return !Exceeds(v.bounds, bounds, limit, false) && !Exceeds(v.rows, std::size(v.rows), limit, true);
    }
    case kSetTypeAdsl:
    case kInstrumentAdslType:
      if (FrequencyLimit != kToneLimitedFrequency) return true;
      return !Exceeds(v.bounds, bounds, kMaxTone, false) && !Exceeds(v.rows, std::size(v.rows), kMaxTone, true);
    default:
      return true;
  }
}

void AbandonTransfer() {
  ReplyState = 0;
  // The USB box's channel refuses the driver's flush: closed and opened
  // again, it starts with empty rings.
  if (common::PortChoice == vkt_link::kPortUsbBox && PortId >= 0) {
    vkt_link::ComDlcClose(PortId);
    PortId = -1;
    ComOpen(common::PortChoice);
  } else if (PortId >= 0) {
    ComFlush();
  }
  // Cleared after the port is emptied, so a reply already flagged as ready is dropped too.
  ReplyReady = 0;
}

void InitParamMemory() {
  std::memset(VersionText, 0, sizeof VersionText);
  InstrumentSlotCount = 0;
  FrequencyLimit = 0;
  lastArgument = 0;
  writeSlot = 0;
  // Unsets the hooks as well, so they have to be installed after this call.
  Memory = MemoryHooks{};
}

}  // namespace pareditor
