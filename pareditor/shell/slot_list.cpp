/*
 * Mirrors the instrument's slots in SlotImage and serves the list of one set type from that
 * mirror. ReadAllSlots empties the index tables and requests slot 0; StoreReadSlot then files each
 * record and notes its slot in the table of its type. Once ReplyState is kAllSlotsRead and
 * DataReady is 1, the pump calls OpenSlotList, where TransferMode decides between get and save.
 * List lines are turned into slots through the table of the current SetType, so SetType must be
 * settled before a line is used.
 */
#include "pareditor/shell/slot_list.h"

#include <cstring>

#include "common/bounded_text.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/port_manager.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

uint8_t SlotImage[kSlotImageSlots * kParamSetRecordSize];
SlotIndexTable SlotIndexTables[kListedTypes];
int32_t ReadCounter = -1;
char TextScratch[kTextScratchSize];
ListHooks List{};

namespace {

constexpr uint8_t kInstrumentAdslType = 10;
constexpr char kBlankLine[] = " ";
constexpr uint8_t kDoubleS = 0x84;

// text (up to its NUL, at most size characters) into a field of size
// bytes, the rest NULs.
void PutField(uint8_t* field, size_t size, const char* text) {
  // strnlen stops at the field's end because WorkingSetName may have no NUL; a text that fills the
  // field is stored without one.
  const size_t n = strnlen(text, size);
  std::memcpy(field, text, n);
  std::memset(field + n, 0, size - n);
}

// A text field of the record cleaned in place.
void CleanField(uint8_t* field, size_t size) {
  common::ReadFixedText(field, size, TextScratch, sizeof TextScratch);
  CleanSetText();
  PutField(field, size, TextScratch);
}

uint8_t SetTypeByte(const uint8_t* record) { return record[record_offset::kSetType]; }

// A set type byte of 0 marks a free slot; the lowest one is taken.
int FirstFreeSlot() {
  for (int k = 0; k < SlotCount(); ++k) {
    if (SetTypeByte(SlotRecord(k)) == 0) return k;
  }
  return -1;
}

// The type's set on line, or -1 for a blank line.
int SlotOnLine(int line) {
  const SlotIndexTable* table = SlotIndexTableOf(SetType);
  if (!table || line < 0 || line > table->last) return -1;
  return table->entry[line];
}

// Emptiness is last = -1, not 0: a zeroed table would count as holding one set.
void ResetIndexTables() {
  for (SlotIndexTable& table : SlotIndexTables) {
    table.last = -1;
    for (int32_t& e : table.entry) e = -1;
  }
  ReadCounter = -1;
}

}  // namespace

SlotIndexTable* SlotIndexTableOf(int32_t setType) {
  switch (setType) {
    case kSetTypeAdsl:
    case kInstrumentAdslType: return &SlotIndexTables[0];
    case kSetTypeDsl1: return &SlotIndexTables[1];
    case kSetTypeDsl2: return &SlotIndexTables[2];
    case kSetTypeVoice: return &SlotIndexTables[3];
    case kSetTypeUk: return &SlotIndexTables[4];
    default: return nullptr;
  }
}

const uint8_t* SlotRecord(int slot) { return SlotImage + static_cast<size_t>(slot) * kParamSetRecordSize; }

void ClearSlotImage() { std::memset(SlotImage, 0, sizeof SlotImage); }

void ReadAllSlots() {
  ResetIndexTables();
  if (SlotCount() == 0) {
    // An instrument without slots: the read is over before it began.
    ReplyState = kAllSlotsRead;
    // With kAllSlotsRead this makes the pump open the list just as after a real read.
    DataReady = 1;
    return;
  }
  ShowWaitBanner();
  DataReady = 0;
  // The awaited state is set before the request goes out, so it is in place when the reply is
  // handled.
  ReplyState = kAwaitSlotRead;
  SendParamRequest(kParamSlotRead, 0);
}

bool StoreReadSlot() {
  std::memcpy(SetRecordBuffer, ReceiveBuffer, kParamSetRecordSize);
  CleanField(SetRecordBuffer + record_offset::kSystemName, kSystemNameSize);
  CleanField(SetRecordBuffer + record_offset::kSecondText, kSecondTextSize);
  // Slot 99 is the last that fits; a record after it reaches SetRecordBuffer but not the image,
  // and the answer is false.
  if (ReadCounter + 1 >= kSlotImageSlots) return false;
  ReadCounter += 1;
  std::memcpy(SlotImage + static_cast<size_t>(ReadCounter) * kParamSetRecordSize, SetRecordBuffer,
              kParamSetRecordSize);
  const uint8_t type = SetTypeByte(SetRecordBuffer);
  // An empty record has already been stored and counted, which keeps image positions in step with
  // the slots read.
  if (type == 0) return false;
  if (SlotIndexTable* table = SlotIndexTableOf(type)) {
    table->last += 1;
    table->entry[table->last] = ReadCounter;
  }
  return true;
}

void CleanSetText() {
  char out[kTextScratchSize];
  size_t n = 0;
  for (const char* p = TextScratch; *p && n + 1 < sizeof out; ++p) {
    // Compared as unsigned: where char is signed, bytes from 0x80 up would be negative and turn
    // into blanks.
    const auto c = static_cast<uint8_t>(*p);
    if (c == kDoubleS) {
      // Both characters and the NUL must fit, so a pair is never split. The text can grow: a
      // 34-character name with one 0x84 becomes 35, and PutField then drops the last.
      if (n + 2 >= sizeof out) break;
      out[n++] = 'd';
      out[n++] = '=';
    } else {
      out[n++] = c < 0x20 ? ' ' : *p;
    }
  }
  out[n] = '\0';
  std::memcpy(TextScratch, out, n + 1);
}

void SlotListLine(int line, char (&text)[kListLineSize]) {
  const int slot = SlotOnLine(line);
  if (slot < 0) {
    common::CopyText(text, kBlankLine);
    return;
  }
  common::ReadFixedText(SlotRecord(slot) + record_offset::kSystemName, kSystemNameSize, text, sizeof text);
}

int ListedSetCountOf(int32_t setType) {
  const SlotIndexTable* table = SlotIndexTableOf(setType);
  return table ? table->last + 1 : 0;
}

// A blank line stands for the lowest free slot, so several blank lines give the same slot.
int SlotOfListItem(int line) {
  const int slot = SlotOnLine(line);
  if (slot >= 0) return slot;
  const int free = FirstFreeSlot();
  if (free < 0) ReportError(kErrorTooManyEntries);
  return free;
}

int LoadSelectedSlot(int line) {
  const int slot = SlotOfListItem(line);
  if (slot >= 0) CopyRecordToWorkingCopy(SlotRecord(slot), SetType);
  if (List.UpdateCommands) List.UpdateCommands();
  return 1;
}

void ComposeWorkingSet() { ComposeWorkingRecord(SetType == kSetTypeAdsl ? kInstrumentAdslType : SetType); }

// The blocks are chosen by SetType, while typeByte only goes into the record. Command, slot and
// checksum are left as they were, and so are the bytes of the 44-byte system area beyond a shorter
// block, such as 28 bytes for DSL.
void ComposeWorkingRecord(int32_t typeByte) {
  uint8_t* r = SetRecordBuffer;
  r[record_offset::kSetType] = static_cast<uint8_t>(typeByte);
  PutField(r + record_offset::kSystemName, kSystemNameSize, WorkingSetName);
  PutField(r + record_offset::kSecondText, kSecondTextSize, WorkingSetText);
  r[record_offset::kSpare] = 0;
  const WorkingBlocks blocks = WorkingBlocksOf(SetType);
  if (!blocks.system) return;
  std::memcpy(r + record_offset::kSystemBlock, blocks.system, blocks.systemSize);
  std::memcpy(r + record_offset::kCableBlock, blocks.cable, kCableBlockSize);
}

int WriteSetToSlot(int line) {
  int slot = SlotOnLine(line);
  if (slot >= 0) {
    // An unset AskOverwrite counts as declined, so an occupied slot is not overwritten without a
    // yes.
    if (!Memory.AskOverwrite || !Memory.AskOverwrite()) return 0;
  } else {
    slot = FirstFreeSlot();
    if (slot < 0) {
      ReportError(kErrorTooManyEntries);
      return 0;
    }
  }
  SendSetToSlot(static_cast<uint16_t>(slot));
  return 1;
}

void DeleteSlotOfLine(int line) {
  const int slot = SlotOfListItem(line);
  if (slot < 0) return;
  ReplyState = kAwaitDelete;
  ShowWaitBanner();
  SendParamRequest(kParamSlotDelete, static_cast<uint16_t>(slot));
}

void DeleteAllSlots() {
  const int count = SlotCount();
  if (count == 0) return;
  ShowWaitBanner();
  // With 3 slots, 0 and 1 get an empty write and slot 2 the delete request, for which ReplyState
  // is set just before it is sent. With one slot the loop does not run.
  for (int i = 0; i + 1 < count; ++i) SendEmptyWrite(static_cast<uint16_t>(i));
  ReplyState = kAwaitDeleteAll;
  RestartWaitBanner();
  SendParamRequest(kParamSlotDelete, static_cast<uint16_t>(count - 1));
}

void OpenSlotList() {
  const int sets = ListedSetCountOf(SetType);
  if (TransferMode == kTransferGet) {
    if (sets == 0) {
      ReportError(kErrorDirectoryEmpty);
      return;
    }
    if (!List.RunSlotList || List.RunSlotList() != 1) return;
    // The set is in the working copy already; its page is made ready and
    // shown as for a set from a file.
    if (Pump.PrepareFilePage) Pump.PrepareFilePage();
    if (Pump.ShowFilePage) Pump.ShowFilePage();
    AutoMode = 1;
    if (Pump.ParametereditorClick) Pump.ParametereditorClick();
    return;
  }
  // For a save an empty list is no error, since its blank lines offer free slots. Result 2,
  // Cancel, leads back to the editor.
  const int result = List.RunSlotList ? List.RunSlotList() : 2;
  AutoMode = 1;
  if (result == 2 && Pump.ParametereditorClick) Pump.ParametereditorClick();
}

void ChooseTypeAndRead() {
  int item = -1;
  if (!List.RunDirTypeForm || List.RunDirTypeForm(&item) != 1) return;
  static constexpr int32_t kTypeOfItem[] = {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice};
  // Item 1 selects kSetTypeDsl1; an item outside 0 to 3 keeps SetType, and the slots are read all
  // the same.
  if (item >= 0 && item < 4) SetType = kTypeOfItem[item];
  ReadAllSlots();
}

// SetType is taken from the editor's page first, because the list opened after the read shows the
// sets of that type.
void SaveToInstrument() {
  if (List.EditorPageKind) {
    switch (List.EditorPageKind()) {
      case 1: SetType = kSetTypeDsl1; break;
      case 2: SetType = kSetTypeAdsl; break;
      case 3: SetType = kSetTypeDsl2; break;
      case 7: SetType = kSetTypeVoice; break;
      default: break;  // the ADSL variants and UK keep what the editor set
    }
  }
  if (CheckInstrumentCapability()) {
    ReadAllSlots();
  } else {
    ReportError(kErrorNotForInstrument);
  }
}

// Connects only the steps of the parameter memory; the pump's timer, page and editor actions stay
// as they are.
void ConnectParamMemorySteps() {
  Pump.HandleInstrumentReply = HandleInstrumentReply;
  Pump.OpenSlotList = OpenSlotList;
  Pump.CheckInstrumentVersion = CheckInstrumentVersion;
  Pump.ChooseTypeAndRead = ChooseTypeAndRead;
  Pump.SaveToInstrument = SaveToInstrument;
  Editor.SendIdentifyForGet = SendIdentifyForGet;
  Editor.SendIdentifyForPut = SendIdentifyForPut;
}

void InitSlotList() {
  ClearSlotImage();
  ResetIndexTables();
  std::memset(TextScratch, 0, sizeof TextScratch);
  List = ListHooks{};
}

}  // namespace pareditor
