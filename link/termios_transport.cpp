// Uses the kernel's termios2 so that any rate from 150 to 115200 baud can be
// set, not only the standard ones; <termios.h> cannot be included beside it.
#include "link/termios_transport.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "link/com_dlc.h"

namespace vkt_link {
namespace {

class TermiosTransport final : public Transport {
 public:
  explicit TermiosTransport(const char* devicePath) {
    std::strncpy(path_, devicePath, sizeof path_ - 1);
  }
  ~TermiosTransport() override { Close(); }

  bool Open() override {
    fd_ = ::open(path_, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    // Not shared: a second open of the port fails while we hold it. A
    // pseudo-terminal may refuse, which does not matter.
    ioctl(fd_, TIOCEXCL);
    struct serial_icounter_struct counts {};
    if (ioctl(fd_, TIOCGICOUNT, &counts) == 0) {
      counts_ = counts;
      haveCounts_ = true;
    }
    return true;
  }

  bool SetLine(const LineSettings& s) override {
    struct termios2 tio {};
    if (ioctl(fd_, TCGETS2, &tio) != 0) return false;
    tio.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF | IXANY | INPCK | IGNPAR);
    tio.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    tio.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // The input rate field is cleared as well, so that input runs at the
    // output rate whatever a previous user of the port left there.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS | CBAUD | CIBAUD);
    tio.c_cflag |= CREAD | CLOCAL | BOTHER | (s.dataBits == 7 ? CS7 : CS8);
    if (s.parity == kParityOdd) tio.c_cflag |= PARENB | PARODD;
    if (s.parity == kParityEven) tio.c_cflag |= PARENB;
    if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
    if (s.ctsFlowControl) tio.c_cflag |= CRTSCTS;
    tio.c_ispeed = static_cast<speed_t>(s.baud);
    tio.c_ospeed = static_cast<speed_t>(s.baud);
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (ioctl(fd_, TCSETS2, &tio) != 0) return false;
    // DTR and RTS on; a pseudo-terminal has no modem lines and refuses.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &lines);
    ctsFlow_ = s.ctsFlowControl;
    return true;
  }

  int32_t Read(uint8_t* buffer, size_t size) override {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<int32_t>(n);
    return errno == EAGAIN || errno == EINTR || errno == EIO ? 0 : -1;
  }

  int32_t Write(const uint8_t* data, size_t size) override {
    const ssize_t n = ::write(fd_, data, size);
    if (n >= 0) return static_cast<int32_t>(n);
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
  }

  LineStatus FetchStatus() override {
    LineStatus status{false, false, true, false, 0};
    struct serial_icounter_struct counts {};
    if (haveCounts_ && ioctl(fd_, TIOCGICOUNT, &counts) == 0) {
      status.lineError = counts.overrun != counts_.overrun || counts.parity != counts_.parity ||
                         counts.frame != counts_.frame || counts.brk != counts_.brk;
      status.inputOverflow = counts.buf_overrun != counts_.buf_overrun;
      counts_ = counts;
    }
    int lines = 0;
    if (ioctl(fd_, TIOCMGET, &lines) == 0) {
      status.carrier = (lines & TIOCM_CAR) != 0;
      status.ctsHold = ctsFlow_ && (lines & TIOCM_CTS) == 0;
    }
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) {
      status.pendingOutput = static_cast<size_t>(queued);
    }
    return status;
  }

  void Close() override {
    if (fd_ < 0) return;
    int dtr = TIOCM_DTR;
    ioctl(fd_, TIOCMBIC, &dtr);
    ::close(fd_);
    fd_ = -1;
  }

 private:
  char path_[kDevicePathSize] = {};
  int fd_ = -1;
  bool haveCounts_ = false;
  bool ctsFlow_ = false;
  struct serial_icounter_struct counts_ {};
};

}  // namespace

std::unique_ptr<Transport> MakeTermiosTransport(const char* devicePath) {
  return std::make_unique<TermiosTransport>(devicePath);
}

}  // namespace vkt_link
