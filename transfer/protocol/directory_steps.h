// The steps the directory window starts: fetch an entry for viewing or to
// disc, put the working copy into an entry, delete one or all entries. The
// row index of the window is the entry index.
#pragma once

#include <cstddef>
#include <cstdint>

namespace transfer {

// Entry row of the directory of the current family, or null past the 100
// entries the buffers hold.
const uint8_t* DirectoryEntry(int row);
// True when the entry's kind byte is not 0.
bool EntryOccupied(int row);
// The first bytes of an entry: the kind; the object text and time stamp
// sit at these offsets in automatic and in other entries.
inline constexpr size_t kAutoEntryObject = 56;
inline constexpr size_t kAutoEntryTime = 94;
inline constexpr size_t kOtherEntryObject = 1;
inline constexpr size_t kOtherEntryTime = 40;
inline constexpr size_t kEntryObjectSize = 17;

// AutoTestType of an automatic entry's kind.
uint8_t AutoTestTypeOfKind(uint8_t kind);

// Where a put into row goes: an occupied row is overwritten; an empty one
// moves down to the first entry behind the last occupied entry below it,
// or to entry 0.
uint16_t PutTargetIndex(int row);

// Each returns 1 when a request went out or a put was armed, else 0.
// "Get result": an empty or missing row starts nothing and shows no banner.
int GetSelectedEntry(int row);
// "Put result": needs a selected row; an occupied one is overwritten only
// after the question.
int PutToSelectedEntry(int row);
// "Save to disc" of row, and the first step of "Save all to disc".
int SaveSelectedEntry(int row);
int SaveAllEntries();
// The fetch of entry index to disc; also the next step of a series.
int TransferEntryToDisc(uint16_t index);
// The first request of the entry in CurrentRecord, by its family.
int Get1Action();
// "Delete" of row and "Del. all", each after the question.
int DeleteSelectedEntry(int row);
int DeleteAllEntries();

}  // namespace transfer
