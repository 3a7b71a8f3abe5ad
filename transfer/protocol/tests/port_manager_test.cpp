/*
 * Drives the port manager over fake lines and a recording notifier, so no serial port is needed.
 * Tests open a channel, then either push a framed reply through the driver's tick or hand an event
 * word straight to ComEvent. They check ReceiveBuffer, ReplyReady, PortId and the saved port
 * choice, along with the errors and panel colours the hooks recorded.
 */
#include "transfer/protocol/port_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/settings_values.h"
#include "link/fake_transport.h"
#include "link/tests/framed.h"
#include "link/tests/recording_notifier.h"
#include "link/transport.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

using vkt_link::Bytes;
using vkt_link::Framed;

// At namespace scope because the panel hook is a plain function pointer, whose lambda cannot
// capture the fixture; SetUp empties both lists between tests.
std::vector<ErrorCode> errors;
std::vector<int> panelColors;

class PortManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPortManager();
    ResetShellHooks();
    InitErrorArguments();
    errors.clear();
    panelColors.clear();
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
    // Must follow InitPortManager, which clears PortShellHooks and would drop this recorder.
    PortShellHooks.SetPortPanelColor = [](int error) { panelColors.push_back(error); };
    ComInit(&notifier, &ownerTag);
    // Runs once per open attempt and records it even when the open fails, so lines[n] and ports[n]
    // belong to the same attempt. failOpens is read each time, which lets a test switch it midway.
    vkt_link::SetTransportFactory([this](int32_t port) -> std::unique_ptr<vkt_link::Transport> {
      auto line = std::make_shared<vkt_link::FakeLine>();
      line->openFails = failOpens;
      lines.push_back(line);
      ports.push_back(port);
      return vkt_link::MakeFakeTransport(line);
    });
    common::PortChoice = 2;
  }
  void TearDown() override {
    // ComInit was given pointers to fixture members, so the link is shut down while they still
    // exist.
    ComShutdown();
    ResetShellHooks();
  }

  // The instrument answers: the frame arrives, the driver's tick posts the
  // event, the main window hands it on.
  void Arrive(const Bytes& frame) {
    lines.back()->Push(Framed(frame));
    vkt_link::ComDlcTick();
    for (const vkt_link::Posted& p : notifier.Take()) {
      EXPECT_EQ(p.owner, &ownerTag);
      EXPECT_EQ(p.message, kLinkEventMessage);
      ComEvent(static_cast<uintptr_t>(p.channel), p.events);
    }
  }
  // Copies n bytes whatever the reply's length, so a test can look past the end of the frame.
  Bytes Reply(size_t n) const { return Bytes(ReceiveBuffer, ReceiveBuffer + n); }

  vkt_link::RecordingNotifier notifier;
  int ownerTag = 0;
  bool failOpens = false;
  std::vector<std::shared_ptr<vkt_link::FakeLine>> lines;
  std::vector<int32_t> ports;
};

TEST_F(PortManagerTest, OpensTheSavedPortWithTheInstrumentsLineSettings) {
  ComOpenSaved();
  ASSERT_EQ(ports, std::vector<int32_t>{2});
  EXPECT_EQ(PortId, 0);
  EXPECT_EQ(lines[0]->settings.baud, 38400);
  EXPECT_EQ(lines[0]->settings.dataBits, 8);
  EXPECT_EQ(lines[0]->settings.stopBits, 2);
  EXPECT_EQ(lines[0]->settings.parity, vkt_link::kParityNone);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(panelColors, std::vector<int>{0});
}

TEST_F(PortManagerTest, APortThatCannotOpenLeavesNoPort) {
  failOpens = true;
  ComOpenSaved();
  EXPECT_EQ(PortId, -1);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorPortNotAvailable});
  EXPECT_EQ(common::PortChoice, 0);
  const uint8_t request[] = {1, 2};
  // The result is 0 for a send on an open port too, so it does not tell whether anything went out.
  EXPECT_EQ(ComSend(request, 2), 0) << "nothing is sent without a port";
  common::PortChoice = 0;
  ComOpenSaved();
  EXPECT_EQ(ports.size(), 1u) << "no port chosen, nothing opened";
}

TEST_F(PortManagerTest, ReplyIsTakenAndASecondFrameWaitsForThePump) {
  ComOpenSaved();
  const uint8_t request[] = {0x01, 0x10};
  EXPECT_EQ(ComSend(request, 2), 0);
  Arrive({0xA1, 0xA2});
  ASSERT_EQ(ReplyReady, 1);
  // The third byte lies behind the two-byte reply and must read zero, not leftovers.
  EXPECT_EQ(Reply(3), (Bytes{0xA1, 0xA2, 0x00}));

  Arrive({0xB1});  // comes before the first reply was processed
  EXPECT_EQ(Reply(2), (Bytes{0xA1, 0xA2})) << "an unprocessed reply is never overwritten";
  ComPumpReply();
  EXPECT_EQ(Reply(2), (Bytes{0xA1, 0xA2}));

  ReplyReady = 0;  // the pump has processed the first reply
  ComPumpReply();
  ASSERT_EQ(ReplyReady, 1);
  // 0x00 stands where the first reply had 0xA2: the buffer is cleared before the shorter frame is
  // taken.
  EXPECT_EQ(Reply(2), (Bytes{0xB1, 0x00}));
  ReplyReady = 0;
  ComPumpReply();
  EXPECT_EQ(ReplyReady, 0) << "no frame, no reply";
  EXPECT_TRUE(errors.empty());
}

TEST_F(PortManagerTest, FrameEventWithoutAFrameIsNoReply) {
  ComOpenSaved();
  ComEvent(0, vkt_link::kEventFrameReceived);
  EXPECT_EQ(ReplyReady, 0);
  ComEvent(3, vkt_link::kEventFrameReceived | vkt_link::kEventLineError);  // another channel
  EXPECT_TRUE(errors.empty());
}

TEST_F(PortManagerTest, ErrorBitsAfterTheFrame) {
  ComOpenSaved();
  lines[0]->Push(Framed({0x55}));
  vkt_link::ComDlcTick();
  // Discards the driver's own event so that the test can choose the event word itself.
  notifier.Take();
  ComEvent(0, 0x0003);
  EXPECT_EQ(ReplyReady, 1) << "the frame is read first";
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorReceive});
  // Here the detail is the event word handed in; the transmit error below shows the channel's
  // status instead.
  EXPECT_STREQ(ErrorDetailText, "0x0003");

  errors.clear();
  ReplyReady = 0;
  ComEvent(0, 0x0101);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorTransmit});
  EXPECT_STREQ(ErrorDetailText, "0000") << "the channel's status word, nothing pending";
}

TEST_F(PortManagerTest, UsbBoxFailureClosesTheChannel) {
  common::PortChoice = 5;
  ComOpen(1);  // the box's failure is handled alike on any channel
  // Makes the choice nonzero just before the event, so the 0 checked below comes from the failure.
  common::PortChoice = 5;
  ASSERT_EQ(PortId, 0);
  ComEvent(0, vkt_link::kEventUsbFailed);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorUsbBoxDisconnected});
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_FALSE(lines[0]->open);
  const uint8_t request[] = {1};
  EXPECT_EQ(ComSend(request, 1), 0) << "further requests of the transfer are not sent";
  EXPECT_TRUE(lines[0]->written.empty());
}

TEST_F(PortManagerTest, PortDialogChoices) {
  ComOpenSaved();
  // The argument counts from zero: 1 means port 2, and -1 gives choice 0, no port.
  EXPECT_TRUE(ApplyPortDialogChoice(1));  // the port already open: closed and opened again
  EXPECT_EQ(ports, (std::vector<int32_t>{2, 2}));
  EXPECT_FALSE(lines[0]->open);
  EXPECT_TRUE(lines[1]->open);

  EXPECT_TRUE(ApplyPortDialogChoice(-1));  // Ok with no item: the port is closed
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_FALSE(lines[1]->open);

  failOpens = true;
  EXPECT_FALSE(ApplyPortDialogChoice(3)) << "a failed open shows the dialog again";
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_EQ(errors, std::vector<ErrorCode>{kErrorPortNotAvailable});
}

}  // namespace
}  // namespace transfer
