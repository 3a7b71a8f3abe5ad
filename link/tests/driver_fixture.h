// A driver on an in-memory line: every port the driver opens gets a fresh
// FakeLine, kept here for the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "link/com_dlc.h"
#include "link/fake_transport.h"
#include "link/tests/framed.h"
#include "link/tests/recording_notifier.h"

namespace vkt_link {

// DLE ACK as it travels on the line. It is pushed bare, because an acknowledgement is not a frame
// and the driver picks it out of the byte stream.
inline const Bytes kAckBytes{0x10, 0x06};

class DriverTest : public ::testing::Test {
 protected:
  // Each line is shared with its transport, so a test can still inspect it after the channel is
  // closed. lines is in order of opening, not by channel number: after a close and reopen,
  // lines.back() is the current one.
  void SetUp() override {
    ASSERT_EQ(ComDlcInit(&notifier), 0);
    SetTransportFactory([this](int32_t port) {
      auto line = std::make_shared<FakeLine>();
      lines.push_back(line);
      ports.push_back(port);
      return MakeFakeTransport(line);
    });
  }
  void TearDown() override { ComDlcExit(); }

  // Takes the acknowledgement time-out first, unlike ComDlcOpen. Rings of 4 * maxFrame meet the
  // required maxFrame + 4 only from maxFrame 2 upwards.
  int32_t Open(int32_t ackTicks = 0, int32_t rxTimeoutTicks = 0, int32_t maxFrame = 64,
               const char* dial = nullptr) {
    return ComDlcOpen(1, 38400, 8, 1, 0, maxFrame, maxFrame, 4 * maxFrame, 4 * maxFrame, rxTimeoutTicks,
                      ackTicks, owner, 0x401, dial);
  }

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) ComDlcTick();
  }

  // The event words posted for channel since the last call.
  std::vector<ComDlcEvents> Events(int32_t channel = 0) {
    // Take() empties the notifier, so posts for other channels are checked, then lost.
    std::vector<ComDlcEvents> words;
    for (const Posted& p : notifier.Take()) {
      EXPECT_EQ(p.owner, owner);
      EXPECT_EQ(p.message, 0x401u);
      if (p.channel == channel) words.push_back(p.events);
    }
    return words;
  }

  // An empty ring and a refused channel both come back as empty Bytes.
  Bytes Receive(int32_t channel = 0) {
    uint8_t buffer[kMaxFrameSize];
    const int32_t n = ComDlcReceive(channel, buffer);
    return n > 0 ? Bytes(buffer, buffer + n) : Bytes{};
  }

  RecordingNotifier notifier;
  int ownerTag = 0;
  ComDlcOwner owner = &ownerTag;
  std::vector<std::shared_ptr<FakeLine>> lines;
  std::vector<int32_t> ports;
};

}  // namespace vkt_link
