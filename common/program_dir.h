// The directory the running program was started from, where it keeps its
// settings file.
#pragma once

#include "common/settings_values.h"

namespace common {

// The program's directory with its trailing '/'; empty until SetProgramDir.
extern char ProgramDir[kPathSize];

// ProgramDir := the directory of the running executable. 0, leaving it
// empty, when the executable cannot be found or its directory does not fit.
int SetProgramDir();

// True when ProgramDir lies on a read-only file system (a program started
// from a disc or a read-only mount): the settings are then read but never
// written back.
bool ProgramDirIsReadOnly();

}  // namespace common
