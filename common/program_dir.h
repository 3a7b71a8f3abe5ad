// "The program directory": where a program of the suite keeps its settings
// file and the codes files it reads, and where its file dialogs start.
//
// In a build tree, or wherever the user may write the executable's folder,
// that is the executable's own folder. An installed program, whose folder
// the user may not write, uses the user's data folder instead,
// $XDG_DATA_HOME/vkt2/ (else ~/.local/share/vkt2/): one folder for every
// program of the suite, so that vkt_transfer and vkt_pareditor share their
// settings file there as they do beside each other. Files shipped with an
// installed suite lie read-only in share/vkt2/ beside its bin/ folder.
#pragma once

#include <string>

#include "common/settings_values.h"

namespace common {

// The program directory with its trailing '/'; empty until SetProgramDir.
extern char ProgramDir[kPathSize];
// The folder of the shipped files with its trailing '/'; empty until
// SetProgramDir.
extern char ShippedDir[kPathSize];

// SetProgramDirOf for the running executable. 0, leaving both empty, when
// the executable cannot be found or its path does not fit.
int SetProgramDir();
// ProgramDir := the folder of executable (an absolute path) when the user
// may write it, else the user's data folder, which is made when missing;
// ShippedDir := share/vkt2/ beside the executable's folder. 0, leaving both
// empty, when a folder's path does not fit.
int SetProgramDirOf(const char* executable);

// Where the file `name` of the program directory lives: in ProgramDir when
// it is there or when it was not shipped, else the shipped copy. Every path
// of a file in the program directory comes from here.
std::string ProgramFile(const char* name);

// True when ProgramDir lies on a read-only file system: the settings are
// then read but never written back. (A program started from a disc or a
// read-only mount may not write its own folder, so its program directory
// is the user's data folder.)
bool ProgramDirIsReadOnly();

}  // namespace common
