// Names of result files: the automatic name built from the result's entry,
// the result's own name taken from its file, and the path parts.
#pragma once

#include <cstddef>

namespace transfer {

inline constexpr size_t kResultPathSize = 521;
inline constexpr char kResultFileExtension[] = "Vkt2PRes";

// The default name of the save dialog.
extern char ResultFileName[kResultPathSize];

void InitResultNames();

// When ResultFileName is empty: object + "_" + date + "_" + time of
// CurrentRecord's entry, then ".Vkt2PRes". Every character that is not an
// ASCII letter, digit, blank, '-' or '_' becomes '-', so no text of the
// instrument can lead the name into another directory.
void MakeResultFileName();

// The result's name (record offset 13060 of CurrentRecord, and with toSlot
// of the active slot of its family): the file name of path without its
// directory and its extension.
void SetResultName(const char* path, bool toSlot);

// The directory part of path, up to and including its last '/'.
void ExtractDirPart(const char* path, char* dir, size_t size);
// The part of path after its last '/' (the whole path without one).
const char* ExtractNamePart(const char* path);

// dir + name, where name does not exist yet in dir: when it does, " (2)",
// " (3)" ... is put before the extension. Returns false when no free name
// fits the path buffer.
bool MakeUniqueResultPath(const char* dir, const char* name, char* path, size_t size);

// The save step of a transfer of all entries with automatic names: the
// result is written under its automatic name into dir and never over an
// existing file. Returns 1 on success (errors are reported).
int SaveResultWithAutomaticName(const char* dir);

}  // namespace transfer
