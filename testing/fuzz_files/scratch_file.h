// A regular file of a fuzz target's own, in a private directory made under
// TMPDIR: the reader under test opens it by its path, as the programs open
// their files, and each input replaces what it holds. The file and its
// directory go when the target ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vkt_testing {

class ScratchFile {
 public:
  // The file is dir/name; a directory or file that cannot be made stops the
  // target, since nothing it would run then says anything.
  explicit ScratchFile(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    dir_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vkt_fuzz_XXXXXX";
    if (!mkdtemp(dir_.data())) std::abort();
    path_ = dir_ + "/" + name;
    if (!Write(nullptr, 0)) std::abort();
  }
  ~ScratchFile() {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& dir() const { return dir_; }
  const std::string& path() const { return path_; }

  // The file holds exactly these bytes.
  bool Write(const std::uint8_t* data, std::size_t size) const {
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd == -1) return false;
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = write(fd, data + done, size - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    return close(fd) == 0 && done == size;
  }

 private:
  std::string dir_;
  std::string path_;
};

}  // namespace vkt_testing
