#include "transfer/protocol/transfer_protocol.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/settings_values.h"
#include "transfer/decode/result_dispatcher.h"
#include "transfer/protocol/directory_steps.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/error_messages.h"
#include "transfer/shell/neighbour_services.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_names.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {

uint8_t TransferRequest[kTransferRequestSize];
uint8_t InstrumentInfo[kInstrumentInfoSize];
uint16_t InstrumentFlags;
uint8_t AutoDirectory[kAutoDirectorySize];
uint8_t OtherDirectory[kOtherDirectorySize];
int32_t IdentifyReceived;
int32_t PutIdentifyReceived;
int32_t DirectoryReceived;
int32_t AutoResultReceived;
int32_t SingleResultReceived;
int32_t BridgeResultReceived;
int32_t TdrResultReceived;
int32_t DirectoryRefreshPending;
int32_t NextEntryPending;
int32_t ExpectedAck;
uint8_t TransferAllMode;
uint16_t DirEntryIndex;
int32_t DirEntryCount;
ProtocolShell ProtocolHooks{};

namespace {

// Where a get stores its blocks in CurrentRecord, and how many bytes of
// each reply it takes.
constexpr size_t kPart1Size = 48;
constexpr size_t kPart2Size = 309;
constexpr size_t kAutoBodyReplySize = 5583;
constexpr size_t kSingleReplySize = 2432;
constexpr size_t kBridgeReplySize = 1624;
constexpr size_t kTdrReplySize = 5391;

// A reply carries at least its code word.
constexpr size_t kCodeSize = 2;

// The family of the working copy when the transfer began, and whether the
// end of the transfer gives the working copy back (a get that did not open
// its result).
uint8_t workingFamily = 0;
bool restoreOnEnd = false;

void Call(void (*hook)()) {
  if (hook) hook();
}

void ShowCheckForm() { Call(ProtocolHooks.ShowCheckForm); }
void HideCheckForm() { Call(ProtocolHooks.HideCheckForm); }
void ShowWaitFormTimed() { Call(ProtocolHooks.ShowWaitFormTimed); }

void SendRequest(uint16_t command) {
  common::WriteU16BE(TransferRequest, command);
  ComSend(TransferRequest, static_cast<int32_t>(kTransferRequestSize));
}

void SendIndexedRequest(uint16_t command, uint16_t index) {
  common::WriteU16BE(TransferRequest + 2, index);
  SendRequest(command);
}

void RequestEntryPart(PendingCode pending, uint16_t command) {
  PendingCommand = pending;
  SendIndexedRequest(command, DirEntryIndex);
}

const ResultRecord* ActiveRecordOf(uint8_t family) {
  switch (DirFamilyOf(family)) {
    case DirFamily::Auto: return ActiveAuto() ? &ActiveAuto()->Record : nullptr;
    case DirFamily::Single: return ActiveSingle() ? &ActiveSingle()->Record : nullptr;
    case DirFamily::Bridge: return ActiveBridge() ? &ActiveBridge()->Record : nullptr;
    case DirFamily::Tdr: return ActiveTdr() ? &ActiveTdr()->Record : nullptr;
    case DirFamily::None: break;
  }
  return nullptr;
}

// The old layouts belong to the pools of their families.
uint8_t PoolFamily(uint8_t family) {
  switch (static_cast<ResultFamily>(family)) {
    case ResultFamily::OldAuto: return static_cast<uint8_t>(ResultFamily::Auto);
    case ResultFamily::OldSingle: return static_cast<uint8_t>(ResultFamily::Single);
    case ResultFamily::OldBridgeDmm: return static_cast<uint8_t>(ResultFamily::Bridge);
    default: return family;
  }
}

int UsedSlots(DirFamily family) {
  switch (family) {
    case DirFamily::Auto: return AutoSlots.Count();
    case DirFamily::Single: return SingleSlots.Count();
    case DirFamily::Bridge: return BridgeSlots.Count();
    case DirFamily::Tdr: return TdrSlots.Count();
    case DirFamily::None: break;
  }
  return 0;
}

// The reply in ReceiveBuffer: its code, and whether it holds size bytes.
uint16_t ReplyCode() { return common::ReadU16BE(ReceiveBuffer); }
bool ReplyHolds(size_t size) {
  return ReplyLength > 0 && static_cast<size_t>(ReplyLength) >= size;
}

// A reply of another code than expected, or too short for what it must
// carry: the transfer is given up and error 7 names the code awaited. Its
// banners go with it: a countdown left running would report a time-out
// later, against whatever transfer the user has started by then.
void WrongReply(uint16_t expected) {
  common::LastErrorCode = expected;
  AbandonTransfer();
  ShellHideWaitForm();
  HideCheckForm();
  ShellReportError(kErrorUnexpectedReply);
}

void CopyIdentity(uint8_t* identity, int32_t& flag) {
  PendingCommand = kPendingNone;
  if (ReplyCode() != cmd::kIdentify || !ReplyHolds(kInstrumentInfoSize)) return WrongReply(cmd::kIdentify);
  std::memcpy(identity, ReceiveBuffer, kInstrumentInfoSize);
  InstrumentFlags = common::ReadU16BE(identity + info::kInstrumentFlags);
  flag = 1;
  HideCheckForm();
}

uint16_t DirectoryCommandOf(DirFamily family) {
  switch (family) {
    case DirFamily::Auto: return cmd::kAutoDirectory;
    case DirFamily::Single: return cmd::kSingleDirectory;
    case DirFamily::Bridge: return cmd::kBridgeDirectory;
    case DirFamily::Tdr: return cmd::kTdrDirectory;
    case DirFamily::None: break;
  }
  return 0;
}

void TakeDirectory() {
  PendingCommand = kPendingNone;
  const DirFamily family = CurrentDirFamily();
  const uint16_t expected = DirectoryCommandOf(family);
  if (family == DirFamily::None || ReplyCode() != expected || !ReplyHolds(kCodeSize)) return WrongReply(expected);
  const bool automatic = family == DirFamily::Auto;
  const size_t entrySize = automatic ? kAutoEntrySize : kOtherEntrySize;
  uint8_t* directory = automatic ? AutoDirectory : OtherDirectory;
  const size_t directorySize = automatic ? kAutoDirectorySize : kOtherDirectorySize;
  // The instrument may send fewer entries than its directory holds (a full
  // automatic directory does not even fit in one frame): the entries behind
  // the last one that arrived whole read as empty.
  const size_t wholeEntries = (static_cast<size_t>(ReplyLength) - kCodeSize) / entrySize;
  const size_t taken = std::min(directorySize, kCodeSize + wholeEntries * entrySize);
  std::memset(directory, 0, directorySize);
  std::memcpy(directory, ReceiveBuffer, taken);
  DirectoryReceived = 1;
  ShellHideWaitForm();
}

// One block of a get into CurrentRecord at offset; true when it was taken.
bool TakeBlock(uint16_t expected, size_t size, size_t offset) {
  PendingCommand = kPendingNone;
  if (ReplyCode() != expected || !ReplyHolds(size)) {
    WrongReply(expected);
    return false;
  }
  std::memcpy(CurrentRecord.data() + offset, ReceiveBuffer, size);
  return true;
}

// The last block of a get: the instrument's identity goes into the record
// with it, so a stored result names the instrument it came from.
void TakeLastBlock(uint16_t expected, size_t size, int32_t& flag) {
  if (!TakeBlock(expected, size, rec::kBody)) return;
  std::memcpy(CurrentRecord.data() + rec::kInstrumentInfo, InstrumentInfo, kInstrumentInfoSize);
  flag = 1;
}

// The reply to a put or a delete: true when it carries the code awaited.
bool TakeAcknowledgement() {
  PendingCommand = kPendingNone;
  ShellHideWaitForm();
  if (ReplyHolds(kCodeSize) && static_cast<int32_t>(ReplyCode()) == ExpectedAck) {
    ExpectedAck = 0;
    return true;
  }
  const auto expected = static_cast<uint16_t>(ExpectedAck);
  ExpectedAck = 0;
  WrongReply(expected);
  return false;
}

// A put message: a copy of a stored block whose first four bytes carry the
// command and the index of the entry written.
void SendPutPart(uint16_t command, size_t offset, size_t size) {
  uint8_t message[rec::kAutoTestBodySize];
  std::memcpy(message, CurrentRecord.data() + offset, size);
  common::WriteU16BE(message, command);
  common::WriteU16BE(message + 2, DirEntryIndex);
  ComSend(message, static_cast<int32_t>(size));
}

// The header of a put: command, index and the directory entry, with the
// entry's kind byte as stored or 0.
void SendPutHeader(uint16_t command, uint16_t index, bool withKind) {
  uint8_t message[kTransferRequestSize + kAutoEntrySize];
  const size_t entrySize = CurrentDirFamily() == DirFamily::Auto ? kAutoEntrySize : kOtherEntrySize;
  common::WriteU16BE(message, command);
  common::WriteU16BE(message + 2, index);
  std::memcpy(message + kTransferRequestSize, CurrentRecord.data() + rec::kEntry, entrySize);
  if (!withKind) message[kTransferRequestSize] = 0;
  ComSend(message, static_cast<int32_t>(kTransferRequestSize + entrySize));
}

struct PutPart {
  uint16_t command;
  size_t offset;  // of the stored block in CurrentRecord
  size_t size;
};

// The burst of a put, queued back to back: the header with kind 0, the
// parts, the header with the entry's kind. The first reply settles it.
void SendPutBurst(uint16_t header, std::initializer_list<PutPart> parts) {
  SendPutHeader(header, DirEntryIndex, false);
  for (const PutPart& part : parts) SendPutPart(part.command, part.offset, part.size);
  SendPutHeader(header, DirEntryIndex, true);
  ExpectedAck = header;
  PendingCommand = kPendingPut;
}

void ResetFollowUps() {
  IdentifyReceived = 0;
  PutIdentifyReceived = 0;
  DirectoryReceived = 0;
  AutoResultReceived = 0;
  SingleResultReceived = 0;
  BridgeResultReceived = 0;
  TdrResultReceived = 0;
  DirectoryRefreshPending = 0;
  NextEntryPending = 0;
}

// After an identify step: the start hook ran; when it sent no directory
// request (cancelled, no room), the transfer is over.
void AfterTransferStart() {
  if (PendingCommand != kPendingDirectory) EndTransfer();
}

// A new transfer starts with countdowns of its own, never with one left
// by the transfer before it.
void StartTransferBanners() {
  ShellHideWaitForm();
  ShowCheckForm();
}

}  // namespace

DirFamily DirFamilyOf(uint8_t family) {
  switch (static_cast<ResultFamily>(family)) {
    case ResultFamily::Auto: return DirFamily::Auto;
    case ResultFamily::Single: return DirFamily::Single;
    case ResultFamily::Dmm:
    case ResultFamily::Bridge: return DirFamily::Bridge;
    case ResultFamily::Tdr: return DirFamily::Tdr;
    default: return DirFamily::None;
  }
}

DirFamily CurrentDirFamily() { return DirFamilyOf(CurrentRecord[rec::kFamily]); }

size_t DirectorySizeOf(const uint8_t* identity, DirFamily family) {
  size_t at = 0;
  switch (family) {
    case DirFamily::Auto: at = info::kAutoDirectorySize; break;
    case DirFamily::Single: at = info::kSingleDirectorySize; break;
    case DirFamily::Bridge: at = info::kBridgeDirectorySize; break;
    case DirFamily::Tdr: at = info::kTdrDirectorySize; break;
    case DirFamily::None: return 0;
  }
  return std::min<size_t>(identity[at], kDirectoryEntries);
}

const uint8_t* TransferIdentity() { return TransferMode == kTransferPut ? PutInstrumentInfo : InstrumentInfo; }

void SendIdentifyForGet() {
  workingFamily = CurrentRecord[rec::kFamily];
  restoreOnEnd = true;
  StartTransferBanners();
  IdentifyReceived = 0;
  PendingCommand = kPendingIdentifyGet;
  SendRequest(cmd::kIdentify);
}

void SendIdentifyForPut() {
  // A put sends the working copy and leaves it as it is.
  restoreOnEnd = false;
  StartTransferBanners();
  PutIdentifyReceived = 0;
  PendingCommand = kPendingIdentifyPut;
  SendRequest(cmd::kIdentify);
}

void RequestDirectory() {
  ShowWaitFormTimed();
  DirectoryReceived = 0;
  PendingCommand = kPendingDirectory;
  // A family without a directory leaves the command word as it was.
  const uint16_t command = DirectoryCommandOf(CurrentDirFamily());
  if (command != 0) common::WriteU16BE(TransferRequest, command);
  ComSend(TransferRequest, static_cast<int32_t>(kTransferRequestSize));
  ShellSetBusyState(8);
}

void RequestAutoPart1() { RequestEntryPart(kPendingAutoPart1, cmd::kAutoPart1); }
void RequestAutoPart2() { RequestEntryPart(kPendingAutoPart2, cmd::kAutoPart2); }
void RequestAutoPart3() { RequestEntryPart(kPendingAutoPart3, cmd::kAutoPart3); }
void RequestSingleResult() { RequestEntryPart(kPendingSingle, cmd::kSingleResult); }
void RequestBridgeResult() { RequestEntryPart(kPendingBridge, cmd::kBridgeResult); }
void RequestTdrResult() { RequestEntryPart(kPendingTdr, cmd::kTdrResult); }

void ArmPutAuto() { PendingCommand = kPendingArmAuto; }
void ArmPutSingle() { PendingCommand = kPendingArmSingle; }
void ArmPutBridge() { PendingCommand = kPendingArmBridge; }
void ArmPutTdr() { PendingCommand = kPendingArmTdr; }

void PutAutoResult() {
  SendPutBurst(cmd::kPutAutoHeader, {{cmd::kPutAutoPart1, rec::kAutoTestParams, kPart1Size},
                                     {cmd::kPutAutoPart2, rec::kCableLimitBlock, kPart2Size},
                                     {cmd::kPutAutoBody, rec::kBody, rec::kAutoTestBodySize}});
}
void PutSingleResult() {
  SendPutBurst(cmd::kPutSingleHeader, {{cmd::kPutSingleBody, rec::kBody, rec::kSingleTestBodySize}});
}
void PutBridgeResult() {
  SendPutBurst(cmd::kPutBridgeHeader, {{cmd::kPutBridgeBody, rec::kBody, rec::kBridgeDmmBodySize}});
}
void PutTdrResult() { SendPutBurst(cmd::kPutTdrHeader, {{cmd::kPutTdrBody, rec::kBody, rec::kTdrBodySize}}); }

void SendDeleteRequest(uint16_t entry, PendingCode pending) {
  uint16_t command = 0;
  switch (CurrentDirFamily()) {
    case DirFamily::Auto: command = cmd::kDeleteAuto; break;
    case DirFamily::Single: command = cmd::kDeleteSingle; break;
    case DirFamily::Bridge: command = cmd::kDeleteBridge; break;
    case DirFamily::Tdr: command = cmd::kDeleteTdr; break;
    case DirFamily::None: return;
  }
  SendIndexedRequest(command, entry);
  ExpectedAck = command;
  PendingCommand = pending;
}

void SendClearingHeader(uint16_t entry) {
  uint16_t header = 0;
  switch (CurrentDirFamily()) {
    case DirFamily::Auto: header = cmd::kPutAutoHeader; break;
    case DirFamily::Single: header = cmd::kPutSingleHeader; break;
    case DirFamily::Bridge: header = cmd::kPutBridgeHeader; break;
    case DirFamily::Tdr: header = cmd::kPutTdrHeader; break;
    case DirFamily::None: return;
  }
  SendPutHeader(header, entry, false);
}

void ProcessReply() {
  if (PendingCommand == kPendingNone) return;
  const int16_t status = common::ReadS16BE(ReceiveBuffer + 2);
  if (status < 0) {
    // The instrument refused: the transfer ends wholly, as after a wrong
    // reply, so a late reply to it is dropped instead of being taken
    // against the state of the next transfer.
    ShellHideWaitForm();
    HideCheckForm();
    AbandonTransfer();
    ShellReportError(kErrorNegativeStatus);
    return;
  }
  switch (PendingCommand) {
    case kPendingIdentifyGet: CopyIdentity(InstrumentInfo, IdentifyReceived); break;
    case kPendingIdentifyPut: CopyIdentity(PutInstrumentInfo, PutIdentifyReceived); break;
    case kPendingDirectory: TakeDirectory(); break;
    case kPendingAutoPart1:
      if (TakeBlock(cmd::kAutoPart1, kPart1Size, rec::kAutoTestParams)) RequestAutoPart2();
      break;
    case kPendingAutoPart2:
      if (TakeBlock(cmd::kAutoPart2, kPart2Size, rec::kCableLimitBlock)) RequestAutoPart3();
      break;
    case kPendingAutoPart3: TakeLastBlock(cmd::kAutoPart3, kAutoBodyReplySize, AutoResultReceived); break;
    case kPendingSingle: TakeLastBlock(cmd::kSingleResult, kSingleReplySize, SingleResultReceived); break;
    case kPendingBridge: TakeLastBlock(cmd::kBridgeResult, kBridgeReplySize, BridgeResultReceived); break;
    case kPendingTdr: TakeLastBlock(cmd::kTdrResult, kTdrReplySize, TdrResultReceived); break;
    case kPendingPut:
      if (TakeAcknowledgement()) {
        ShellSetBusyState(0);
        Call(ProtocolHooks.ReportSavedToInstrument);
        ShellHideCurtain();
        EndTransfer();
      }
      break;
    case kPendingDelete:
      if (TakeAcknowledgement()) {
        ShellSetBusyState(0);
        RequestDirectory();
      }
      break;
    case kPendingDeleteAll:
      if (TakeAcknowledgement()) {
        ShellHideCurtain();
        ShellSetBusyState(0);
        EndTransfer();
      }
      break;
    default:
      // An armed put awaits no reply; whatever comes is dropped.
      break;
  }
}

void ContinueTransfer() {
  if (IdentifyReceived) {
    IdentifyReceived = 0;
    if (CheckIdentifyReply() == 1 && ProtocolHooks.RequestChosenResult) ProtocolHooks.RequestChosenResult();
    AfterTransferStart();
  } else if (PutIdentifyReceived) {
    PutIdentifyReceived = 0;
    if (CheckPutAllowed() == 1 && ProtocolHooks.RequestPutResult) ProtocolHooks.RequestPutResult();
    AfterTransferStart();
  } else if (DirectoryReceived) {
    DirectoryReceived = 0;
    ShellSetBusyState(0);
    ShowDirectory();
  } else if (DirectoryRefreshPending) {
    DirectoryRefreshPending = 0;
    RequestDirectory();
  } else if (NextEntryPending) {
    NextEntryPending = 0;
    ++DirEntryIndex;
    if (static_cast<int32_t>(DirEntryIndex) >= DirEntryCount) {
      RequestDirectory();
    } else {
      ShellSetBusyState(5);
      if (TransferEntryToDisc(DirEntryIndex) == 0) {
        // An empty entry inside the counted range ends the series here;
        // the program goes back to idle instead of staying busy.
        ShellSetBusyState(0);
        ShellHideCurtain();
        EndTransfer();
      }
    }
  } else if (AutoResultReceived || SingleResultReceived || BridgeResultReceived || TdrResultReceived) {
    AutoResultReceived = SingleResultReceived = BridgeResultReceived = TdrResultReceived = 0;
    FinishReceivedResult();
  } else if (PendingCommand >= kPendingArmAuto && PendingCommand <= kPendingArmTdr) {
    const uint16_t armed = PendingCommand;
    PendingCommand = kPendingNone;
    switch (armed) {
      case kPendingArmAuto: PutAutoResult(); break;
      case kPendingArmSingle: PutSingleResult(); break;
      case kPendingArmBridge: PutBridgeResult(); break;
      default: PutTdrResult(); break;
    }
  }
}

void ShowDirectory() {
  const size_t size = DirectorySizeOf(TransferIdentity(), CurrentDirFamily());
  DirEntryCount = 0;
  for (size_t i = 0; i < size; ++i) {
    if (EntryOccupied(static_cast<int>(i))) ++DirEntryCount;
  }
  if (TransferMode != kTransferPut && DirEntryCount == 0) {
    ShellReportError(kErrorDirectoryEmpty);
    ShellHideCurtain();
    EndTransfer();
    return;
  }
  Call(ProtocolHooks.DisableCommands);
  const int result = ProtocolHooks.RunDirectoryWindow ? ProtocolHooks.RunDirectoryWindow() : 2;
  if (result == 1) return;
  ShellSetBusyState(0);
  ShellHideCurtain();
  if (TdrComparisonPending()) {
    CallService(Services.RestoreCurrentRecord, 0);
  } else if (TransferMode == kTransferGet) {
    FreeNewSlotForFamily();
  }
  EndTransfer();
}

void FinishReceivedResult() {
  ShellHideWaitForm();
  if (TransferAllMode == kTransferView) {
    ShowWaitFormTimed();
    if (CheckResultCompatibility() == 1) {
      const DirFamily family = CurrentDirFamily();
      const int usedBefore = UsedSlots(family);
      ResultFileName[0] = '\0';
      MakeResultFileName();
      SetResultName(ResultFileName, false);
      OpenResultRecord();
      ShellHideWaitForm();
      // Opened into a new slot, the fetched record is the working copy now.
      if (UsedSlots(family) > usedBefore) restoreOnEnd = false;
    }
    ShellHideCurtain();
    EndTransfer();
  } else {
    ShellSetBusyState(4);
    const int saved = AnswerService(Services.SaveResultToDisc, 0);
    if (TransferAllMode == kTransferSaveOne) {
      DirectoryRefreshPending = 1;
    } else {
      if (saved == 0) DirEntryIndex = static_cast<uint16_t>(DirEntryCount - 1);
      NextEntryPending = 1;
    }
  }
  ShellSetBusyState(0);
}

int CheckInstrumentVersion(uint8_t firstCharacter) {
  // Compared as the instrument's signed characters: bytes above 0x7F are
  // below '4'.
  if (static_cast<int8_t>(firstCharacter) >= '4' || DebugSwitch != 0) return 1;
  ShellReportError(kErrorNegativeStatus);
  return 0;
}

int CheckIdentifyReply() { return CheckInstrumentVersion(InstrumentInfo[info::kSoftwareVersion]); }

int CheckPutAllowed() { return CheckInstrumentVersion(PutInstrumentInfo[info::kSoftwareVersion]); }

int CheckResultCompatibility() {
  if (CurrentRecord[rec::kFamily] != static_cast<uint8_t>(ResultFamily::Auto)) return 1;
  const uint8_t kind = CurrentRecord[rec::kAutoResultKind];
  const uint8_t systemCode = CurrentRecord[rec::kAdsl2SystemCode];
  const int16_t ukWord1 = common::ReadS16BE(CurrentRecord.data() + rec::kUkCheckWord1);
  const int16_t ukWord2 = common::ReadS16BE(CurrentRecord.data() + rec::kUkCheckWord2);
  bool ok = true;
  if (kind == 10) ok = systemCode == 141 || (systemCode >= 146 && systemCode <= 155);
  if (kind == 11) ok = ukWord1 >= -114 && ukWord1 <= -111 && ukWord2 == 1;
  if (ok) return 1;
  ShellHideWaitForm();
  FreeNewSlotForFamily();
  CompatErrorCode1 = kind;
  CompatErrorCode2 = kind == 11 ? ukWord1 : static_cast<int8_t>(systemCode);
  ShellReportError(kErrorNotDecodable);
  return 0;
}

int CheckLoadedVersion() {
  if (IsOldLayout(FamilyOf(CurrentRecord))) {
    std::memcpy(CurrentRecord.data() + rec::kSoftwareVersion, CurrentRecord.data() + rec::kOldBodyVersion,
                rec::kSoftwareVersionSize);
  }
  const auto c0 = static_cast<int8_t>(CurrentRecord[rec::kSoftwareVersion]);
  const auto c2 = static_cast<int8_t>(CurrentRecord[rec::kSoftwareVersion + 2]);
  const auto c3 = static_cast<int8_t>(CurrentRecord[rec::kSoftwareVersion + 3]);
  const bool from252 = c0 >= '2' && (c0 != '2' || c2 >= '5') && (c0 != '2' || c2 != '5' || c3 >= '2');
  if (from252) return CheckResultCompatibility();
  if (CheckInstrumentVersion(static_cast<uint8_t>(c0)) == 1) return CheckResultCompatibility();
  return 0;
}

void EndTransfer() {
  TransferMode = kTransferNone;
  PendingCommand = kPendingNone;
  ExpectedAck = 0;
  ResetFollowUps();
  if (restoreOnEnd && !TdrComparisonPending()) {
    // The record of the failed or saved get is dropped; the working copy of
    // the active result takes its place again.
    const ResultRecord* active = ActiveRecordOf(PoolFamily(workingFamily));
    if (active) {
      CurrentRecord = *active;
    } else {
      CurrentRecord.fill(0);
    }
  }
  restoreOnEnd = false;
}

void AbandonTransfer() {
  EndTransfer();
  // Nothing queued for it may still reach the instrument (the parts of a
  // put, the clearing headers of a delete of all entries), and nothing the
  // instrument sent for it may resume it: both rings of the channel are
  // emptied. The USB box's channel refuses the driver's flush, so it is
  // closed and opened again, which starts it with empty rings.
  if (common::PortChoice == vkt_link::kPortUsbBox && PortId >= 0) {
    vkt_link::ComDlcClose(PortId);
    PortId = -1;
    ComOpen(common::PortChoice);
  } else {
    ComFlush();
  }
  std::memset(ReceiveBuffer, 0, kReceiveBufferSize);
  ReplyReady = 0;
  ReplyLength = 0;
}

void InitTransferProtocol() {
  InitTransferState();
  std::memset(TransferRequest, 0, sizeof TransferRequest);
  std::memset(InstrumentInfo, 0, sizeof InstrumentInfo);
  InstrumentFlags = 0;
  std::memset(AutoDirectory, 0, sizeof AutoDirectory);
  std::memset(OtherDirectory, 0, sizeof OtherDirectory);
  ResetFollowUps();
  ExpectedAck = 0;
  TransferAllMode = kTransferView;
  DirEntryIndex = 0;
  DirEntryCount = 0;
  ProtocolHooks = ProtocolShell{};
  workingFamily = 0;
  restoreOnEnd = false;
}

}  // namespace transfer
