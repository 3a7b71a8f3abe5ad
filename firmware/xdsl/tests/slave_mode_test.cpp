/*
 * Plays the master against slave mode: a simulated far end sends command blocks at set times, and
 * the tests check the status line, the line set-up, the relays and the replies. RunSlaveMode
 * blocks until Esc, so blocks, probes and the Esc key are queued before it is called. State blocks
 * change what the slave does without an answer, measuring and identity blocks are answered under
 * their own sequence number, and blocks that do not fit are dropped in silence. The timing test
 * skips the link and fills LinkCommandBlock itself.
 */
#include <array>
#include <cstdint>
#include <vector>

#include "firmware/core/dsp_port.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/far_end_peer.h"
#include "firmware/xdsl/master_slave_link.h"
#include "firmware/xdsl/slave_mode.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

using Block = std::array<std::int32_t, 51>;

// Words not set here are 0. The slave's impedance is 4 unless a test changes it, which is how the
// listening block's 2 can be told from the state after a reset.
Block MakeBlock(std::int32_t id) {
  Block b{};
  b[link_word::kId] = id;
  b[link_word::kSlaveImp] = 4;
  return b;
}

// A block of paired measurement cycles whose command answers at once.
Block MeasureBlock(std::int32_t num, std::int32_t num1) {
  // The slave measures kNum cycles of kNum1 levels, so the two together decide how much room the
  // results need.
  Block b = MakeBlock(kLinkMeasure);
  b[link_word::kNum] = num;
  b[link_word::kNum1] = num1;
  b[link_word::kStep] = 40;
  b[link_word::kFreq] = 100;
  b[link_word::kResolution] = 1;
  b[link_word::kAvg] = 10;
  b[link_word::kSlaveCmd] = kDspTransmissionHigh;
  return b;
}

class SlaveModeTest : public FirmwareScreenTest {
 protected:
  // The last far-end level command and the line set-up sent before it.
  struct Armed {
    // -1 stays when no such pair of commands was logged, and so fails the comparisons with real
    // settings.
    std::int32_t tone = -1, circuit = -1, impedance = -1;
  };
  static Armed LastArmed(const headless::DspCommandLog& log) {
    Armed armed;
    const auto& e = log.entries();
    for (std::size_t i = 1; i < e.size(); ++i) {
      // Only a level command directly after a line set-up counts, since that set-up is the one it
      // works with. Later pairs overwrite earlier ones, so the last one remains.
      if (e[i].command != kDspFarEndLevel || e[i - 1].command != kDspLineSetup) continue;
      armed = {e[i].parameters[0], e[i - 1].parameters[3], e[i - 1].parameters[4]};
    }
    return armed;
  }
  // A right text of 0 leaves that half of the line unchecked; the tone-off case proves its state
  // from the logged tone instead.
  bool StatusShows(TextId left, TextId right) {
    return ShowsText(left, 80, 200, Align::kCentred) && (right == 0 || ShowsText(right, 239, 200, Align::kCentred));
  }

  headless::FarEndPeer peer;
};

TEST_F(SlaveModeTest, SlaveItemOfTheMainMenuWaitsWithToneAndEscHandsTheLineBack) {
  // SLAVE is four down from SINGLE TESTS past TDR TESTS and the card's test menu.
  Keys(6000, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter});
  bool title = false, status = false, remoteOn = false, supplies = false;
  host.At(7200, [&] {
    title = ShowsText(kTextSlaveMode, 160, 30, Align::kCentred);
    status = StatusShows(kTextWaiting, kTextTone);
    remoteOn = (LedPortImage & 0x08) != 0;
    supplies = (PowerRelayImage & 0x03) == 0x03;
  });
  Keys(7500, {kKeyEsc});
  // Starting with all bits set makes the checks for cleared bits fail if the probe does not run.
  std::uint8_t relays = 0xFF, leds = 0xFF;
  bool menu = false;
  host.At(8200, [&] {
    relays = PowerRelayImage;
    leds = LedPortImage;
    menu = ShowsText(kTextMainMenu, 120, 16) && !ShowsText(kTextSlaveMode, 160, 30, Align::kCentred);
  });
  PowerOnUntil(9000);
  EXPECT_TRUE(title);
  EXPECT_TRUE(status);
  EXPECT_TRUE(remoteOn);
  EXPECT_TRUE(supplies) << "transmitter and receiver while waiting for the master";
  EXPECT_EQ(relays & 0x07, 0) << "every supply off after Esc";
  EXPECT_EQ(leds & 0x08, 0) << "REMOTE LED off on a normal unit";
  EXPECT_TRUE(menu);
}

TEST_F(SlaveModeTest, ResetBlockStartsTheSlaveScreenAgain) {
  struct Case {
    const char* name;
    Block first;
    TextId leftBefore, rightBefore;
  };
  Block listen = MakeBlock(kLinkListen);
  listen[link_word::kSlaveImp] = 2;
  Block toneOff = MakeBlock(kLinkTone);
  toneOff[link_word::kNum] = 0;
  const Case cases[] = {
      {"listening", listen, kTextMeasuring, kTextTone},
      {"telephone", MakeBlock(kLinkTelephone), kTextWaiting, kTextTelephone},
      {"tone off", toneOff, kTextWaiting, 0},
  };
  for (const Case& c : cases) {
    // A log for each case, so that LastArmed cannot pick up a pair from the case before.
    headless::DspCommandLog log;
    const std::uint64_t t = host.NowMs();
    bool before = false, after = false;
    Armed armedBefore, armedAfter;
    host.At(t + 500, [&] { peer.SendBlock(1, c.first); });
    host.At(t + 3000, [&] {
      // The state is read before the reset is sent in the same probe; afterwards it could already
      // be gone.
      before = StatusShows(c.leftBefore, c.rightBefore);
      armedBefore = LastArmed(log);
      peer.SendBlock(2, MakeBlock(kLinkReset));
    });
    host.At(t + 5000, [&] {
      after = StatusShows(kTextWaiting, kTextTone) && ShowsText(kTextSlaveMode, 160, 30, Align::kCentred);
      armedAfter = LastArmed(log);
    });
    host.ClickKey(t + 5500, PanelKeyOf(kKeyEsc));
    RunSlaveMode();
    EXPECT_TRUE(before) << c.name;
    EXPECT_TRUE(after) << c.name;
    // Tone 1, impedance 4 and circuit 8 are the waiting state, and must come back whichever block
    // was sent first.
    EXPECT_EQ(armedAfter.tone, 1) << c.name;
    EXPECT_EQ(armedAfter.impedance, 4) << c.name;
    EXPECT_EQ(armedAfter.circuit, 8) << c.name;
    EXPECT_TRUE(peer.replies().empty()) << c.name << ": state blocks are not answered";
    if (c.first[link_word::kId] == kLinkListen) {
      EXPECT_EQ(armedBefore.circuit, 0);
      EXPECT_EQ(armedBefore.impedance, 2);
    }
    if (c.first[link_word::kId] == kLinkTone) {
      EXPECT_EQ(armedBefore.tone, 0);
    }
  }
}

TEST_F(SlaveModeTest, BlocksThatDoNotFitGetNoReply) {
  struct Case {
    const char* name;
    Block block;
    std::int32_t firstLevel, length;
    bool answered;
  };
  Block fromList = MeasureBlock(26, 1);
  // With a step of -1 the frequencies come from a list instead of a fixed step, and 26 cycles ask
  // for more than it holds.
  fromList[link_word::kStep] = -1;
  // The first case fits and shows that the others fail by their one change. The result area is
  // exceeded by 53 * 10 = 530 levels, and by 27 * 20 = 540 memory words, which a negative kNum1
  // asks for.
  const Case cases[] = {
      {"fits", MeasureBlock(5, 10), 1, 52, true},
      {"first level 0", MeasureBlock(5, 10), 0, 52, false},
      {"length above 52", MeasureBlock(5, 10), 1, 53, false},
      {"beyond the frequency list", fromList, 1, 52, false},
      {"more than the ten levels", MeasureBlock(2, 11), 1, 52, false},
      {"beyond the result area", MeasureBlock(53, 10), 1, 52, false},
      {"memory words beyond the result area", MeasureBlock(27, -20), 1, 52, false},
  };
  for (const Case& c : cases) {
    // A new peer for each case, so its replies are counted from 0.
    headless::FarEndPeer fresh;
    const std::uint64_t t = host.NowMs();
    host.At(t + 500, [&] { fresh.SendBlock(7, c.block, c.firstLevel, c.length); });
    host.ClickKey(t + 4000, PanelKeyOf(kKeyEsc));
    RunSlaveMode();
    EXPECT_EQ(fresh.replies().size(), c.answered ? 1u : 0u) << c.name;
  }
}

TEST_F(SlaveModeTest, ReplyEchoesTheBlockAndCarriesTheResults) {
  const std::uint64_t t = host.NowMs();
  host.At(t + 500, [&] { peer.SendBlock(77, MeasureBlock(2, 3)); });
  // Sent well after the first block, when the measurement has been answered, so the replies arrive
  // in the order of sending.
  host.At(t + 4000, [&] { peer.SendBlock(78, MakeBlock(kLinkIdentity)); });
  host.ClickKey(t + 8000, PanelKeyOf(kKeyEsc));
  RunSlaveMode();
  ASSERT_EQ(peer.replies().size(), 2u);
  const std::vector<std::int32_t>& measured = peer.replies()[0];
  // The header takes 12 words, as the identity reply without results shows, and 2 cycles of 3
  // levels add 6, which makes 18.
  ASSERT_EQ(measured.size(), 6u + 12u) << "two cycles of three levels and the header";
  EXPECT_EQ(measured[link_reply::kSequence], 77);
  EXPECT_EQ(measured[link_reply::kId], kLinkMeasure);
  EXPECT_EQ(measured[link_reply::kResultCount], 6);
  // The simulated levels fall by 1 dB each after the first.
  EXPECT_EQ(measured[12 + 1] - measured[12 + 2], 100);
  const std::vector<std::int32_t>& identity = peer.replies()[1];
  ASSERT_EQ(identity.size(), 12u);
  EXPECT_EQ(identity[link_reply::kSequence], 78);
  EXPECT_EQ(identity[link_reply::kId], kLinkIdentity);
  EXPECT_EQ(identity[link_reply::kResultCount], 0);
}

TEST_F(SlaveModeTest, TimedCycleOfAverageALastsSixAPlusSixteenTicks) {
  for (const std::int32_t average : {1, 5, 20}) {
    Block b = MakeBlock(kLinkTimedTransmit);
    b[link_word::kNum] = 3;
    b[link_word::kAvg] = average;
    b[link_word::kSlaveCmd] = kDspGeneratorHigh;
    // The block is put where the link would leave it, because the transmission is called directly
    // and nothing is received.
    std::copy(b.begin(), b.end(), LinkCommandBlock.word);
    const std::uint32_t start = GetTicks();
    EXPECT_EQ(RunSlaveTimedTransmit(), 1) << "a timed transmission has nothing to send back";
    const std::uint32_t ticks = GetTicks() - start;
    // The warm-up cycle runs with average 1.
    EXPECT_NEAR(ticks, (6 + 16) + 3 * (6 * average + 16), 1) << average;
  }
}

TEST_F(SlaveModeTest, EscInASlaveMeasurementSendsNothingAndEndsSlaveMode) {
  Block b = MeasureBlock(3, 2);
  b[link_word::kSlaveCmd] = kDspStartGenerator;  // never reports a result
  const std::uint64_t t = host.NowMs();
  host.At(t + 500, [&] { peer.SendBlock(5, b); });
  host.ClickKey(t + 3000, PanelKeyOf(kKeyEsc));
  RunSlaveMode();
  // Had Esc ended just the measurement, slave mode would go on waiting for a second one, and none
  // is queued.
  EXPECT_LT(host.NowMs(), t + 3500) << "the one Esc ended slave mode";
  EXPECT_TRUE(peer.replies().empty());
  EXPECT_EQ(LinkResultCount, 0);
  EXPECT_EQ(PowerRelayImage & 0x07, 0);
}

}  // namespace
}  // namespace firmware::testing
