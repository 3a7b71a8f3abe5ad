// A transfer given up on the USB box, whose channel refuses the driver's
// flush: the replies already received for it are dropped all the same.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/settings_values.h"
#include "link/com_dlc.h"
#include "link/fake_hid_device.h"
#include "link/tests/recording_notifier.h"
#include "link/transport.h"
#include "link/usb_box_transport.h"
#include "transfer/core/shell_hooks.h"
#include "transfer/decode/result_record.h"
#include "transfer/protocol/port_manager.h"
#include "transfer/protocol/transfer_protocol.h"

namespace transfer {
namespace {

TEST(UsbAbandonTest, RepliesQueuedForAnAbandonedTransferAreDropped) {
  InitTransferProtocol();
  InitPortManager();
  InitResultRecord();
  ResetShellHooks();
  vkt_link::RecordingNotifier notifier;
  int owner = 0;
  ComInit(&notifier, &owner);
  auto box = std::make_shared<vkt_link::FakeHidBox>();
  vkt_link::SetTransportFactory([box](int32_t port) -> std::unique_ptr<vkt_link::Transport> {
    if (port != vkt_link::kPortUsbBox) return nullptr;
    return vkt_link::MakeUsbBoxTransport(vkt_link::MakeFakeHidDevice(box));
  });
  common::PortChoice = 5;
  ComOpen(5);
  ASSERT_GE(PortId, 0);
  ASSERT_EQ(vkt_link::ComDlcFlush(PortId, vkt_link::kFlushReceive), -1) << "the box's channel refuses a flush";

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
  ComShutdown();
  vkt_link::SetTransportFactory(nullptr);
}

}  // namespace
}  // namespace transfer
