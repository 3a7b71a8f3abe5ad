// Parameter files (*.Vkt2PPar, 538 bytes: set type, record, instrument
// identity, sum byte), the file name proposed for a set, the remembered
// directory of both file dialogs, and the editor's share of the settings
// file (port, language, that directory).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/settings_values.h"

namespace pareditor {

inline constexpr size_t kParamFileSize = 538;
inline constexpr const char* kParamFileExtension = "Vkt2PPar";

// The directory (with its trailing '/') of the last parameter file opened
// or saved; kept in the settings file.
extern char LastDir[common::kPathSize];
// The file name the save dialog proposes.
extern char DefaultName[common::kPathSize];

// Writes SetType, SetRecordBuffer and InstrumentInfo with their sum to
// path, in place of any file there only once all of it was written. 1 on
// success (EditorModified := 0); 0 after reporting 16 (cannot be created)
// or 0x40, 0x41, 0x43, 0x42 (a block not written).
int WriteParamSetFile(const char* path);
// Remembers path's directory and reads the file into SetType,
// SetRecordBuffer and InstrumentInfo. 1 on success; 0 after reporting 16,
// 0x70 (not 538 bytes), 0x60, 0x61, 0x64, 0x62 (a block not read) or 0x63
// (wrong sum). After a failed read the globals keep what was read.
int ReadParamSetFile(const char* path);

// DefaultName := the set's name (when empty) with every character that
// could steer a path or is not allowed in a file name turned into '-',
// then ".Vkt2PPar".
void DefaultSetFileName();
// LastDir := path up to its last '/', empty without one.
void RememberDir(const char* path);
// An empty LastDir becomes ProgramDir: where both dialogs start.
void UseProgramDirWhenNoLastDir();

// Texts of the two dialogs in the current language; the filter's "*.*"
// is "*", which matches every file here.
const char* ParamFileFilter();
const char* SaveDialogTitle();
const char* OpenDialogTitle();

// Settings: the path from ProgramDir, LastDir empty, the system's language.
void BuildSettingsPath();
// 1 when read or nothing to read; 0 when damaged (LastErrorCode set).
// A stored language outside 0 to 2 keeps the system's, a port above 5
// becomes none.
int LoadSettings();
// 1 written. 0 after reporting a file that cannot be created (naming it,
// LastErrorCode 0), or with LastErrorCode 0x20 / 0x21 for the caller.
int SaveSettings();

void InitParamSetFile();

}  // namespace pareditor
