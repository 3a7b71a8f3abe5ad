/*
 * Checks the driver through its public calls, with the test playing the instrument or modem on a
 * FakeLine. A test pushes input or changes the line's state, lets ticks pass, then compares the
 * bytes written, the events posted and the status word. No timer runs here: time-outs advance by
 * the ticks a test asks for, so tick counts are exact. Posts and status are separate records:
 * Events() takes the posts, while ComDlcStatus gathers bits over several ticks and drops reported
 * errors once read. The order of those calls therefore matters within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/tests/driver_fixture.h"

namespace vkt_link {
namespace {

// Each refused row spoils one argument of the same set. The row with a transmit frame of 16385
// also raises its ring to 16389, so that the frame size alone is at fault and not a ring that is
// too small for it.
TEST_F(DriverTest, OpenRefusesArgumentsOutOfRange) {
  struct Args {
    int32_t port, baud, dataBits, stopBits, parity, maxRx, maxTx, rxRing, txRing, rxTimeout, ackTimeout;
    const char* dial;
  };
  // 41 digits, one more than allowed; dial41 + 1 below skips the first and gives the longest
  // number accepted.
  const char* dial41 = "12345678901234567890123456789012345678901";
  const Args refused[] = {
      {0, 38400, 8, 1, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {6, 38400, 8, 1, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 149, 8, 1, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 115201, 8, 1, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 38400, 6, 1, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 38400, 8, 3, 0, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 38400, 8, 1, 3, 100, 100, 104, 104, 0, 0, nullptr},
      {1, 38400, 8, 1, 0, 0, 100, 104, 104, 0, 0, nullptr},
      {1, 38400, 8, 1, 0, 100, 16385, 104, 16389, 0, 0, nullptr},
      {1, 38400, 8, 1, 0, 100, 100, 103, 104, 0, 0, nullptr},
      {1, 38400, 8, 1, 0, 100, 100, 104, 103, 0, 0, nullptr},
      {1, 38400, 8, 1, 0, 100, 100, 104, 104, 641, 0, nullptr},
      {1, 38400, 8, 1, 0, 100, 100, 104, 104, 0, 641, nullptr},
      {1, 38400, 8, 1, 0, 100, 100, 104, 104, 0, 0, dial41},
  };
  for (const Args& a : refused) {
    EXPECT_EQ(ComDlcOpen(a.port, a.baud, a.dataBits, a.stopBits, a.parity, a.maxRx, a.maxTx, a.rxRing, a.txRing,
                         a.rxTimeout, a.ackTimeout, owner, 1, a.dial),
              -1);
  }
  EXPECT_TRUE(lines.empty()) << "no port is touched for refused arguments";
  // Accepted values right at their limits: rings of 16384 + 4 and 1 + 4 bytes, both time-outs at
  // 640 ticks and 40 digits to dial. A null owner is accepted too.
  EXPECT_EQ(ComDlcOpen(4, 150, 7, 2, 2, 16384, 1, 16388, 5, 640, 640, nullptr, 1, dial41 + 1), 0);
  EXPECT_EQ(ports, std::vector<int32_t>{4});
  const LineSettings& s = lines[0]->settings;
  EXPECT_EQ(s.baud, 150);
  EXPECT_EQ(s.dataBits, 7);
  EXPECT_EQ(s.stopBits, 2);
  EXPECT_EQ(s.parity, kParityEven);
  EXPECT_TRUE(s.ctsFlowControl) << "CTS flow control only when dialling";
}

TEST_F(DriverTest, FourChannelsAtMostAndNumbersAreReused) {
  for (int32_t i = 0; i < kChannelCount; ++i) EXPECT_EQ(Open(), i);
  EXPECT_EQ(Open(), -1);
  // With all the others still open, 1 is the only number the next open can return.
  ComDlcClose(1);
  EXPECT_FALSE(lines[1]->open);
  EXPECT_EQ(Open(), 1);
}

TEST_F(DriverTest, CallsOnABadChannelAreRefused) {
  uint8_t byte = 1;
  // Valid numbers run from 0 to 3: -1 and 4 lie outside, while 0 is in range but not open.
  for (int32_t channel : {-1, 0, 4}) {
    EXPECT_EQ(ComDlcSend(channel, &byte, 1), -1);
    EXPECT_EQ(ComDlcReceive(channel, &byte), -1);
    EXPECT_EQ(ComDlcStatus(channel), -1);
    EXPECT_EQ(ComDlcFlush(channel, 3), -1);
    ComDlcClose(channel);
  }
  // TearDown calls ComDlcExit again, so a second exit has to be harmless.
  ComDlcExit();
  EXPECT_EQ(Open(), -1) << "not initialised";
}

// The limit of 8 counts data bytes before stuffing: the three bytes here already take 8 on the
// line, with DLE STX, the doubled 0x10 and DLE ETX, and eight data bytes are still accepted.
TEST_F(DriverTest, SendStuffsTheFrameAndChecksItsLength) {
  ASSERT_EQ(Open(0, 0, 8), 0);
  const Bytes data{0x41, 0x10, 0x42};
  EXPECT_EQ(ComDlcSend(0, data.data(), 3), 0);
  EXPECT_EQ(lines[0]->written, Framed(data));
  const Bytes nine(9, 0);
  EXPECT_EQ(ComDlcSend(0, nine.data(), 0), -1);
  EXPECT_EQ(ComDlcSend(0, nine.data(), 9), -1);
  EXPECT_EQ(ComDlcSend(0, nine.data(), 8), 0);
}

TEST_F(DriverTest, FrameThatDoesNotFitLeavesTheRingAsItWas) {
  // Ring of 36 bytes: one byte stays free, so 35 hold three frames of
  // 2 + 8 bytes and no fourth.
  ASSERT_EQ(ComDlcOpen(1, 38400, 8, 1, 0, 8, 8, 36, 36, 0, 100, owner, 1, nullptr), 0);
  const Bytes data(8, 0x5A);
  // The first frame goes straight to the port and leaves the ring, so four sends fill only three
  // places.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(ComDlcSend(0, data.data(), 8), 0) << i;  // first one in flight
  EXPECT_EQ(ComDlcSend(0, data.data(), 8), 1);
  // Three frames use 30 of the 35 bytes. Another of 2 + 8 is turned away with 1, but 2 + 3 fills
  // the remaining 5 exactly, which also shows that the refused send left nothing behind.
  EXPECT_EQ(ComDlcSend(0, data.data(), 3), 0) << "a smaller one still fits";
  lines[0]->written.clear();
  // Each ACK releases one queued frame: the three long ones, then the short one. The frame that
  // was in flight was cleared from written above.
  for (int i = 0; i < 4; ++i) {
    lines[0]->Push(kAckBytes);
    Ticks(1);
  }
  EXPECT_EQ(lines[0]->written.size(), 3 * Framed(data).size() + Framed(Bytes(3, 0x5A)).size());
}

TEST_F(DriverTest, WithoutAcknowledgementQueuedFramesGoOutOneATick) {
  ASSERT_EQ(Open(0), 0);
  for (uint8_t i = 1; i <= 3; ++i) ASSERT_EQ(ComDlcSend(0, &i, 1), 0);
  // Send writes at once when nothing is in flight; the other two frames wait in the ring for a
  // tick each.
  EXPECT_EQ(lines[0]->written, Framed({1}));
  EXPECT_EQ(ComDlcStatus(0), kEventTxPending | kEventSending);
  Ticks(1);
  EXPECT_EQ(lines[0]->written.size(), 2 * Framed({1}).size());
  Ticks(1);
  EXPECT_EQ(lines[0]->written.size(), 3 * Framed({1}).size());
  // The last frame was written in the previous tick; it takes one more for the sending state to
  // end.
  Ticks(1);
  EXPECT_EQ(ComDlcStatus(0), 0);
}

TEST_F(DriverTest, AWriteThePortTakesInPiecesCompletesOverTicks) {
  ASSERT_EQ(Open(0), 0);
  // The limit holds per write, not per tick. The 9-byte frame goes out as 3 bytes in the send and
  // 3 in each of two ticks, and the second tick also starts the next frame, giving 12.
  lines[0]->writeLimit = 3;
  const Bytes data{1, 2, 3, 4, 5};
  ASSERT_EQ(ComDlcSend(0, data.data(), 5), 0);
  ASSERT_EQ(ComDlcSend(0, data.data(), 5), 0);
  EXPECT_EQ(lines[0]->written.size(), 3u);
  Ticks(1);
  EXPECT_EQ(lines[0]->written.size(), 6u);
  EXPECT_EQ(ComDlcStatus(0) & kEventTxPending, kEventTxPending);
  Ticks(1);
  const Bytes first(lines[0]->written.begin(), lines[0]->written.begin() + 9);
  EXPECT_EQ(first, Framed(data));
  EXPECT_EQ(lines[0]->written.size(), 12u) << "the second frame starts once the first is handed over";
  // The pending bit speaks of frames still in the ring. The second frame has left it, although 6
  // of its bytes are not yet written.
  EXPECT_EQ(ComDlcStatus(0) & kEventTxPending, 0);
}

// A port that takes 8 bytes per write has the first frame half written when
// the instrument's ACK comes or the owner flushes the transmit side: the frame
// on the line must still come out whole, and nothing else may cut into it.
TEST_F(DriverTest, AFrameHalfWrittenIsFinishedBeforeTheNextStarts) {
  // The first frame is 34 bytes on the line, so at 8 a write it needs five writes and is far from
  // done when the ACK or flush comes.
  const Bytes first(30, 0x11), second{0x22, 0x10, 0x23}, third{0x33};
  struct Case {
    const char* name;
    bool flush;
    Bytes expected;
  };
  const Bytes framedFirst = Framed(first);
  Bytes afterAck = framedFirst, afterFlush = framedFirst;
  for (uint8_t b : Framed(second)) afterAck.push_back(b);
  // After a flush the second frame is missing from the line, but the third, sent later, still
  // follows the first.
  for (uint8_t b : Framed(third)) afterAck.push_back(b), afterFlush.push_back(b);
  for (const Case& c : {Case{"ack", false, afterAck}, Case{"flush", true, afterFlush}}) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Open(100), 0);
    lines.back()->writeLimit = 8;
    ASSERT_EQ(ComDlcSend(0, first.data(), static_cast<int32_t>(first.size())), 0);
    ASSERT_EQ(ComDlcSend(0, second.data(), static_cast<int32_t>(second.size())), 0);
    ASSERT_LT(lines.back()->written.size(), framedFirst.size());
    if (c.flush) {
      EXPECT_EQ(ComDlcFlush(0, kFlushTransmit), 0) << "the queued second frame goes, not the first";
    } else {
      lines.back()->Push(kAckBytes);
    }
    ASSERT_EQ(ComDlcSend(0, third.data(), 1), 0);
    for (int i = 0; i < 20; ++i) {
      // Every frame needs its own ACK here. The flush case gets none, yet its third frame must go
      // out within 20 ticks, well before the 100-tick time-out: the flush also ends the wait for
      // the first frame's ACK.
      if (!c.flush) lines.back()->Push(kAckBytes);
      Ticks(1);
    }
    EXPECT_EQ(lines.back()->written, c.expected);
    ComDlcClose(0);
  }
}

TEST_F(DriverTest, AcknowledgementReleasesTheNextFrame) {
  ASSERT_EQ(Open(100), 0);
  uint8_t a = 1, b = 2;
  ASSERT_EQ(ComDlcSend(0, &a, 1), 0);
  ASSERT_EQ(ComDlcSend(0, &b, 1), 0);
  // Well inside the 100-tick wait, so the second frame has to stay queued.
  Ticks(5);
  EXPECT_EQ(lines[0]->written, Framed({1}));
  // The ACK comes inside a received frame, which stays intact.
  lines[0]->Push({0x10, 0x02, 0x33, 0x10, 0x06, 0x34, 0x10, 0x03});
  // One tick both takes in the frame and, because of the ACK within it, writes the next one.
  Ticks(1);
  EXPECT_EQ(lines[0]->written.size(), 2 * Framed({1}).size());
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventFrameReceived});
  EXPECT_EQ(Receive(), (Bytes{0x33, 0x34}));
}

TEST_F(DriverTest, NoAcknowledgementTimesOutAfterNinetyNineTicksAndEmptiesTheRing) {
  ASSERT_EQ(Open(100), 0);
  uint8_t a = 1, b = 2;
  ASSERT_EQ(ComDlcSend(0, &a, 1), 0);
  ASSERT_EQ(ComDlcSend(0, &b, 1), 0);
  Ticks(99);  // the tick of the completed write and 98 more
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(ComDlcStatus(0), kEventTxPending | kEventSending);
  // The hundredth tick, equal to ackTicks, raises the time-out. It also clears the pending and
  // sending bits, as the queued frame is thrown away.
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventAckTimeout});
  EXPECT_EQ(ComDlcStatus(0), kEventAckTimeout);
  EXPECT_EQ(ComDlcStatus(0), 0) << "reported once";
  // Twice the time-out, long enough for a repeat or a late second frame to show up.
  Ticks(200);
  EXPECT_EQ(lines[0]->written, Framed({1})) << "the queued frame was dropped, never repeated";
}

TEST_F(DriverTest, AcknowledgementInTheTimeoutTickWins) {
  ASSERT_EQ(Open(3), 0);
  uint8_t a = 1;
  ASSERT_EQ(ComDlcSend(0, &a, 1), 0);
  Ticks(2);
  // With a time-out of 3 the next tick is the one that would report it. The ACK waits in the input
  // by then, so input must be handled before the time-out is judged.
  lines[0]->Push(kAckBytes);
  Ticks(1);
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(ComDlcStatus(0), 0);
}

TEST_F(DriverTest, LineErrorDropsTheFrameAndPendingInput) {
  ASSERT_EQ(Open(), 0);
  lines[0]->Push({0x10, 0x02, 0x01, 0x02});
  lines[0]->PushLineError();
  // These bytes hold a complete frame with 0x09 behind the error. It is discarded with the rest,
  // so the line error is the only event.
  lines[0]->Push({0x03, 0x10, 0x03, 0x10, 0x02, 0x09, 0x10, 0x03});
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventLineError});
  lines[0]->Push(Framed({0x07}));
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventFrameReceived});
  EXPECT_EQ(ComDlcStatus(0), kEventFrameReceived | kEventLineError) << "accumulated until fetched";
  EXPECT_EQ(Receive(), Bytes{0x07});
  EXPECT_EQ(ComDlcStatus(0), 0);
}

TEST_F(DriverTest, InputOverflowIsReportedAndDiscarded) {
  ASSERT_EQ(Open(), 0);
  lines[0]->PushOverflow();
  // A whole frame, but it arrives in the same tick as the overflow and is discarded with it.
  lines[0]->Push(Framed({0x01}));
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventInputOverflow});
  EXPECT_EQ(Receive(), Bytes{});
}

TEST_F(DriverTest, ReceiveTimeoutDropsAHalfFrameOnTheFourthQuietTick) {
  ASSERT_EQ(Open(0, 3), 0);
  lines[0]->Push({0x10, 0x02, 0x01});
  // One tick reads the bytes and three are quiet, which the time-out of 3 still allows; the fourth
  // quiet one drops the frame.
  Ticks(4);
  EXPECT_TRUE(Events().empty());
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventRxTimeout});
  lines[0]->Push({0x02, 0x10, 0x03});
  Ticks(1);
  EXPECT_EQ(Receive(), Bytes{}) << "the rest of the dropped frame is ignored";
}

TEST_F(DriverTest, FlushEmptiesTheChosenSides) {
  ASSERT_EQ(Open(100), 0);
  // Only the two side bits are valid: 0 selects nothing and 4 is neither of them.
  EXPECT_EQ(ComDlcFlush(0, 0), -1);
  EXPECT_EQ(ComDlcFlush(0, 4), -1);
  uint8_t a = 1;
  ComDlcSend(0, &a, 1);
  ComDlcSend(0, &a, 1);
  lines[0]->Push(Framed({0x05}));
  // 0x55 after a DLE is a protocol error, giving the status a second receive bit that the transmit
  // flush must leave alone.
  lines[0]->Push({0x10, 0x55});
  Ticks(1);
  EXPECT_EQ(ComDlcFlush(0, kFlushTransmit), 0);
  EXPECT_EQ(ComDlcStatus(0), kEventFrameReceived | kEventProtocolError);
  lines[0]->Push(Framed({0x05}));
  Ticks(1);
  // Two frames lie in the ring by now, as the first was never fetched. The flush must remove both,
  // and the status bit raised by the second.
  EXPECT_EQ(ComDlcFlush(0, kFlushReceive), 0);
  EXPECT_EQ(ComDlcStatus(0), 0);
  EXPECT_EQ(Receive(), Bytes{});
}

TEST_F(DriverTest, ModemIsResetDialledAndWatched) {
  ASSERT_EQ(Open(0, 0, 64, "0301234"), 0);
  EXPECT_EQ(lines[0]->written, (Bytes{'A', 'T', 'Z', '\r'}));
  EXPECT_EQ(ComDlcStatus(0), kEventDialling);
  uint8_t a = 1;
  // Until the modem has connected, Send answers 2 and Flush 1, which differ from the -1 for bad
  // arguments.
  EXPECT_EQ(ComDlcSend(0, &a, 1), 2);
  EXPECT_EQ(ComDlcFlush(0, 3), 1);
  // The modem echoes the command before it answers, so the driver has to find OK behind its own
  // ATZ.
  const std::string reset = "ATZ\r\r\nOK\r\n";
  lines[0]->Push(Bytes(reset.begin(), reset.end()));
  lines[0]->written.clear();
  Ticks(2);  // the answer is examined on the first quiet tick
  const std::string dial = "ATD0301234\r";
  EXPECT_EQ(lines[0]->written, Bytes(dial.begin(), dial.end()));
  const std::string connect = dial + "\r\nCONNECT 9600\r\n";
  lines[0]->Push(Bytes(connect.begin(), connect.end()));
  Ticks(2);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventConnect});
  EXPECT_EQ(ComDlcSend(0, &a, 1), 0);
  // Losing the carrier ends the connection: Send goes back to answering 2, and further ticks post
  // nothing more.
  lines[0]->carrier = false;
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventCarrierLost});
  EXPECT_EQ(ComDlcStatus(0) & kEventCarrierLost, kEventCarrierLost);
  EXPECT_EQ(ComDlcSend(0, &a, 1), 2);
  Ticks(3);
  EXPECT_TRUE(Events().empty()) << "carrier lost is final and posted once";
}

TEST_F(DriverTest, ModemHoldingOutputIsAModemError) {
  ASSERT_EQ(Open(0, 0, 64, "1"), 0);
  lines[0]->ctsHold = true;
  // Four bytes, as many as the ATZ command with its carriage return, stay unsent while CTS is
  // held.
  lines[0]->pendingOutput = 4;
  Ticks(1);
  EXPECT_EQ(Events(), std::vector<ComDlcEvents>{kEventModemError});
  EXPECT_EQ(ComDlcStatus(0), kEventModemError);
  // Reading the status cleared nothing that matters here: the channel still refuses the flush.
  EXPECT_EQ(ComDlcFlush(0, 3), 1) << "final until closed";
}

TEST_F(DriverTest, ModemAnswersOtherThanItsEchoEndTheDialling) {
  // Each answer arrives in one tick and is examined in the quiet tick after;
  // the status word tells after each answer whether the dialling goes on.
  struct Dialogue {
    const char* name;
    std::vector<std::string> answers;
    std::vector<int32_t> statuses;
    std::vector<ComDlcEvents> events;
  };
  const Dialogue cases[] = {
      {"nonsense to the reset", {"NO\r"}, {kEventModemError}, {kEventModemError}},
      {"the reset's echo alone keeps waiting", {"ATZ\r", "\r\nOK\r\n"}, {kEventDialling, kEventDialling}, {}},
      {"the dial's echo alone keeps waiting",
       {"ATZ\r\r\nOK\r\n", "ATD1\r", "\r\nNO CARRIER\r\n"},
       {kEventDialling, kEventDialling, kEventModemError},
       {kEventModemError}},
  };
  for (const Dialogue& d : cases) {
    ASSERT_EQ(Open(0, 0, 64, "1"), 0) << d.name;
    std::vector<int32_t> statuses;
    for (const std::string& answer : d.answers) {
      lines.back()->Push(Bytes(answer.begin(), answer.end()));
      // The first tick reads the answer; the second is quiet and examines it.
      Ticks(2);
      statuses.push_back(ComDlcStatus(0));
    }
    EXPECT_EQ(statuses, d.statuses) << d.name;
    EXPECT_EQ(Events(), d.events) << d.name;
    // A modem error lasts until the channel is closed, and the next dialogue expects to open
    // channel 0 again.
    ComDlcClose(0);
  }
}

}  // namespace
}  // namespace vkt_link
