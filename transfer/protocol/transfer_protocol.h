// The transfer protocol: requests and replies of one frame each, carried
// from reply to reply by the main window's 100-ms pump, which first hands a
// waiting reply to ProcessReply and then lets ContinueTransfer do at most
// one follow-up step.
//
// A request is the 4-byte TransferRequest (command and index, big-endian).
// Every reply begins with its code; all but the directories carry a signed
// status behind it. Replies are copied from their first byte, so each stored
// block keeps the reply header in its first four bytes (two for the
// directories).
//
// CurrentRecord is the transfer buffer of a get and, outside a transfer, the
// working copy of the active result. A get that ends without opening its
// result gives the working copy back from the active slot, so no command
// ever acts on a half-fetched record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transfer/protocol/transfer_state.h"

namespace transfer {

// Offsets of the identity record (the identify reply).
namespace info {
inline constexpr size_t kStatus = 2;
inline constexpr size_t kSerialNumber = 20;
inline constexpr size_t kSerialNumberSize = 16;
inline constexpr size_t kSoftwareVersion = 36;  // 8 characters, not terminated
inline constexpr size_t kAutoDirectorySize = 45;
inline constexpr size_t kSingleDirectorySize = 46;
inline constexpr size_t kTdrDirectorySize = 47;
inline constexpr size_t kBridgeDirectorySize = 48;
inline constexpr size_t kParamSetSlots = 49;
inline constexpr size_t kMaxFrequency = 88;
inline constexpr size_t kInstrumentFlags = 90;
inline constexpr size_t kUserImpedance = 92;
}  // namespace info

// The directories hold this many entries; a larger size in the identity is
// taken as this.
inline constexpr size_t kDirectoryEntries = 100;
inline constexpr size_t kAutoEntrySize = 101;
inline constexpr size_t kOtherEntrySize = 45;
inline constexpr size_t kAutoDirectorySize = 2 + kDirectoryEntries * kAutoEntrySize;    // 10102
inline constexpr size_t kOtherDirectorySize = 2 + kDirectoryEntries * kOtherEntrySize;  // 4502

inline constexpr size_t kTransferRequestSize = 4;

// Request and reply codes.
namespace cmd {
inline constexpr uint16_t kIdentify = 0x0000;
inline constexpr uint16_t kAutoDirectory = 0x021E;
inline constexpr uint16_t kSingleDirectory = 0x020A;
inline constexpr uint16_t kBridgeDirectory = 0x0214;
inline constexpr uint16_t kTdrDirectory = 0x020F;
inline constexpr uint16_t kAutoPart1 = 0x0203;
inline constexpr uint16_t kAutoPart2 = 0x0204;
inline constexpr uint16_t kAutoPart3 = 0x0202;
inline constexpr uint16_t kSingleResult = 0x020B;
inline constexpr uint16_t kBridgeResult = 0x0215;
inline constexpr uint16_t kTdrResult = 0x0210;
inline constexpr uint16_t kDeleteAuto = 0x0205;
inline constexpr uint16_t kDeleteSingle = 0x020C;
inline constexpr uint16_t kDeleteBridge = 0x0216;
inline constexpr uint16_t kDeleteTdr = 0x0211;
inline constexpr uint16_t kPutAutoHeader = 0x0206;
inline constexpr uint16_t kPutAutoPart1 = 0x0208;
inline constexpr uint16_t kPutAutoPart2 = 0x0209;
inline constexpr uint16_t kPutAutoBody = 0x0207;
inline constexpr uint16_t kPutSingleHeader = 0x020D;
inline constexpr uint16_t kPutSingleBody = 0x020E;
inline constexpr uint16_t kPutTdrHeader = 0x0212;
inline constexpr uint16_t kPutTdrBody = 0x0213;
inline constexpr uint16_t kPutBridgeHeader = 0x0217;
inline constexpr uint16_t kPutBridgeBody = 0x0218;
}  // namespace cmd

// The reply awaited (PendingCommand).
enum PendingCode : uint16_t {
  kPendingNone = 0,
  kPendingIdentifyGet = 1,
  kPendingDirectory = 2,
  kPendingAutoPart1 = 3,
  kPendingAutoPart2 = 4,
  kPendingAutoPart3 = 5,
  kPendingSingle = 6,
  kPendingBridge = 7,
  kPendingTdr = 8,
  kPendingIdentifyPut = 9,
  kPendingArmAuto = 10,
  kPendingArmSingle = 11,
  kPendingArmBridge = 12,
  kPendingArmTdr = 13,
  kPendingPut = 14,
  kPendingDelete = 15,
  kPendingDeleteAll = 16,
};

// What a transfer does with a fetched entry (TransferAllMode).
enum TransferAllCode : uint8_t {
  kTransferView = 0,
  kTransferSaveOne = 1,
  kTransferSaveAllAsking = 2,
  kTransferSaveAllAutomatic = 3,
};

// The request buffer: identify and directory requests write only its
// command word, so their index word keeps the index of the request before.
extern uint8_t TransferRequest[kTransferRequestSize];
// The identity of the instrument before a get (PutInstrumentInfo before a put).
extern uint8_t InstrumentInfo[kInstrumentInfoSize];
// The option bits of the instrument last identified.
extern uint16_t InstrumentFlags;
extern uint8_t AutoDirectory[kAutoDirectorySize];
extern uint8_t OtherDirectory[kOtherDirectorySize];

// Follow-up flags: set by ProcessReply and FinishReceivedResult, consumed by
// ContinueTransfer.
extern int32_t IdentifyReceived;
extern int32_t PutIdentifyReceived;
extern int32_t DirectoryReceived;
extern int32_t AutoResultReceived;
extern int32_t SingleResultReceived;
extern int32_t BridgeResultReceived;
extern int32_t TdrResultReceived;
extern int32_t DirectoryRefreshPending;
extern int32_t NextEntryPending;

// The reply code a put or delete awaits; 0 otherwise.
extern int32_t ExpectedAck;
extern uint8_t TransferAllMode;
// The entry being transferred, and the occupied entries ShowDirectory counted.
extern uint16_t DirEntryIndex;
extern int32_t DirEntryCount;

// The result families as the protocol tells them apart; the record's
// family byte 2 (DMM) and 4 (bridge) share one directory.
enum class DirFamily { Auto, Single, Bridge, Tdr, None };
DirFamily DirFamilyOf(uint8_t family);
DirFamily CurrentDirFamily();

// What the protocol asks of the shell beyond the result pipeline's hooks
// (shell_hooks.h). A hook left empty does nothing; a question left empty
// answers No, a modal run Cancel.
struct ProtocolShell {
  void (*ShowCheckForm)();
  void (*HideCheckForm)();
  void (*ShowWaitFormTimed)();
  void (*StopWaitTimeout)();
  void (*DisableCommands)();
  bool (*AskOverwriteEntry)();
  bool (*AskAreYouSure)();
  void (*ReportSavedToInstrument)();
  // The start of a get after a good identify (result family, room in the
  // slot store, then RequestDirectory), and of a put.
  void (*RequestChosenResult)();
  void (*RequestPutResult)();
  // The directory window: filled for the directory just read and run
  // modally; its modal result (1 when a button started the next step).
  int (*RunDirectoryWindow)();
};
extern ProtocolShell ProtocolHooks;

// Requests.
void SendIdentifyForGet();
void SendIdentifyForPut();
void RequestDirectory();
void RequestAutoPart1();
void RequestAutoPart2();
void RequestAutoPart3();
void RequestSingleResult();
void RequestBridgeResult();
void RequestTdrResult();
void ArmPutAuto();
void ArmPutSingle();
void ArmPutBridge();
void ArmPutTdr();
void PutAutoResult();
void PutSingleResult();
void PutBridgeResult();
void PutTdrResult();
// The delete request of the current family for entry.
void SendDeleteRequest(uint16_t entry, PendingCode pending);
// The put header of the current family for entry with kind byte 0: what
// clears an entry during a delete of all entries.
void SendClearingHeader(uint16_t entry);

// The state machine.
void ProcessReply();
void ContinueTransfer();
void FinishReceivedResult();
void ShowDirectory();

// Checks: 1 to go on, 0 after reporting the failure.
int CheckInstrumentVersion(uint8_t firstCharacter);
int CheckIdentifyReply();
int CheckPutAllowed();
int CheckResultCompatibility();
int CheckLoadedVersion();

// The directory size of a family in an identity record, at most 100.
size_t DirectorySizeOf(const uint8_t* identity, DirFamily family);
// The identity the running transfer reads its sizes from: the get copy,
// or PutInstrumentInfo in a put.
const uint8_t* TransferIdentity();

// Ends the running transfer: TransferMode 0, no reply awaited, no step
// due, and the working copy back in CurrentRecord unless the get's result
// was opened.
void EndTransfer();
// A transfer given up after a time-out or a wrong reply: EndTransfer, and
// the frames still queued in the driver for it, to the instrument and from
// it, are dropped.
void AbandonTransfer();

// Every global and hook back to its start state.
void InitTransferProtocol();

}  // namespace transfer
