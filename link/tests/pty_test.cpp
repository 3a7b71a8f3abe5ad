// The driver on a real pseudo-terminal, with the test as the instrument on
// the master side.
#include <asm/termbits.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "link/com_dlc.h"
#include "link/tests/recording_notifier.h"
#include "testing/pty/pseudo_terminal.h"

namespace vkt_link {
namespace {

using Bytes = std::vector<uint8_t>;

class PtyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Open());
    setenv("VKT_COM1", pty.SlavePath().c_str(), 1);
    ASSERT_EQ(ComDlcInit(&notifier), 0);
  }
  void TearDown() override {
    ComDlcExit();
    unsetenv("VKT_COM1");
  }
  int32_t Open(int32_t rxTimeoutTicks = 0) {
    return ComDlcOpen(1, 115200, 8, 1, 0, 256, 256, 1024, 1024, rxTimeoutTicks, 0, &notifier, 0x400, nullptr);
  }
  // Writes to the master and waits until the driver's side can read it all.
  void Arrive(const Bytes& bytes) {
    ASSERT_TRUE(pty.Write(bytes));
    ASSERT_TRUE(pty.WaitForSlaveInput(bytes.size(), 2000));
  }
  std::vector<ComDlcEvents> Events() {
    std::vector<ComDlcEvents> words;
    for (const Posted& p : notifier.Take()) {
      EXPECT_EQ(p.channel, 0);
      EXPECT_EQ(p.message, 0x400u);
      words.push_back(p.events);
    }
    return words;
  }

  vkt_testing::PseudoTerminal pty;
  RecordingNotifier notifier;
};

TEST_F(PtyTest, SentFrameAppearsStuffedOnTheLine) {
  ASSERT_EQ(Open(), 0);
  const Bytes data{0x01, 0x10, 0x02, 0x10, 0x03};
  ASSERT_EQ(ComDlcSend(0, data.data(), 5), 0);
  const Bytes expected{0x10, 0x02, 0x01, 0x10, 0x10, 0x02, 0x10, 0x10, 0x03, 0x10, 0x03};
  EXPECT_EQ(pty.Read(expected.size(), 2000), expected);
}

TEST_F(PtyTest, ReceivedFrameIsPostedWithinOneTick) {
  ASSERT_EQ(Open(), 0);
  Arrive({0x10, 0x02, 0x41, 0x10, 0x10, 0x42, 0x10, 0x03});
  ComDlcTick();
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventFrameReceived});
  uint8_t buffer[256];
  ASSERT_EQ(ComDlcReceive(0, buffer), 3);
  EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{0x41, 0x10, 0x42}));
}

TEST_F(PtyTest, HalfFrameIsDroppedOnTheFourthQuietTick) {
  ASSERT_EQ(Open(3), 0);
  Arrive({0x10, 0x02, 0x41});
  for (int tick = 0; tick < 4; ++tick) ComDlcTick();  // the tick that read it and three quiet ones
  EXPECT_TRUE(Events().empty());
  ComDlcTick();
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventRxTimeout});
}

TEST_F(PtyTest, APollBetweenTicksTakesAFrameAndCountsNoTime) {
  // Acknowledgement time-out 2 ticks, receive time-out 2 ticks.
  ASSERT_EQ(ComDlcOpen(1, 115200, 8, 1, 0, 256, 256, 1024, 1024, 2, 2, &notifier, 0x400, nullptr), 0);
  const Bytes request{0x01};
  ASSERT_EQ(ComDlcSend(0, request.data(), 1), 0);
  EXPECT_EQ(pty.Read(5, 2000), (Bytes{0x10, 0x02, 0x01, 0x10, 0x03}));
  ComDlcTick();  // the frame is written: its acknowledgement wait starts
  Arrive({0x10, 0x02, 0x41});
  for (int poll = 0; poll < 20; ++poll) ComDlcPoll();
  // Neither the quiet half frame nor the missing acknowledgement timed out.
  EXPECT_TRUE(Events().empty());
  Arrive({0x42, 0x10, 0x03});
  ComDlcPoll();
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventFrameReceived});
  uint8_t buffer[256];
  ASSERT_EQ(ComDlcReceive(0, buffer), 2);
  EXPECT_EQ(Bytes(buffer, buffer + 2), (Bytes{0x41, 0x42}));
  // Ticks still count: the acknowledgement that never came times out.
  for (int tick = 0; tick < 3; ++tick) ComDlcTick();
  const std::vector<ComDlcEvents> words = Events();
  ASSERT_FALSE(words.empty());
  EXPECT_NE(words.back() & kEventAckTimeout, 0);
}

TEST_F(PtyTest, CloseAndReopenReusesChannelZero) {
  ASSERT_EQ(Open(), 0);
  ComDlcClose(0);
  ASSERT_EQ(Open(), 0);
  Arrive({0x10, 0x02, 0x07, 0x10, 0x03});
  ComDlcTick();
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventFrameReceived});
}

TEST_F(PtyTest, OpenSetsTheLineRawAtTheGivenRate) {
  // The port is left cooked, echoing, with flow control and split input and
  // output rates, as another program might leave it.
  const int fd = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  termios2 tio{};
  ASSERT_EQ(ioctl(fd, TCGETS2, &tio), 0);
  tio.c_iflag |= ICRNL | IXON | IXOFF | INPCK;
  tio.c_oflag |= OPOST;
  tio.c_lflag |= ICANON | ECHO | ISIG;
  tio.c_cflag &= ~(CBAUD | CIBAUD);
  tio.c_cflag |= B9600 | (B1200 << IBSHIFT) | CRTSCTS;
  ASSERT_EQ(ioctl(fd, TCSETS2, &tio), 0);

  // A pseudo-terminal keeps 8 data bits without parity whatever is asked
  // (the in-memory line checks those settings); rates and stop bits it keeps.
  struct Line {
    int32_t baud, stopBits;
    tcflag_t stopFlag;
  };
  const Line cases[] = {{115200, 1, 0}, {1200, 2, CSTOPB}};
  for (const Line& c : cases) {
    ASSERT_EQ(ComDlcOpen(1, c.baud, 8, c.stopBits, kParityNone, 16, 16, 64, 64, 0, 0, nullptr, 1, nullptr), 0);
    ASSERT_EQ(ioctl(fd, TCGETS2, &tio), 0);
    EXPECT_EQ(tio.c_ospeed, static_cast<speed_t>(c.baud)) << c.baud;
    EXPECT_EQ(tio.c_ispeed, static_cast<speed_t>(c.baud)) << "input at the output rate, " << c.baud;
    EXPECT_EQ(tio.c_cflag & CSTOPB, c.stopFlag) << c.baud;
    EXPECT_EQ(tio.c_cflag & CRTSCTS, 0u) << "no flow control without a dial number";
    EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | IXOFF | INPCK), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
    ComDlcClose(0);
  }
  close(fd);
}

TEST_F(PtyTest, MissingPortFailsTheOpen) {
  setenv("VKT_COM2", "/nonexistent/tty", 1);
  EXPECT_EQ(ComDlcOpen(2, 9600, 8, 1, 0, 16, 16, 64, 64, 0, 0, nullptr, 1, nullptr), -1);
  unsetenv("VKT_COM2");
  EXPECT_EQ(Open(), 0) << "the failed open left channel 0 free";
}

}  // namespace
}  // namespace vkt_link
