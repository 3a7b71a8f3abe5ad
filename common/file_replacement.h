// Safe saving: a file is written under a temporary name in its target's
// directory and renamed over the target only once all of it was written,
// so a save that fails half-way leaves the previous file as it was.
//
//   FileReplacement file(path);
//   FileHandle = file.Handle();          // -1: cannot be created
//   ok = WriteFileBlock(...) && ... && file.Commit();
//   FileHandle = -1;
//
// Without a successful Commit the temporary file is removed when the object
// goes out of scope.
#pragma once

#include <string>

namespace common {

class FileReplacement {
 public:
  explicit FileReplacement(const char* target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary file open for writing, or -1 when it could not be created
  // or the target exists and its owner may not write it.
  int Handle() const { return handle_; }
  // Flushes and closes the temporary file and renames it over the target;
  // 1 on success. On failure the target is untouched and the temporary
  // file removed.
  int Commit();

 private:
  void Discard();

  std::string target_;
  std::string temporary_;
  int handle_ = -1;
};

}  // namespace common
