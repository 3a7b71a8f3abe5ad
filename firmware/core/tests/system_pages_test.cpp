/*
 * Runs screens of the firmware against a simulated host and checks what they show, which service
 * codes they ask for and which DSP commands they send. Key clicks and screen checks are queued
 * with host times first, because the page function called next returns only when the page is left.
 * The queued callbacks mostly store what they see in local flags, which are tested after the
 * return. A check must therefore fall between the key that opens a state and the key that ends it.
 */
#include <string>
#include <vector>

#include "firmware/core/acoustic_pair_detection.h"
#include "firmware/core/card_config.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/status_options_page.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/dsp_command_log.h"

namespace firmware::testing {
namespace {

using SystemPagesTest = FirmwareScreenTest;

TEST_F(SystemPagesTest, BridgeCardStatusPageShowsTheBuildDateWhenNoAdjustmentIsKnown) {
  // STATUS & OPTIONS is the last MAIN MENU item: one up from the top.
  Keys(6000, {kKeyUp, kKeyEnter});
  bool date = false, versions = false, option = false;
  host.At(6800, [&] {
    date = ShowsText(kTextLastAdjustment, 175, 26, Align::kRight) && ShowsString("Jan  9 2014", 190, 26);
    versions = ShowsString("5.58IE2", 190, 38) && ShowsString("DIRUZU/5dBm", 190, 50);
    option = ShowsText(kTextWithBridgeOption, 190, 62) && Shows([] { DrawSoftKeyLabel(1, kTextSlave); });
  });
  Keys(7000, {kKeyEsc});
  PowerOnUntil(8000);
  EXPECT_TRUE(date);
  EXPECT_TRUE(versions);
  EXPECT_TRUE(option);
}

TEST_F(SystemPagesTest, DmmCardStatusPageShowsItsCalibrationDateWhenLaterThanTheXdslAdjustment) {
  CardConfig = kCardDmm;
  // 5184000 seconds are 60 days of 86400. Counted from 1 January 2000, the 31 days of January and
  // the 29 of February lead to 1 March, shown with the day first.
  DmmCardCalibrationDate = 5184000;  // 01-03-2000
  Keys(200, {kKeyEsc});
  bool date = false, option = false;
  // The check at 100 comes before the Esc at 200, while the page is still up.
  host.At(100, [&] {
    date = ShowsString("01-03-2000", 190, 26);
    option = ShowsText(kTextWithDmmOption, 190, 62);
  });
  StatusOptionsPage();
  EXPECT_TRUE(date) << "the DMM card's date, not the build date";
  EXPECT_TRUE(option);
}

// Filled by the checker below and emptied for each case, so a test can see which code names were
// asked for and how often.
std::vector<std::string> AskedCodes;
bool YearlyCodeIs123456(const char* name, const char* digits) {
  AskedCodes.push_back(name);
  return std::string(name) == "YEARLY_CALIBRATION" && std::string(digits) == "123456";
}

TEST_F(SystemPagesTest, AWrongYearlyCodeShowsInvalidCodeForOneSecond) {
  struct Case {
    ServiceCodeChecker checker;
    const char* typed;
    bool invalid;
  };
  const Case cases[] = {
      {nullptr, "123456", true},  // without its line in the code file no code opens the menu
      {YearlyCodeIs123456, "654321", true},
      {YearlyCodeIs123456, "123456", false},
  };
  for (const Case& c : cases) {
    SetServiceCodeChecker(c.checker);
    AskedCodes.clear();
    // The host clock runs on from case to case, so all times of a case count from here.
    const std::uint64_t start = host.NowMs();
    // The sixth digit ends the entry.
    std::uint64_t at = start;
    // Each click comes 100 ms after the one before, so after six digits `at` is start + 600. The
    // message is then looked for at start + 1100, and the power key of the accepted case follows
    // at start + 2100.
    for (const char* d = c.typed; *d; ++d) host.ClickKey(at += 100, PanelKeyOf(static_cast<std::uint8_t>(*d)));
    bool shown = false;
    host.At(at + 500, [&] { shown = ShowsText(kTextInvalidCode, 160, 150, Align::kCentred); });
    // An accepted code opens the YEARLY CALIBRATION menu; the power key closes it.
    if (!c.invalid) host.ClickKey(at + 1500, PanelKeyOf(kKeyPower));
    YearlyCalibrationPrompt();
    EXPECT_EQ(shown, c.invalid) << c.typed;
    if (c.invalid) {
      // The prompt may not return earlier than one second after the sixth digit; a later return
      // also passes.
      EXPECT_GE(host.NowMs(), at + 1000) << c.typed;
    }
    if (c.checker) {
      // A single entry means that the checker was asked once for the whole code, not once per
      // digit.
      EXPECT_EQ(AskedCodes, std::vector<std::string>{"YEARLY_CALIBRATION"});
    }
  }
  SetServiceCodeChecker(nullptr);
}

TEST_F(SystemPagesTest, PairDetectionVolumeStaysWithinOneToNineAndTheFirstEscOnlyEndsItsEditing) {
  headless::DspCommandLog log;
  Keys(100, {kKeyF4, kKeyDown, kKeyDown});
  Keys(500, {kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp}, 100);
  Keys(1600, {kKeyEsc});
  bool nine = false, stillOnPage = false, barGone = false;
  // Lies between the two Esc keys at 1600 and 2000: the bar must be gone while the page is still
  // open.
  host.At(1800, [&] {
    nine = ShowsString("9", 163, 114);
    stillOnPage = ShowsText(kTextAcousticPairDetection, 160, 25, Align::kCentred);
    barGone = Lit(1, 160, 112, 172, 124) == 0;
  });
  // Shows that this area really holds the bar during editing; without it the later test for an
  // empty area could pass for a bar that was never drawn.
  host.At(1050, [&] { EXPECT_GT(Lit(1, 160, 112, 172, 124), 0) << "bar while the volume is edited"; });
  Keys(2000, {kKeyEsc});
  AcousticPairDetection();
  // The variable counts from 0, so 8 is the volume shown as "9". It also matches the last gain,
  // 0x100 + 8 = 0x108.
  EXPECT_EQ(AcousticVolume, 8);
  EXPECT_TRUE(nine);
  EXPECT_TRUE(stillOnPage);
  EXPECT_TRUE(barGone);
  std::vector<std::int32_t> gains;
  for (const auto& entry : log.entries())
    if (entry.command == kDspToneIndication) gains.push_back(entry.parameters[6]);  // parameter 7, the gain
  // Ten Up keys give only eight steps, so presses at either end of the range must not send another
  // tone command.
  ASSERT_EQ(gains.size(), 9u) << "one at the start and one per step from 1 to 9";
  EXPECT_EQ(gains.front(), 0x100);
  EXPECT_EQ(gains.back(), 0x108);
  EXPECT_EQ(log.entries().back().command, kDspStopCommand);
  EXPECT_EQ(PowerRelayImage & 3, 0) << "transmitter and receiver off after the second Esc";
}

}  // namespace
}  // namespace firmware::testing
