// The editor's image of the instrument's parameter memory and the list of
// the sets of one type in it: the read of all slots, the storing of each
// slot read, the lines of the list, and the load, write and delete that a
// line of the list starts. Also the pump's steps that lead to the list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pareditor/shell/param_set.h"

namespace pareditor {

inline constexpr int kSlotImageSlots = 100;
inline constexpr size_t kTextScratchSize = 100;
inline constexpr int kListedTypes = 5;

extern uint8_t SlotImage[kSlotImageSlots * kParamSetRecordSize];

// The slots of one set type in slot order; last -1 when there is none.
struct SlotIndexTable {
  int32_t entry[kSlotImageSlots];
  int32_t last;
};
// ADSL, DSL one pair, DSL two pair, VOICE FR., UK.
extern SlotIndexTable SlotIndexTables[kListedTypes];
// The slot stored last; -1 before the first.
extern int32_t ReadCounter;
// A name or text being cleaned, NUL-terminated.
extern char TextScratch[kTextScratchSize];

// The table of setType (1 and 10 both ADSL); null for a type never listed.
SlotIndexTable* SlotIndexTableOf(int32_t setType);
const uint8_t* SlotRecord(int slot);
void ClearSlotImage();

void ReadAllSlots();
// The record in ReceiveBuffer into the next slot of the image; false when
// the set read is empty.
bool StoreReadSlot();
// Control characters become blanks, 0x84 becomes "d=".
void CleanSetText();

// A line of the list of SetType: the set's name, or a single blank.
inline constexpr size_t kListLineSize = kSystemNameSize + 1;
void SlotListLine(int line, char (&text)[kListLineSize]);
// The number of sets of SetType listed.
int ListedSetCountOf(int32_t setType);

// The slot of a line: the type's set there, else the first free slot; -1
// (after error 182) when there is none.
int SlotOfListItem(int line);
// The set of the line into the working copy; 1.
int LoadSelectedSlot(int line);
// 1 when the write of the working copy into the line's slot was started;
// 0 when an overwrite was declined or no slot is free.
int WriteSetToSlot(int line);
// The working copy of SetType into SetRecordBuffer (ADSL as type 10).
void ComposeWorkingSet();
// The same with typeByte at the record's set type (a parameter file keeps
// the editor's type 1 for ADSL).
void ComposeWorkingRecord(int32_t typeByte);
void DeleteSlotOfLine(int line);
void DeleteAllSlots();

// What the list steps need of the windows; unset, a modal run answers
// Cancel.
struct ListHooks {
  // The list filled and shown modally; its modal result.
  int (*RunSlotList)();
  // The type dialog modally; its modal result and chosen item (-1 none).
  int (*RunDirTypeForm)(int* item);
  // The editor's PageKind; unset keeps SetType.
  int (*EditorPageKind)();
  void (*UpdateCommands)();
};
extern ListHooks List;

// The pump once all slots are read: the list of a get or of a save.
void OpenSlotList();
// The pump after the version check of a get / of a save.
void ChooseTypeAndRead();
void SaveToInstrument();

// The pump's and the main window's steps of the parameter memory.
void ConnectParamMemorySteps();

void InitSlotList();

}  // namespace pareditor
