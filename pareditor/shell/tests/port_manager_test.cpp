#include "pareditor/shell/port_manager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings_values.h"
#include "link/tests/framed.h"
#include "link/tests/recording_notifier.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "testing/pty/pseudo_terminal.h"

namespace pareditor {
namespace {

using vkt_link::Bytes;
using vkt_link::Framed;

std::vector<ErrorCode> reported;
std::vector<std::string> details;

class PortManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    reported.clear();
    details.clear();
    Shell.ReportError = [](ErrorCode code) {
      reported.push_back(code);
      details.push_back(ErrorDetailText);
    };
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.SlavePath().c_str(), 1);
    setenv("VKT_COM2", "/nonexistent/tty", 1);
    ComInit(&notifier, &owner);
  }
  void TearDown() override {
    ComShutdown();
    unsetenv("VKT_COM1");
    unsetenv("VKT_COM2");
  }
  // Events the driver posted, handed on as the main window does.
  void Relay(vkt_link::ComDlcEvents mask) {
    for (const vkt_link::Posted& p : WaitForTicks(mask)) {
      EXPECT_EQ(p.message, kLinkEventMessage);
      ComEvent(static_cast<uintptr_t>(p.channel), p.events);
    }
  }
  Bytes Reply(size_t n) const { return Bytes(ReceiveBuffer, ReceiveBuffer + n); }

  // The serial side is served by the driver's tick: tick until a post
  // with the bits of mask came (or two seconds passed).
  std::vector<vkt_link::Posted> WaitForTicks(vkt_link::ComDlcEvents mask) {
    std::vector<vkt_link::Posted> seen;
    for (int i = 0; i < 400; ++i) {
      vkt_link::ComDlcTick();
      for (const auto& p : notifier.Take()) seen.push_back(p);
      for (const auto& p : seen) {
        if ((p.events & mask) == mask) return seen;
      }
      usleep(5000);
    }
    return seen;
  }

  vkt_link::RecordingNotifier notifier;

  int owner = 0;
  vkt_testing::PseudoTerminal peer;
};

TEST_F(PortManagerTest, FailedOpenReportsThreeAndLeavesNoPort) {
  common::PortChoice = 2;
  ComOpenSaved();
  EXPECT_EQ(PortId, -1);
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorPortNotAvailable});
  // The dialog must come again.
  EXPECT_FALSE(ApplyPortDialogChoice(1));
  EXPECT_EQ(common::PortChoiceToSave(), 2) << "the settings keep the port whose device is absent";
}

TEST_F(PortManagerTest, ChoosingTheOpenPortAgainReopensIt) {
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  const int32_t first = PortId;
  ASSERT_GE(first, 0);
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  EXPECT_GE(PortId, 0);
  EXPECT_EQ(common::PortChoice, 1);
  EXPECT_TRUE(reported.empty());
  ASSERT_TRUE(ApplyPortDialogChoice(-1));
  EXPECT_EQ(PortId, -1);
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_EQ(common::PortChoiceToSave(), 0);
}

TEST_F(PortManagerTest, FrameIsTakenAndAnUnhandledOneNeverOverwritten) {
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  ASSERT_TRUE(peer.Write(Framed({0x02, 0x19, 0x00, 0x00, 0xAA})));
  Relay(vkt_link::kEventFrameReceived);
  ASSERT_EQ(ReplyReady, 1);
  EXPECT_EQ(Reply(5), (Bytes{0x02, 0x19, 0x00, 0x00, 0xAA}));
  ASSERT_TRUE(peer.Write(Framed({0x02, 0x19, 0x00, 0x00, 0xBB})));
  Relay(vkt_link::kEventFrameReceived);
  EXPECT_EQ(Reply(5).back(), 0xAA);
  // The pump handled the first reply: the second comes in now.
  ReplyReady = 0;
  ComPumpReply();
  EXPECT_EQ(ReplyReady, 1);
  EXPECT_EQ(Reply(5).back(), 0xBB);
}

// After a link error the rings are emptied: the frame that waited is gone,
// and the pump must not go back to the driver, which would paint the red
// port panel normal before the next request.
TEST_F(PortManagerTest, AFlushDropsTheWaitingFrameAndKeepsThePanelRed) {
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  ASSERT_TRUE(peer.Write(Framed({0x02, 0x19, 0x00, 0x00, 0xAA})));
  Relay(vkt_link::kEventFrameReceived);
  ASSERT_TRUE(peer.Write(Framed({0x02, 0x19, 0x00, 0x00, 0xBB})));
  Relay(vkt_link::kEventFrameReceived);
  ASSERT_EQ(ReplyReady, 1);
  static std::vector<int> panelColors;
  panelColors.clear();
  Shell.SetPortPanelColor = [](int error) { panelColors.push_back(error); };

  ComFlush();
  ReplyReady = 0;
  ComPumpReply();
  EXPECT_EQ(ReplyReady, 0);
  EXPECT_TRUE(panelColors.empty());
  const uint8_t request[4] = {0, 0, 0, 0};
  ComSend(request, 4);
  EXPECT_EQ(panelColors, std::vector<int>{0});
}

TEST_F(PortManagerTest, EventWordsInTheirOrder) {
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  // Another channel's event changes nothing.
  ComEvent(static_cast<uintptr_t>(PortId + 1), 0x8004);
  EXPECT_TRUE(reported.empty());
  EXPECT_GE(PortId, 0);

  // A frame together with a missing acknowledgement: the frame first.
  ASSERT_TRUE(peer.Write(Framed({0x00, 0x00, 0x00, 0x00})));
  ASSERT_FALSE(WaitForTicks(vkt_link::kEventFrameReceived).empty());
  ComEvent(static_cast<uintptr_t>(PortId), 0x0101);
  EXPECT_EQ(ReplyReady, 1);
  EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorTransmit});

  reported.clear();
  details.clear();
  ComEvent(static_cast<uintptr_t>(PortId), 0x8004);
  EXPECT_EQ(reported, (std::vector<ErrorCode>{kErrorReceive, kErrorReceive}));
  EXPECT_EQ(details, (std::vector<std::string>{"0x8004", "0x8004"}));
  EXPECT_EQ(PortId, -1);
  EXPECT_EQ(common::PortChoice, 0);
}

TEST_F(PortManagerTest, BareUsbFailureIsTheDisconnectedBox) {
  ASSERT_TRUE(ApplyPortDialogChoice(0));
  // The editor's box for a lost port clears the port itself.
  Shell.ReportError = [](ErrorCode code) {
    reported.push_back(code);
    details.push_back(ErrorDetailText);
    common::PortChoice = 0;
  };
  ComEvent(static_cast<uintptr_t>(PortId), 0x8000);
  EXPECT_EQ(reported, std::vector<ErrorCode>{kErrorUsbBoxDisconnected});
  EXPECT_EQ(common::PortChoiceToSave(), 1) << "a device gone in the session stays chosen";
  ReportRxError(0x0010);
  EXPECT_EQ(details.back(), "0x0010");
}

TEST_F(PortManagerTest, NothingIsSentWithoutAPort) {
  common::PortChoice = 0;
  ReplyReady = 1;
  const uint8_t request[4] = {0, 0, 0, 0};
  EXPECT_EQ(ComSend(request, 4), 0);
  EXPECT_EQ(ReplyReady, 0);
  EXPECT_TRUE(peer.Read(1, 100).empty());
}

}  // namespace
}  // namespace pareditor
