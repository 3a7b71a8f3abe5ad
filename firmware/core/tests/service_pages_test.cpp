/*
 * Drives the service pages one at a time with scripted keys and checks what they draw, send to the
 * DSP and leave behind. Keys and host.At callbacks are queued first, because a page call returns
 * only when the page ends; callbacks sample the state while it runs. The text and command logs
 * keep what has passed, so they are read afterwards. Most tests also check the globals a page must
 * restore or keep, such as the relay image, the language and the gain mode.
 */
#include <algorithm>
#include <vector>

#include "firmware/bridge/bridge_entries.h"
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"

namespace firmware::testing {
namespace {

class ServicePagesTest : public FirmwareScreenTest {
 protected:
  // Searches the log, so it tells that the text was drawn at this place at some time, not that it
  // is still on the screen.
  bool Drawn(const char* bytes, std::int32_t x, std::uint8_t y) const {
    for (const auto& e : texts.Find(bytes))
      if (e.x == x && e.y == y) return true;
    return false;
  }
  headless::TextLog texts;
  headless::DspCommandLog commands;
};

TEST_F(ServicePagesTest, KeyTestEndsOnThreeEscOrF1InARow) {
  struct Case {
    std::vector<std::uint8_t> keys;
    bool ends;
  };
  // Both keys count towards one run, so F1, F1, ESC ends the test. In the second case the 5 breaks
  // a run of two, and the single ESC after it is not enough.
  const Case cases[] = {
      {{kKeyF1, kKeyF1, kKeyEsc}, true},
      {{kKeyEsc, kKeyEsc, '5', kKeyEsc}, false},
  };
  for (const Case& c : cases) {
    std::uint64_t at = host.NowMs();
    for (const std::uint8_t key : c.keys) Keys(at += 150, {key});
    const std::uint64_t later = at + 1000;
    // A second set of ESC keys, one second later, ends the page if the case did not. Returning
    // before that time means the case itself ended it.
    Keys(later, {kKeyEsc, kKeyEsc, kKeyEsc});
    KeyboardLedTest();
    EXPECT_EQ(host.NowMs() < later, c.ends) << c.keys.size();
    // Keys the test left unread go before the next case.
    if (host.NowMs() < later + 500) host.RunFor(static_cast<std::uint32_t>(later + 500 - host.NowMs()));
    ClearKeyRing();
  }
  EXPECT_TRUE(Drawn("5", 80, 50));
  EXPECT_TRUE(Drawn("ESC", 80, 50));
}

TEST_F(ServicePagesTest, KeyTestNamesKeysAndTogglesTheLeds) {
  Keys(100, {kKeyF1, kKeyF2, kKeyStartStop, kKeyDown, kKeyF1, kKeyEsc, kKeyEsc, kKeyEsc});
  bool measOn = false, remoteOn = false;
  // The sample has to fall after F2 and before the second F1, the fifth key, which switches the
  // first LED off again.
  host.At(400, [&] {
    measOn = Lcd.leds[0];
    remoteOn = Lcd.leds[1];
  });
  KeyboardLedTest();
  EXPECT_TRUE(measOn);
  EXPECT_TRUE(remoteOn);
  EXPECT_FALSE(Lcd.leds[0]) << "the second F1 switches MEAS off";
  EXPECT_TRUE(Drawn("F2", 80, 50));
  EXPECT_TRUE(Drawn("START", 80, 50));
  EXPECT_TRUE(Drawn("DOWN", 80, 50));
}

TEST_F(ServicePagesTest, RelaySwitchTwoIsOnWhileItsBitIsClearAndEscRestoresTheImage) {
  // The low four bits start clear and the high four set. The expected 0xF8 therefore shows the
  // high bits kept and bit 3 set by the page, which leaves switch two off.
  PowerRelayImage = 0xF0;
  Keys(100, {'2'});
  bool on = false;
  std::uint8_t image = 0;
  host.At(300, [&] {
    on = ShowsText(kTextOn, 110, 112);
    image = PowerRelayImage;
  });
  Keys(400, {'1', '3', kKeyEsc});
  PowerSpeakerRelayTest();
  EXPECT_TRUE(on);
  EXPECT_EQ(image & 0x08, 0);
  EXPECT_EQ(PowerRelayImage, 0xF8) << "bits 0-2 cleared, bit 3 set, the rest kept";
}

TEST_F(ServicePagesTest, ReceiverBelowTenKilohertzTakes600Ohm) {
  CheckSingleTestSettings();
  // Any start value but 4 would do; the page has to change it when the low frequency is entered.
  ImpedanceIndex = 2;
  Keys(100, {kKeyF5, '0', kKeyMinus, '5', kKeyEnter});
  Keys(1500, {kKeyEsc});
  ReceivingTest();
  EXPECT_EQ(ImpedanceIndex, 4);
  const auto& log = commands.entries();
  // Searches from the end, because earlier line set-ups may still carry the old impedance; the
  // last one counts.
  const auto setup = std::find_if(log.rbegin(), log.rend(), [](const auto& e) { return e.command == kDspLineSetup; });
  ASSERT_NE(setup, log.rend());
  EXPECT_EQ(setup->parameters[4], 4) << "the line set-up asks for 600 ohm";
}

TEST_F(ServicePagesTest, ManualGainStageTwoCyclesBackToNineDecibels) {
  CheckSingleTestSettings();
  Keys(100, {kKeyF1, kKeyF3, kKeyF3, kKeyF3, kKeyEsc});
  ReceivingTest();
  std::vector<std::int32_t> gains;
  // Repeated set-ups with an unchanged gain are dropped, so the list has the starting 0 and then
  // one value for each of the four keys before ESC: F1 gives 0xFF00, and the three F3 presses give
  // 0xFF03, 0xFF05 and 0xFF01.
  for (const auto& e : commands.entries())
    if (e.command == kDspLineSetup && (gains.empty() || gains.back() != e.parameters[6])) gains.push_back(e.parameters[6]);
  EXPECT_EQ(gains, (std::vector<std::int32_t>{0, 0xFF00, 0xFF03, 0xFF05, 0xFF01}));
  EXPECT_TRUE(ReceivingManualGain) << "the mode stays for the next visit";
  // The gain in the command block goes back to 0 on leaving, even though the manual mode itself is
  // kept.
  EXPECT_EQ(DspCommandBlock.gain, 0);
}

TEST_F(ServicePagesTest, ReceiverShowsTheLevelInTheLargeFontWhileMeasuring) {
  CheckSingleTestSettings();
  Keys(100, {kKeyStartStop});
  Keys(1500, {kKeyStartStop, kKeyEsc});
  ReceivingTest();
  bool large = false;
  for (const auto& e : texts.entries()) large |= e.font == kFontLarge && e.x == 108 && e.y == 95;
  EXPECT_TRUE(large);
  EXPECT_EQ(PowerRelayImage & 0x02, 0) << "the receiver is switched off again";
}

TEST_F(ServicePagesTest, DisplayTestDrawsTheCheckerboardWithoutStatusLine) {
  Keys(100, {kKeyEsc});
  bool board = false, noStatus = false;
  host.At(50, [&] {
    // The points fit squares of 40 by 30 pixels, lit where column plus row is even: (319, 239) is
    // column 7, row 7 and lit, (279, 239) is column 6, row 7 and dark.
    board = LcdPixel(0, 0, 0) && !LcdPixel(0, 40, 0) && LcdPixel(0, 40, 30) && !LcdPixel(0, 0, 30) &&
            LcdPixel(0, 319, 239) && !LcdPixel(0, 279, 239);
    noStatus = Lit(1, 0, 222, 319, 239) == 0;
  });
  DisplayTest();
  EXPECT_TRUE(board);
  EXPECT_TRUE(noStatus);
  EXPECT_GT(Lit(1, 0, 223, 319, 239), 0) << "the status line frame is back";
}

TEST_F(ServicePagesTest, CodepageTestStepsFontsAndGlyphSetsAndRestoresTheLanguage) {
  // Differs from the 1 that the second glyph set uses, so the check at the end can tell a restored
  // language from one left behind.
  FirmwareLanguage = 2;
  // SMALL -> NORMAL -> LARGE, the second glyph set, back to NORMAL.
  Keys(100, {kKeyUp, kKeyUp, kKeyF1, kKeyDown, kKeyEsc});
  bool secondSet = false;
  host.At(500, [&] { secondSet = FirmwareLanguage == 1; });
  CodepageTest();
  EXPECT_TRUE(secondSet);
  EXPECT_TRUE(Drawn("SMALL", 0, 0) && Drawn("NORMAL", 0, 0) && Drawn("LARGE", 0, 0));
  // LANG is drawn in SMALL and in the first NORMAL. F1 changes the set while LARGE is shown, so
  // SPRACHE appears only once, on the way back to NORMAL.
  EXPECT_EQ(texts.Find("LANG").size(), 2u) << "no soft key in the LARGE font";
  EXPECT_EQ(texts.Find("SPRACHE").size(), 1u) << "the second glyph set shows the German texts";
  EXPECT_EQ(FirmwareLanguage, 2);
  EXPECT_EQ(CurrentFontNumber, kFontNormal);
}

TEST_F(ServicePagesTest, SoftwareInfoShowsVersionsAndTheTdrBoard) {
  for (const bool tdr : {false, true}) {
    TdrBoardPresent = tdr;
    // Without this the second pass could match texts drawn in the first.
    texts.clear();
    SoftwareInfoPage();
    EXPECT_TRUE(Drawn("5.58IE2", 90, 9));
    EXPECT_TRUE(Drawn("Jan  9 2014  10:18:52", 150, 9));
    EXPECT_TRUE(Drawn("Z", 90, 36));
    EXPECT_TRUE(Drawn("2006270700", 150, 36));
    EXPECT_TRUE(Drawn(tdr ? "TDR HW OK" : "TDR HW BAD", 255, 72));
    EXPECT_EQ(CurrentFontNumber, kFontNormal);
  }
}

// SOFTWARE INFO's "Level cal:" and STATUS & OPTIONS' LAST ADJUSTMENT read one
// adjustment date.
TEST_F(ServicePagesTest, AnUnadjustedBridgeUnitShowsTheBuildDateOnBothPages) {
  // STATUS & OPTIONS is the last MAIN MENU item: one up from the top.
  Keys(6000, {kKeyUp, kKeyEnter});
  Keys(7000, {kKeyEsc});
  PowerOnUntil(8000);
  ASSERT_EQ(CardConfig, kCardBridge);
  EXPECT_TRUE(Drawn("Jan  9 2014", 190, 26)) << "LAST ADJUSTMENT";
  // Leaves only what SOFTWARE INFO draws for the checks below, including the one that a date must
  // not appear.
  texts.clear();
  SoftwareInfoPage();
  EXPECT_TRUE(Drawn("Level cal:", 10, 117));
  EXPECT_TRUE(Drawn("Jan  9 2014", 150, 117)) << "Level cal: the same date";
  EXPECT_TRUE(texts.Find("01-01-2000").empty());
}

}  // namespace
}  // namespace firmware::testing
