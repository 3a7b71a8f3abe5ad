// A transfer given up on the USB box, whose channel refuses the driver's
// flush: the replies already received for it are dropped all the same, and
// the frames still queued for it never reach the instrument.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "link/fake_hid_device.h"
#include "link/tests/recording_notifier.h"
#include "link/transport.h"
#include "link/usb_box_transport.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"
#include "transfer/record/result_record.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

class UsbAbandonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTransferProtocol();
    InitPortManager();
    InitResultRecord();
    ResetShellHooks();
    ComInit(&notifier, &owner);
    vkt_link::SetTransportFactory([box = box](int32_t port) -> std::unique_ptr<vkt_link::Transport> {
      if (port != vkt_link::kPortUsbBox) return nullptr;
      return vkt_link::MakeUsbBoxTransport(vkt_link::MakeFakeHidDevice(box));
    });
    common::PortChoice = 5;
    ComOpen(5);
    ASSERT_GE(PortId, 0);
    ASSERT_EQ(vkt_link::ComDlcFlush(PortId, vkt_link::kFlushReceive), -1) << "the box's channel refuses a flush";
  }
  void TearDown() override {
    ComShutdown();
    vkt_link::SetTransportFactory(nullptr);
  }

  // Waits until the box has taken at least n reports; their number.
  size_t WaitForReports(size_t n) {
    for (int i = 0; i < 200 && box->Written().size() < n; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return box->Written().size();
  }

  vkt_link::RecordingNotifier notifier;
  int owner = 0;
  std::shared_ptr<vkt_link::FakeHidBox> box = std::make_shared<vkt_link::FakeHidBox>();
};

TEST_F(UsbAbandonTest, RepliesQueuedForAnAbandonedTransferAreDropped) {

  // The part-3 reply of a get that timed out, and a second frame behind it.
  PendingCommand = kPendingAutoPart3;
  box->PushLinkBytes({0x10, 0x02, 0x02, 0x02, 0x00, 0x00, 0x10, 0x03, 0x10, 0x02, 0x02, 0x02, 0x00, 0x01, 0x10, 0x03});
  // The box's thread reports as it goes; both frames are in once it has
  // been quiet for a while.
  std::vector<vkt_link::Posted> posts = notifier.WaitFor(vkt_link::kEventFrameReceived);
  ASSERT_FALSE(posts.empty());
  for (;;) {
    const std::vector<vkt_link::Posted> more = notifier.WaitFor(vkt_link::kEventFrameReceived, 200);
    if (more.empty()) break;
    posts.insert(posts.end(), more.begin(), more.end());
  }
  AbandonTransfer();
  for (const vkt_link::Posted& p : posts) ComEvent(static_cast<uintptr_t>(p.channel), p.events);
  ComPumpReply();
  EXPECT_EQ(ReplyReady, 0);
  uint8_t buffer[kReceiveBufferSize];
  EXPECT_EQ(vkt_link::ComDlcReceive(PortId, buffer), 0);
  EXPECT_EQ(PendingCommand, 0);
}

TEST_F(UsbAbandonTest, FramesQueuedForAnAbandonedTransferAreNotSent) {
  // A put burst whose first frame the instrument never acknowledges: the
  // others wait behind it in the transmit ring.
  const uint8_t header[] = {0x02, 0x0D, 0x00, 0x03, 0x00};
  const uint8_t body[] = {0x02, 0x0E, 0x00, 0x03, 0x55};
  PendingCommand = kPendingPut;
  ComSend(header, sizeof header);
  ComSend(body, sizeof body);
  ComSend(header, sizeof header);
  const size_t first = WaitForReports(1);
  ASSERT_EQ(first, 1u) << "one short frame, one report";

  AbandonTransfer();
  ASSERT_GE(PortId, 0) << "the channel is open again";
  // The acknowledgement of the first frame comes late: nothing follows it.
  box->PushLinkBytes({0x10, 0x06});
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(box->Written().size(), first);
  EXPECT_EQ(vkt_link::ComDlcStatus(PortId) & vkt_link::kEventTxPending, 0);

  // The channel serves the next transfer.
  const uint8_t identify[] = {0x00, 0x00, 0x00, 0x00};
  ComSend(identify, sizeof identify);
  EXPECT_EQ(WaitForReports(first + 1), first + 1);
}

}  // namespace
}  // namespace transfer
