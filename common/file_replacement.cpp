#include "common/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace common {
namespace {

int temporaryCounter = 0;

}  // namespace

FileReplacement::FileReplacement(const char* target) : target_(target ? target : "") {
  if (target_.empty()) return;
  // A file the user made read-only would be replaced by the rename, where
  // writing it in place would fail; so its save fails as that write would.
  // The owner's write bit decides, not access(), which grants root anything.
  struct stat old;
  const bool exists = stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && (old.st_mode & S_IWUSR) == 0) return;
  // Another process or an earlier crash may have left a file of the same
  // name; O_EXCL never writes into one.
  for (int attempt = 0; attempt < 100 && handle_ == -1; ++attempt) {
    temporary_ = target_ + "." + std::to_string(getpid()) + "." + std::to_string(++temporaryCounter) + ".tmp";
    handle_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (handle_ == -1 && errno != EEXIST) break;
  }
  if (handle_ == -1) {
    temporary_.clear();
    return;
  }
  // The replacement keeps the permissions the user gave the old file.
  if (exists) fchmod(handle_, old.st_mode & 07777);
}

FileReplacement::~FileReplacement() { Discard(); }

int FileReplacement::Commit() {
  if (handle_ == -1) return 0;
  const bool flushed = fsync(handle_) == 0;
  const bool closed = close(handle_) == 0;
  handle_ = -1;
  if (!flushed || !closed || rename(temporary_.c_str(), target_.c_str()) != 0) {
    Discard();
    return 0;
  }
  temporary_.clear();
  return 1;
}

void FileReplacement::Discard() {
  if (handle_ != -1) close(handle_);
  handle_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace common
