#include "common/program_dir.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>

namespace common {

char ProgramDir[kPathSize] = {};

int SetProgramDir() {
  ProgramDir[0] = '\0';
  char path[kPathSize];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  // A full buffer may mean a cut path: refuse rather than name a wrong place.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return 0;
  path[n] = '\0';
  char* slash = strrchr(path, '/');
  if (!slash) return 0;
  slash[1] = '\0';
  memcpy(ProgramDir, path, static_cast<size_t>(slash - path) + 2);
  return 1;
}

bool ProgramDirIsReadOnly() {
  struct statvfs fs;
  if (statvfs(ProgramDir[0] ? ProgramDir : ".", &fs) != 0) return false;
  return (fs.f_flag & ST_RDONLY) != 0;
}

}  // namespace common
