// "The program directory": where a program of the suite keeps its settings
// file and the codes files it reads, and where its file dialogs start.
//
// In a build tree, or wherever the user may write the executable's folder,
// that is the executable's own folder. An installed program (share/vkt2/
// beside its bin/ folder), or one whose folder the user may not write, uses
// the user's data folder instead, $XDG_DATA_HOME/vkt2/ (else
// ~/.local/share/vkt2/): one folder for every program of the suite, so that
// vkt_transfer and vkt_pareditor share their settings file there as they do
// beside each other. Files shipped with an installed suite lie read-only in
// share/vkt2/ beside its bin/ folder.
// A file the program only reads is looked up in the program directory,
// then beside the executable (where a disc or an administrator may have
// put settings and codes the user cannot change), then among the shipped
// files; a file it writes always goes into the program directory.
#pragma once

#include <string>

#include "common/settings_values.h"

namespace common {

// The program directory with its trailing '/'; empty until SetProgramDir.
extern char ProgramDir[kPathSize];
// The executable's own folder with its trailing '/'; empty until
// SetProgramDir.
extern char ExecutableDir[kPathSize];
// The folder of the shipped files with its trailing '/'; empty until
// SetProgramDir.
extern char ShippedDir[kPathSize];

// SetProgramDirOf for the running executable. 0, leaving both empty, when
// the executable cannot be found or its path does not fit.
int SetProgramDir();
// ProgramDir := the folder of executable (an absolute path) when the user
// may write it and it is no installed suite's bin/, else the user's data
// folder, which is made when missing;
// ExecutableDir := the folder of executable; ShippedDir := share/vkt2/
// beside that folder. 0, leaving all three empty, when a folder's path
// does not fit.
int SetProgramDirOf(const char* executable);

// Where the file `name` of the program directory is read from: the first
// of ProgramDir, ExecutableDir and ShippedDir that holds it, else
// ProgramFileToWrite(name). Every path of a file the program reads from
// the program directory comes from here.
std::string ProgramFile(const char* name);
// Where the file `name` of the program directory is written: ProgramDir.
std::string ProgramFileToWrite(const char* name);

// True when ProgramDir lies on a read-only file system: the settings are
// then read but never written back. (A program started from a disc or a
// read-only mount may not write its own folder, so its program directory
// is the user's data folder.)
bool ProgramDirIsReadOnly();

}  // namespace common
