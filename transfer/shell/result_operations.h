// The parts of the main window's operations that are plain decisions over
// the program state: whether a report needs its options dialog, the file
// kind of an export, the modified flag and comment of the active result,
// and a small formatter shared with the views.
#pragma once

#include <cstddef>
#include <cstdint>

namespace transfer {

// Both raised to the next multiple of 4 (bitmap sizes of the graphs).
void RoundUpTo4(int& width, int& height);

// True when printing or exporting the result of CurrentRecord in
// OutputMode asks the options dialog first.
bool OutputOptionsNeeded(uint16_t outputMode);

// The save dialog's default extension and filter of a file output.
struct ExportFileKind {
  const char* DefaultExt;
  const char* Filter;  // in the current language
};
ExportFileKind ExportFileKindOf(uint16_t outputMode);
// "Export result to file" in the current language.
const char* ExportDialogTitle();

// The modified flag of the active slot of CurrentRecord's family, or null
// when that family has no active slot.
uint32_t* ActiveSlotModifiedFlag();
// After the comment dialog's Ok: the comment and the three auxiliary texts
// of CurrentRecord into the record copy of the active slot of its family.
void CopyCommentToActiveSlot();
// True when some open result was changed since it was opened or saved.
bool AnyResultModified();

}  // namespace transfer
