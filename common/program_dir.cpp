#include "common/program_dir.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace common {

char ProgramDir[kPathSize] = {};
char ExecutableDir[kPathSize] = {};
char ShippedDir[kPathSize] = {};

namespace {

constexpr char kSuiteFolder[] = "vkt2";
constexpr char kShippedFolder[] = "/share/vkt2/";

// text into out when it fits whole; a cut path would name a wrong place.
bool PutPath(char* out, const std::string& text) {
  if (text.size() >= kPathSize) return false;
  memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

// $XDG_DATA_HOME/vkt2/ when that names an absolute folder, as the base
// directory rules ask, else $HOME/.local/share/vkt2/; empty without either.
std::string UserDataDir() {
  const char* xdg = getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kSuiteFolder + "/";
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/" + kSuiteFolder + "/";
  return "";
}

// Makes the folder and those above it that are missing, private to the
// user as the base directory rules ask of a data folder.
void MakeFolders(const std::string& dir) {
  for (size_t at = dir.find('/', 1); at != std::string::npos; at = dir.find('/', at + 1)) {
    const std::string part = dir.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
  }
}

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int SetProgramDir() {
  char path[kPathSize];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  // A full buffer may mean a cut path: refuse rather than name a wrong place.
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) {
    ProgramDir[0] = ExecutableDir[0] = ShippedDir[0] = '\0';
    return 0;
  }
  path[n] = '\0';
  return SetProgramDirOf(path);
}

int SetProgramDirOf(const char* executable) {
  ProgramDir[0] = ExecutableDir[0] = ShippedDir[0] = '\0';
  const char* slash = strrchr(executable, '/');
  if (!slash) return 0;
  const std::string own(executable, static_cast<size_t>(slash - executable) + 1);
  // own is <prefix>/bin/: the shipped files lie in <prefix>/share/vkt2/.
  const std::string prefix = own.substr(0, own.rfind('/', own.size() - 2));
  const std::string shipped = prefix + kShippedFolder;
  // An installed suite leaves its prefix to the package manager, also when
  // the user may write it (its owner, or root through sudo): a settings file
  // there would be read by every user as an administrator's.
  const bool installed = own.size() > 5 && own.compare(own.size() - 5, 5, "/bin/") == 0 && IsFolder(shipped);
  std::string dir = own;
  if (installed || access(own.c_str(), W_OK) != 0) {
    dir = UserDataDir();
    if (dir.empty()) return 0;
    MakeFolders(dir);
  }
  if (!PutPath(ProgramDir, dir) || !PutPath(ExecutableDir, own) || !PutPath(ShippedDir, shipped)) {
    ProgramDir[0] = ExecutableDir[0] = ShippedDir[0] = '\0';
    return 0;
  }
  return 1;
}

std::string ProgramFile(const char* name) {
  // The user's own copy first; then one an administrator (or a disc) put
  // beside the executable; then the one shipped with the suite.
  for (const char* dir : {ProgramDir, ExecutableDir, ShippedDir}) {
    if (dir[0] == '\0') continue;
    std::string path = std::string(dir) + name;
    if (Exists(path)) return path;
  }
  return ProgramFileToWrite(name);
}

std::string ProgramFileToWrite(const char* name) { return std::string(ProgramDir) + name; }

bool ProgramDirIsReadOnly() {
  struct statvfs fs;
  if (statvfs(ProgramDir[0] ? ProgramDir : ".", &fs) != 0) return false;
  return (fs.f_flag & ST_RDONLY) != 0;
}

}  // namespace common
