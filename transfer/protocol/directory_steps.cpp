/*
 * Turns a row of the directory window into a request to the instrument. A fetch checks the row,
 * copies its entry into a cleared CurrentRecord and lets Get1Action send the first request for the
 * family; a put arms the sending routine, and a delete sends its requests after a question. The
 * steps share CurrentRecord, DirEntryIndex and TransferAllMode, which must be set before the
 * request goes out. Windows and questions are reached through ProtocolHooks.
 */
#include "transfer/protocol/directory_steps.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/instrument_text.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_names.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

// The family selects the buffer, the entry size and the field offsets together, so it must not
// change between finding an entry and reading it.
bool IsAuto() { return CurrentDirFamily() == DirFamily::Auto; }
size_t EntrySize() { return IsAuto() ? kAutoEntrySize : kOtherEntrySize; }

void Call(void (*hook)()) {
  if (hook) hook();
}
// Without a hook the answer is no, so nothing is overwritten or deleted unasked.
bool Ask(bool (*hook)()) { return hook && hook(); }

// A fetch begins from a clean record of the chosen family holding only the
// entry: nothing of the result worked on before (its comment, its name)
// may travel with the fetched one.
void TakeEntry(int row) {
  const uint8_t family = CurrentRecord[rec::kFamily];
  CurrentRecord.fill(0);
  CurrentRecord[rec::kFamily] = family;
  std::memcpy(CurrentRecord.data() + rec::kEntry, DirectoryEntry(row), EntrySize());
}

}  // namespace

const uint8_t* DirectoryEntry(int row) {
  if (row < 0 || static_cast<size_t>(row) >= kDirectoryEntries) return nullptr;
  // Entries follow two leading bytes: row 0 starts at offset 2, row 3 at 2 plus three entry sizes.
  const size_t at = 2 + static_cast<size_t>(row) * EntrySize();
  return IsAuto() ? AutoDirectory + at : OtherDirectory + at;
}

bool EntryOccupied(int row) {
  const uint8_t* entry = DirectoryEntry(row);
  return entry && entry[0] != 0;
}

// A table because the distance between the codes varies: 3 stays 3, 6 becomes 8, 15 becomes 17.
// Kinds not listed give 0.
uint8_t AutoTestTypeOfKind(uint8_t kind) {
  switch (kind) {
    case 2: return 1;
    case 3: return 3;
    case 6: return 8;
    case 7: return 9;
    case 9: return 10;
    case 10: return 11;
    case 11: return 12;
    case 12: return 13;
    case 13: return 14;
    case 14: return 15;
    case 15: return 17;
    default: return 0;
  }
}

// With entries 0 to 3 occupied, row 7 walks down to 3 and yields 4. In an empty directory the walk
// ends at 0, which is still free and is returned as it is. The result is never above row.
uint16_t PutTargetIndex(int row) {
  int index = row;
  if (!EntryOccupied(index) && index > 0) {
    while (index > 0 && !EntryOccupied(index)) --index;
    if (EntryOccupied(index)) ++index;
  }
  return static_cast<uint16_t>(index);
}

// Sets the record's kind before the request. The automatic family derives it from the record
// itself, so the entry must have been taken over first; the others have one fixed kind each.
// Without a family the kind stays 0 and nothing is sent.
int Get1Action() {
  CurrentRecord[rec::kKind] = 0;
  switch (CurrentDirFamily()) {
    case DirFamily::Auto:
      CurrentRecord[rec::kKind] = AutoTestTypeOfKind(CurrentRecord[rec::kAutoResultKind]);
      RequestAutoPart1();
      return 1;
    case DirFamily::Single:
      CurrentRecord[rec::kKind] = 4;
      RequestSingleResult();
      return 1;
    case DirFamily::Bridge:
      CurrentRecord[rec::kKind] = 6;
      RequestBridgeResult();
      return 1;
    case DirFamily::Tdr:
      CurrentRecord[rec::kKind] = 5;
      RequestTdrResult();
      return 1;
    case DirFamily::None: break;
  }
  return 0;
}

int GetSelectedEntry(int row) {
  // Checked before the banner, which would otherwise count down to a
  // time-out for a request that never went out.
  if (!EntryOccupied(row)) return 0;
  ShellSetBusyState(5);
  Call(ProtocolHooks.ShowWaitFormTimed);
  DirEntryIndex = static_cast<uint16_t>(row);
  TakeEntry(row);
  return Get1Action();
}

int PutToSelectedEntry(int row) {
  if (!DirectoryEntry(row)) return 0;
  ShellSetBusyState(6);
  DirEntryIndex = static_cast<uint16_t>(row);
  Call(ProtocolHooks.ShowWaitFormTimed);
  // For an occupied row the banner comes down while the question is open and goes up again only
  // after a yes. An empty row needs no question, but its target may move down.
  if (EntryOccupied(row)) {
    ShellHideWaitForm();
    if (!Ask(ProtocolHooks.AskOverwriteEntry)) return 0;
    // Timed as well, so that a silent instrument ends in a time-out.
    Call(ProtocolHooks.ShowWaitFormTimed);
  } else {
    DirEntryIndex = PutTargetIndex(row);
  }
  switch (CurrentDirFamily()) {
    case DirFamily::Auto: ArmPutAuto(); return 1;
    case DirFamily::Single: ArmPutSingle(); return 1;
    case DirFamily::Bridge: ArmPutBridge(); return 1;
    case DirFamily::Tdr: ArmPutTdr(); return 1;
    case DirFamily::None: break;
  }
  return 0;
}

int TransferEntryToDisc(uint16_t index) {
  if (!EntryOccupied(index)) return 0;
  TakeEntry(index);
  const uint8_t* entry = CurrentRecord.data() + rec::kEntry;
  const size_t objectAt = IsAuto() ? kAutoEntryObject : kOtherEntryObject;
  const size_t timeAt = IsAuto() ? kAutoEntryTime : kOtherEntryTime;
  // One byte more than the field, for the terminator when the object text fills all 17 bytes.
  char object[kEntryObjectSize + 1];
  common::ReadFixedText(entry + objectAt, kEntryObjectSize, object, sizeof object);
  char date[kDateTextSize];
  char time[kTimeTextSize];
  FormatInstrumentDateTime(common::ReadU32BE(entry + timeAt), date, time);
  // The name is built before the request because it comes from the directory entry alone: object,
  // date and time joined by underscores.
  common::FormatText(ResultFileName, sizeof ResultFileName, "%s_%s_%s", object, date, time);
  ShellSetBusyState(5);
  Call(ProtocolHooks.ShowWaitFormTimed);
  return Get1Action();
}

int SaveSelectedEntry(int row) {
  if (!EntryOccupied(row)) return 0;
  DirEntryIndex = static_cast<uint16_t>(row);
  TransferAllMode = kTransferSaveOne;
  return TransferEntryToDisc(DirEntryIndex);
}

// Starts the series at entry 0; the mode is set first so that it already holds when the request
// goes out.
int SaveAllEntries() {
  DirEntryIndex = 0;
  TransferAllMode = kTransferSaveAllAsking;
  return TransferEntryToDisc(0);
}

int DeleteSelectedEntry(int row) {
  if (!EntryOccupied(row)) return 0;
  ShellSetBusyState(16);
  if (!Ask(ProtocolHooks.AskAreYouSure)) {
    ShellSetBusyState(0);
    return 0;
  }
  Call(ProtocolHooks.ShowWaitFormTimed);
  SendDeleteRequest(static_cast<uint16_t>(row), kPendingDelete);
  return 1;
}

int DeleteAllEntries() {
  if (DirEntryCount < 1) return 0;
  ShellSetBusyState(16);
  if (!Ask(ProtocolHooks.AskAreYouSure)) {
    ShellSetBusyState(0);
    return 0;
  }
  Call(ProtocolHooks.ShowWaitFormTimed);
  // Covers all entries but the last, which goes with the delete request below. With three entries,
  // 0 and 1 get a clearing header and 2 the request; with one entry the loop does not run.
  for (int32_t i = 0; i + 1 < DirEntryCount; ++i) SendClearingHeader(static_cast<uint16_t>(i));
  Call(ProtocolHooks.StopWaitTimeout);
  SendDeleteRequest(static_cast<uint16_t>(DirEntryCount - 1), kPendingDeleteAll);
  return 1;
}

}  // namespace transfer
