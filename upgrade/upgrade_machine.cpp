/*
 * Drives an upgrade run as a chain of requests, where the accepted reply to one leads to the next.
 * HandleUpgradeReply feeds received frames to HandleFrame, which checks them against the request
 * kept in UpgradeRequest and calls the matching step; that step sends the next request or ends the
 * run. The order is identify, identity, version, main erase and write, then signal processor erase
 * and write. UpgradeTimerTick ends a run whose reply stays out. Each end goes through
 * SetUpgradeIdle, after which late frames are read and dropped.
 */
#include "upgrade/upgrade_machine.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "upgrade/image_file.h"
#include "upgrade/upgrade_boxes.h"
#include "upgrade/upgrade_state.h"

namespace upgrade {
namespace {

// Images of type-2 devices older than this cannot run on them.
constexpr double kMinimumType2Version = 4.6;

constexpr uint32_t kDspImageEnd = kDspImageSize;

// Set while the user is asked about the versions. No request is in flight
// then, and the box's own message loop keeps serving the link: a frame that
// arrives meanwhile (a repeated version reply) must not ask again or start
// a second erase beside the one the answer starts.
bool versionQuestionOpen = false;

void UpdateControls() {
  if (UpgradeHost* host = CurrentUpgradeHost()) host->UpdateControls();
}

// Writes the header into the shared buffer, which must stay unchanged until the reply is in:
// HandleFrame compares the reply's code and argument with these eight bytes.
void Request(uint32_t command, uint32_t argument) {
  common::WriteU32BE(UpgradeRequest.data() + kCommandOffset, command);
  common::WriteU32BE(UpgradeRequest.data() + kArgumentOffset, argument);
}

// The address serves both as the offset into the image and as the argument for the instrument, so
// a whole block must lie in the image from there on.
void RequestBlock(uint32_t command, const uint8_t* image, uint32_t address) {
  Request(command, address);
  memcpy(UpgradeRequest.data() + kDataOffset, image + address, kBlockSize);
  SendUpgradeRequest(kDataFrameSize);
}

// The machine goes idle before any box is shown, so that nothing a late
// reply or the timer does while the user reads the box can send more.
void FailTransfer() {
  // Saved first because SetUpgradeIdle overwrites it, and the second box depends on how far the
  // run had come.
  int state = UpgradeState;
  SetUpgradeIdle();
  ShowTransferErrorMessage();
  if (state == kStateIdentify)
    ShowCannotStartMessage();
  else
    ShowUpgradeFailedMessage();
}

// Ends a run with one box. ContinueDspWrite also uses it for the success message, so it does not
// stand for failure alone.
void Refuse(void (*show)()) {
  SetUpgradeIdle();
  show();
}

// A text sent by the instrument, bounded into a zeroed buffer; a first byte
// 0xFF marks it empty.
void PeerText(char (&dst)[kInfoTextSize], const uint8_t* field) {
  common::ReadFixedText(field, kPeerTextLength, dst, sizeof dst);
  if (static_cast<uint8_t>(field[0]) == 0xFF) memset(dst, 0, sizeof dst);
}

// An empty prefix matches any text, so an image that names no identity puts no limit on the
// instrument.
bool BeginsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

// Returns the table size when no sector starts there. ContinueMainErase then finds nothing further
// to erase and goes on to writing.
size_t MainSectorIndex(uint32_t start) {
  size_t i = 0;
  while (i < MainSectorTable.size() && MainSectorTable[i].start != start) ++i;
  return i;
}

size_t DspSectorIndex(uint32_t start) {
  size_t i = 0;
  while (i < DspSectorTable.size() && DspSectorTable[i].start != start) ++i;
  return i;
}

// Requests the first marked sector at or after index and returns at once; the reply brings the
// next call, with the following index. False means that no marked sector is left.
bool EraseMainFrom(size_t index) {
  for (size_t i = index; i < MainSectorTable.size(); ++i) {
    if (MainSectorTable[i].erase) {
      Request(EraseCommand, MainSectorTable[i].start);
      SendUpgradeRequest(kShortFrameSize);
      return true;
    }
  }
  return false;
}

// Sends the next main block from address on that holds data, skipping
// sectors that were not erased; false when the walk is through.
bool WriteMainFrom(uint32_t address) {
  while (address < kMainImageSize) {
    // Finds the sector that contains the address. An address outside all sectors leaves the index
    // at the table size and is handled like one in a marked sector.
    size_t sector = 0;
    while (sector < MainSectorTable.size() &&
           !(address >= MainSectorTable[sector].start &&
             address < MainSectorTable[sector].start + MainSectorTable[sector].size))
      ++sector;
    if (sector < MainSectorTable.size() && !MainSectorTable[sector].erase) {
      // Jumps to the end of the sector and tests the image bound again. In an unmarked sector at
      // 0x20000 of size 0x10000, address 0x20800 moves on to 0x30000.
      address = MainSectorTable[sector].start + MainSectorTable[sector].size;
      continue;
    }
    if (!IsErasedBlock(MainImage.data() + address)) {
      RequestBlock(kWriteMainCommand, MainImage.data(), address);
      return true;
    }
    address += kBlockSize;
  }
  return false;
}

// Unlike the main walk this one looks at no sector marks, because ContinueDspErase goes through
// the whole DspSectorTable before any block is written.
bool WriteDspFrom(uint32_t address) {
  for (; address < kDspImageEnd; address += kBlockSize) {
    if (!IsErasedBlock(DspImage.data() + address)) {
      RequestBlock(kWriteDspCommand, DspImage.data(), address);
      return true;
    }
  }
  return false;
}

void StartDspErase();
void StartDspWrite();

void StartMainErase() {
  // The state is set before the request goes out, since HandleFrame accepts main erase and write
  // replies only in this state. With no sector marked nothing has been erased yet, so the message
  // says that the upgrade cannot start.
  UpgradeState = kStateMainFlash;
  UpdateControls();
  if (!EraseMainFrom(0)) Refuse(ShowCannotStartMessage);
}

void StartMainWrite() {
  // No block to write at this point means the flash was erased without new contents, so the run
  // ends as failed. In ContinueMainWrite the same false result is the normal end of the main
  // image.
  if (!WriteMainFrom(kFirstSectorAddress)) Refuse(ShowUpgradeFailedMessage);
}

void ContinueMainErase(uint32_t sectorStart) {
  StepProgress();
  if (!EraseMainFrom(MainSectorIndex(sectorStart) + 1)) StartMainWrite();
}

void ContinueMainWrite(uint32_t address) {
  StepProgress();
  if (!WriteMainFrom(address + kBlockSize)) StartDspErase();
}

void StartDspErase() {
  UpgradeState = kStateDspFlash;
  UpdateControls();
  Request(kEraseDspCommand, DspSectorTable[0].start);
  SendUpgradeRequest(kShortFrameSize);
}

void ContinueDspErase(uint32_t sectorStart) {
  StepProgress();
  // The reply names the sector just erased, so the walk needs no index of its own. After the last
  // table entry next equals the table size and writing begins.
  size_t next = DspSectorIndex(sectorStart) + 1;
  if (next >= DspSectorTable.size()) {
    StartDspWrite();
    return;
  }
  Request(kEraseDspCommand, DspSectorTable[next].start);
  SendUpgradeRequest(kShortFrameSize);
}

void StartDspWrite() {
  if (!WriteDspFrom(kFirstSectorAddress)) Refuse(ShowUpgradeFailedMessage);
}

void ContinueDspWrite(uint32_t address) {
  StepProgress();
  if (!WriteDspFrom(address + kBlockSize)) Refuse(ShowUpgradeCompleteMessage);
}

// An image without a version has nothing to compare, so the version request and the question are
// left out and erasing starts directly.
void RequestVersionBlock() {
  char version[kInfoTextSize];
  ImageVersion(version);
  if (version[0] == '\0') {
    StartMainErase();
    return;
  }
  UpgradeState = kStateVersion;
  Request(kReadCommand, kVersionAreaAddress);
  SendUpgradeRequest(kShortFrameSize);
}

void RequestIdentityBlock() {
  char version[kInfoTextSize];
  ImageVersion(version);
  // The limit applies to type-2 devices only and needs the EraseCommand that HandleIdentifyReply
  // has just set. An image version of 4.5 is refused there but goes on to the identity check on a
  // type-1 device.
  if (EraseCommand == kEraseMainType2 && VersionNumber(version) < kMinimumType2Version) {
    Refuse(ShowTooOldMessage);
    return;
  }
  UpgradeState = kStateIdentity;
  Request(kReadCommand, kIdentityBlockAddress);
  SendUpgradeRequest(kShortFrameSize);
}

void HandleIdentifyReply(uint32_t deviceWord) {
  // The mask removes the flag bits from the type. A word of 0x01020000 gives type 0x20000, which
  // is type 2, and also restarts the progress display.
  uint32_t type = deviceWord & kDeviceTypeMask;
  if (type == kDeviceType1) EraseCommand = kEraseMainType1;
  if (type == kDeviceType2) EraseCommand = kEraseMainType2;
  if (deviceWord & kRestartProgressFlag) StartProgress(CountMainBlocks() + CountDspBlocks());
  if (type == kDeviceType1 || type == kDeviceType2)
    RequestIdentityBlock();
  else
    Refuse(ShowNotModelMessage);
}

// Compares the instrument's identity texts with the prefixes stored in the image. The first text
// decides whether there is an identity at all; the second is checked only when the instrument
// sends one.
void HandleIdentityBlock(const uint8_t* data) {
  char first[kInfoTextSize], second[kInfoTextSize], firstPrefix[kInfoTextSize], secondPrefix[kInfoTextSize];
  PeerText(first, data + kFirstIdentityOffset);
  PeerText(second, data + kSecondIdentityOffset);
  ImageInfoText(firstPrefix, kInfoFirstIdentity);
  ImageInfoText(secondPrefix, kInfoSecondIdentity);
  if (first[0] == '\0') {
    // An instrument that names no identity cannot be shown to fit an image
    // made for particular ones.
    if (firstPrefix[0] != '\0' || secondPrefix[0] != '\0') {
      Refuse(ShowNoIdentityMessage);
      return;
    }
  } else if (!BeginsWith(first, firstPrefix) || (second[0] != '\0' && !BeginsWith(second, secondPrefix))) {
    Refuse(ShowNotModelMessage);
    return;
  }
  RequestVersionBlock();
}

void HandleVersionBlock(const uint8_t* data) {
  char installed[kInfoTextSize];
  PeerText(installed, data);
  // An instrument that reports no version is upgraded without a question.
  if (installed[0] == '\0') {
    StartMainErase();
    return;
  }
  char version[kInfoTextSize];
  ImageVersion(version);
  // UpgradeState stays at kStateVersion while the box is open, so UpgradeBusy still holds and the
  // upgrade command remains disabled.
  versionQuestionOpen = true;
  bool agreed = CompareVersions(version, installed);
  versionQuestionOpen = false;
  if (agreed)
    StartMainErase();
  else
    SetUpgradeIdle();
}

// Acts on one reply; false when it does not fit the request in flight.
bool HandleFrame(const uint8_t* frame, int32_t length) {
  if (length < kShortFrameSize) return false;
  uint32_t code = common::ReadU32BE(frame + kCommandOffset);
  uint32_t argument = common::ReadU32BE(frame + kArgumentOffset);
  // Handled apart from the other replies because its argument is the device word and not an echo
  // of the request's argument.
  if (code == kIdentifyReply) {
    if (length != kDataFrameSize || UpgradeState != kStateIdentify) return false;
    HandleIdentifyReply(argument);
    return true;
  }
  // The reply must repeat command and argument. For a read at 0xFFC0 the expected code is
  // 0x00018005 with argument 0xFFC0. A second reply to an erase or write already answered no
  // longer matches, as the next request has replaced the buffer.
  if (code != (common::ReadU32BE(UpgradeRequest.data() + kCommandOffset) | kReplyBit) ||
      argument != common::ReadU32BE(UpgradeRequest.data() + kArgumentOffset))
    return false;
  bool shortReply = length == kShortFrameSize;
  switch (code) {
    case kEraseMainType1 | kReplyBit:
    case kEraseMainType2 | kReplyBit:
      if (!shortReply || argument < kFirstSectorAddress || UpgradeState != kStateMainFlash) return false;
      ContinueMainErase(argument);
      return true;
    case kWriteMainCommand | kReplyBit:
      if (!shortReply || argument < kFirstSectorAddress || UpgradeState != kStateMainFlash) return false;
      ContinueMainWrite(argument);
      return true;
    case kReadCommand | kReplyBit:
      if (length != kDataFrameSize) return false;
      // Both reads use the same command, so the state tells which block has arrived.
      if (UpgradeState == kStateVersion) {
        HandleVersionBlock(frame + kDataOffset);
        return true;
      }
      if (UpgradeState == kStateIdentity) {
        HandleIdentityBlock(frame + kDataOffset);
        return true;
      }
      return false;
    case kEraseDspCommand | kReplyBit:
      if (!shortReply) return false;
      ContinueDspErase(argument);
      return true;
    case kWriteDspCommand | kReplyBit:
      if (!shortReply) return false;
      ContinueDspWrite(argument);
      return true;
    default:
      return false;
  }
}

}  // namespace

// Clearing ReplyTimeout stops the timer from reporting a run that has ended. The controls are
// updated last because they follow the new state.
void SetUpgradeIdle() {
  UpgradeState = kStateIdle;
  ReplyTimeout = 0;
  UpdateControls();
}

// Arms the timeout whatever SendFrame returns, so a frame that never reached the instrument ends
// in the "not responding" message.
void SendUpgradeRequest(int32_t length) {
  UpgradeRequestLength = length;
  if (UpgradeHost* host = CurrentUpgradeHost()) host->SendFrame(UpgradeRequest.data(), length);
  ReplyTimeout = kReplyTimeoutTicks;
}

void StartProgress(uint32_t total) {
  ProgressTotal = total;
  ProgressCount = 0;
  if (UpgradeHost* host = CurrentUpgradeHost()) host->ShowProgress(0, total, "0 %");
}

void StepProgress() {
  ++ProgressCount;
  char percent[32];
  common::FormatText(percent, sizeof percent, "%.1f %%", ProgressCount * 100.0 / ProgressTotal);
  if (UpgradeHost* host = CurrentUpgradeHost()) host->ShowProgress(ProgressCount, ProgressTotal, percent);
}

void StartUpgradeRun() {
  // The marks must be set before the run starts, because both the erase and the write walk over
  // the main flash depend on them.
  MarkAllSectors();
  StartProgress(CountMainBlocks() + CountDspBlocks());
  SendIdentifyRequest();
}

void SendIdentifyRequest() {
  UpgradeState = kStateIdentify;
  UpdateControls();
  Request(kIdentifyCommand, 0);
  SendUpgradeRequest(kShortFrameSize);
}

void HandleUpgradeReply() {
  UpgradeHost* host = CurrentUpgradeHost();
  if (!host) return;
  uint8_t frame[kDataFrameSize];
  for (;;) {
    int32_t length = host->ReceiveFrame(frame);
    if (length <= 0) return;
    // Frames are still taken from the host here, which empties its queue, but they neither act nor
    // touch the timeout.
    if (UpgradeState == kStateIdle || versionQuestionOpen) continue;
    // Must come before HandleFrame: the handler may send the next request and arm the timeout
    // again, and clearing it afterwards would leave that request without one. It also keeps the
    // timer quiet while the version question is open.
    ReplyTimeout = 0;
    if (!HandleFrame(frame, length)) {
      FailTransfer();
      return;
    }
  }
}

void UpgradeTimerTick() {
  if (ReplyTimeout == 0) return;
  // Starting from 15, the fifteenth tick brings the count to zero, about 7.5 seconds after the
  // request.
  if (--ReplyTimeout != 0 || UpgradeState == kStateIdle) return;
  int state = UpgradeState;
  SetUpgradeIdle();
  ShowNotRespondingMessage();
  if (state == kStateIdentify)
    ShowCannotStartMessage();
  else
    ShowUpgradeFailedMessage();
}

}  // namespace upgrade
