// A named pipe to hand a reader in place of a file, and the check that the
// reader gives up on it at once rather than wait for a writer. Should the
// reader wait, the pipe's other end is opened and closed until it returns
// (at the pipe's end), so that the test fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>

namespace common_test {

class NamedPipe {
 public:
  explicit NamedPipe(std::string path) : path_(std::move(path)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }
  ~NamedPipe() { unlink(path_.c_str()); }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool Made() const { return made_; }
  const std::string& Path() const { return path_; }

  // Runs read on a thread of its own: true when it returned within a second.
  bool ReturnsWithinASecond(const std::function<void()>& read) const {
    std::future<void> done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(1)) == std::future_status::ready) return true;
    while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
      const int writer = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (writer != -1) close(writer);
    }
    return false;
  }

 private:
  std::string path_;
  bool made_ = false;
};

}  // namespace common_test
