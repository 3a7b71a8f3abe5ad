/*
 * Opens a pty pair, keeps both descriptors until destruction and moves bytes over the master side
 * without blocking calls. Open must succeed before the other methods are used. Write retries until
 * everything is queued, while the two waiting methods run against a steady-clock deadline.
 */
#include "testing/pty/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace vkt_testing {
namespace {

using Clock = std::chrono::steady_clock;

// Raw mode stops the line discipline from echoing, translating line ends or waiting for whole
// lines, so binary bytes pass unchanged.
void MakeRaw(int fd) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return;
  cfmakeraw(&tio);
  tcsetattr(fd, TCSANOW, &tio);
}

}  // namespace

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  if (master_ >= 0) close(master_);
}

bool PseudoTerminal::Open() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // A failure here or below leaves the open descriptors to the destructor.
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return false;
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) return false;
  slavePath_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (slave_ < 0) return false;
  MakeRaw(slave_);
  MakeRaw(master_);
  return true;
}

bool PseudoTerminal::Write(const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    // A full queue or a signal only means trying again; other errors end the write with part of
    // the bytes possibly sent.
    if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
    if (n > 0) done += static_cast<size_t>(n);
  }
  return true;
}

bool PseudoTerminal::WaitForSlaveInput(size_t count, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int queued = 0;
    // FIONREAD only counts the bytes, so they stay queued for the program under test.
    if (ioctl(slave_, FIONREAD, &queued) == 0 && static_cast<size_t>(queued) >= count) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<uint8_t> PseudoTerminal::Read(size_t count, int timeoutMs) {
  std::vector<uint8_t> bytes;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (bytes.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    uint8_t chunk[256];
    // Never asks for more than is still missing, so surplus bytes wait for the next call.
    const ssize_t n = read(master_, chunk, std::min(sizeof chunk, count - bytes.size()));
    if (n > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace vkt_testing
