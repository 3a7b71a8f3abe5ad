// Channels on the USB box, over the in-memory box. The worker thread keeps
// real time, so these tests wait for its posts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "link/com_dlc.h"
#include "link/fake_hid_device.h"
#include "link/hid_device.h"
#include "link/tests/recording_notifier.h"
#include "link/usb_box_transport.h"

namespace vkt_link {
namespace {

using Bytes = std::vector<uint8_t>;

// The link bytes of an output report: report number 0, count, bytes.
Bytes LinkBytes(const Bytes& report) {
  // A non-fatal EXPECT, because gtest's ASSERT macros need a function returning void. The count
  // byte bounds the result: a count of 32 yields offsets 2 to 33 and drops the zero padding behind
  // them.
  EXPECT_EQ(report.size(), kUsbReportSize);
  EXPECT_EQ(report[0], 0);
  return Bytes(report.begin() + 2, report.begin() + 2 + report[1]);
}

class UsbTest : public ::testing::Test {
 protected:
  // ComDlcInit comes first because it puts the real ports back; a factory set before it would be
  // lost.
  void SetUp() override {
    ASSERT_EQ(ComDlcInit(&notifier), 0);
    SetTransportFactory([this](int32_t port) -> std::unique_ptr<Transport> {
      if (port != kPortUsbBox) return nullptr;
      return MakeUsbBoxTransport(MakeFakeHidDevice(box));
    });
  }
  // Runs before the fixture's members are destroyed, while the box and the notifier that the
  // channel uses still exist.
  void TearDown() override { ComDlcExit(); }

  // The two tick arguments are in the opposite order to ComDlcOpen's. With ackTicks 0 a sent frame
  // stops blocking the next one at the following housekeeping; with rxTimeoutTicks 0 a half frame
  // never times out.
  int32_t Open(int32_t ackTicks = 0, int32_t rxTimeoutTicks = 0) {
    return ComDlcOpen(kPortUsbBox, 115200, 8, 1, 0, 256, 256, 1024, 1024, rxTimeoutTicks, ackTicks, &notifier,
                      0x401, nullptr);
  }

  // Waits until the box has received count reports.
  std::vector<Bytes> WaitForReports(size_t count) {
    // The count covers every report since the box was made, not just new ones. After three seconds
    // the list comes back short instead of failing here, so callers check its size themselves.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    auto written = box->Written();
    while (written.size() < count && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      written = box->Written();
    }
    return written;
  }

  std::shared_ptr<FakeHidBox> box = std::make_shared<FakeHidBox>();
  RecordingNotifier notifier;
};

// The limit counts data bytes before DLE doubling. A frame of 28 fits one report with its start
// and end marks, 32 link bytes in all; a frame of 29 needs a second report.
TEST_F(UsbTest, FramesAreCutIntoReportsOfTwentyEightDataBytes) {
  ASSERT_EQ(Open(), 0);
  Bytes data28(28);
  for (size_t i = 0; i < data28.size(); ++i) data28[i] = static_cast<uint8_t>(0x20 + i);
  ASSERT_EQ(ComDlcSend(0, data28.data(), 28), 0);
  auto reports = WaitForReports(1);
  ASSERT_EQ(reports.size(), 1u);
  Bytes expected{0x10, 0x02};
  expected.insert(expected.end(), data28.begin(), data28.end());
  expected.insert(expected.end(), {0x10, 0x03});
  EXPECT_EQ(LinkBytes(reports[0]), expected);

  // The next frame leaves at the housekeeping after the last report.
  Bytes data29 = data28;
  // The 29th byte is itself a DLE, so the second report holds the doubled DLE followed by DLE ETX.
  data29.push_back(0x10);
  ASSERT_EQ(ComDlcSend(0, data29.data(), 29), 0);
  reports = WaitForReports(3);
  ASSERT_EQ(reports.size(), 3u);
  Bytes first{0x10, 0x02};
  first.insert(first.end(), data28.begin(), data28.end());
  EXPECT_EQ(LinkBytes(reports[1]), first);
  EXPECT_EQ(LinkBytes(reports[2]), (Bytes{0x10, 0x10, 0x10, 0x03}));
}

// The fullest report possible: 2 bytes of DLE STX, 28 doubled DLEs making 56, and 2 bytes of DLE
// ETX give 60, which fits in the 63 bytes behind the report number and the count.
TEST_F(UsbTest, TwentyEightDlesFillSixtyLinkBytes) {
  ASSERT_EQ(Open(), 0);
  const Bytes dles(28, 0x10);
  ASSERT_EQ(ComDlcSend(0, dles.data(), 28), 0);
  const auto reports = WaitForReports(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0][1], 60);
}

// One frame arrives in two pieces with a malformed and an empty report between them, so the
// receiver's state has to survive from report to report.
TEST_F(UsbTest, InputReportsWithoutReportNumberAreUnframed) {
  ASSERT_EQ(Open(), 0);
  box->PushLinkBytes({0x10, 0x02, 0x41});
  box->PushRawReport({5, 0x10, 0x02});  // count beyond the bytes that came: ignored
  box->PushLinkBytes({});
  box->PushLinkBytes({0x10, 0x10, 0x42, 0x10, 0x03});
  const auto posts = notifier.WaitFor(kEventFrameReceived);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back(), (Posted{&notifier, 0x401, 0, kEventFrameReceived}));
  uint8_t buffer[256];
  ASSERT_EQ(ComDlcReceive(0, buffer), 3);
  // The doubled DLE counts as one data byte, which makes the length 3.
  EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{0x41, 0x10, 0x42}));
}

// With 2 ticks the drop takes three housekeeping passes once reports stop: the first loads the
// counter with 2, the second lowers it to 1 and the third drops the frame.
TEST_F(UsbTest, HalfFrameIsDroppedAfterTheReceiveTimeout) {
  ASSERT_EQ(Open(0, 2), 0);
  box->PushLinkBytes({0x10, 0x02, 0x41});
  // Reports without link bytes keep restarting the time-out of about 300 ms.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  // The loop lasts more than twice the time-out, so a counter that empty reports did not restart
  // would have posted by its end.
  while (std::chrono::steady_clock::now() < until) {
    box->PushLinkBytes({});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(notifier.Take().empty());
  const auto posts = notifier.WaitFor(kEventRxTimeout);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().events, kEventRxTimeout);
  EXPECT_EQ(ComDlcStatus(0), kEventRxTimeout) << "accumulated until fetched";
  // The rest of the dropped frame does not complete it.
  box->PushLinkBytes({0x42, 0x10, 0x03});
  // A complete frame behind the leftover bytes shows that reception recovers; its single byte 0x07
  // must arrive alone.
  box->PushLinkBytes({0x10, 0x02, 0x07, 0x10, 0x03});
  ASSERT_FALSE(notifier.WaitFor(kEventFrameReceived).empty());
  uint8_t buffer[256];
  ASSERT_EQ(ComDlcReceive(0, buffer), 1);
  EXPECT_EQ(buffer[0], 0x07);
}

// The first frame is never acknowledged. Its time-out must be reported and must still let the
// second frame out.
TEST_F(UsbTest, AcknowledgementTimeoutKeepsTheQueuedFrame) {
  ASSERT_EQ(Open(1), 0);
  uint8_t a = 1, b = 2;
  ASSERT_EQ(ComDlcSend(0, &a, 1), 0);
  ASSERT_EQ(ComDlcSend(0, &b, 1), 0);
  const auto posts = notifier.WaitFor(kEventAckTimeout);
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().events & kEventAckTimeout, kEventAckTimeout);
  const auto reports = WaitForReports(2);
  ASSERT_EQ(reports.size(), 2u);
  // The second report carries the frame with b, so the first frame is not sent again and the
  // queued one is not discarded.
  EXPECT_EQ(LinkBytes(reports[1]), (Bytes{0x10, 0x02, 0x02, 0x10, 0x03}));
}

// At roughly 100 ms a tick, 100 ticks far exceed the three seconds WaitForReports allows, so the
// second frame can get out in time only through the acknowledgement.
TEST_F(UsbTest, AcknowledgementReleasesTheNextFrame) {
  ASSERT_EQ(Open(100), 0);
  uint8_t a = 1, b = 2;
  ASSERT_EQ(ComDlcSend(0, &a, 1), 0);
  ASSERT_EQ(ComDlcSend(0, &b, 1), 0);
  ASSERT_EQ(WaitForReports(1).size(), 1u);
  // The frame with b is still held in the ring here, which the status shows as pending output.
  EXPECT_NE(ComDlcStatus(0) & kEventTxPending, 0);
  // DLE ACK outside a frame; the receiver answers it by calling AckUsb, which makes the channel
  // idle again.
  box->PushLinkBytes({0x10, 0x06});
  EXPECT_EQ(WaitForReports(2).size(), 2u);
}

// The worker posts the failure and then leaves its loop, so no second post can follow.
TEST_F(UsbTest, UnpluggingPostsFailureOnce) {
  ASSERT_EQ(Open(), 0);
  box->Unplug();
  const auto posts = notifier.WaitFor(kEventUsbFailed);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].events, kEventUsbFailed);
  // Leaves time for many 5 ms polls, in which a worker still running would post again.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_TRUE(notifier.Take().empty());
  // The failure stays visible in the status after its post, until the channel is closed.
  EXPECT_EQ(ComDlcStatus(0) & kEventUsbFailed, kEventUsbFailed);
  ComDlcClose(0);
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(ComDlcStatus(0), -1);
}

// The same call with the same flags succeeds on a serial port.
TEST_F(UsbTest, FlushIsRefusedOnTheBox) {
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(ComDlcFlush(0, 3), -1);
}

// Covers two ways to fail: the worker thread starts but the device does not open, and the factory
// supplies no transport, in which case no thread is started.
TEST_F(UsbTest, BoxThatCannotBeOpenedFailsTheOpen) {
  box->FailOpen();
  EXPECT_EQ(Open(), -1);
  SetTransportFactory([](int32_t) { return nullptr; });
  EXPECT_EQ(Open(), -1) << "no box found";
}

// Uses no fixture, because it needs the real ports that ComDlcInit sets up. It passes only on a
// machine without the box plugged in.
TEST(UsbBoxSearch, FindsNothingWithoutTheBox) {
  char path[kUsbPathSize] = {};
  EXPECT_EQ(FindUsbBoxPath(0, path), 0);
  ASSERT_EQ(ComDlcInit(nullptr), 0);
  EXPECT_EQ(ComDlcOpen(kPortUsbBox, 115200, 8, 1, 0, 64, 64, 256, 256, 0, 0, nullptr, 1, nullptr), -1);
  ComDlcExit();
}

}  // namespace
}  // namespace vkt_link
