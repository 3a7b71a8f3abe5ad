/*
 * Exercises the DMM card's tests, pages and start-up with the card set as fitted. Scripted keys
 * run against the simulated clock while a test measures, so the time of a key decides which
 * reading it cuts short or whether there is a value to save. Results are checked in the drawing
 * log, in the shared BridgeValues and in the body written to flash. The cable page works on
 * DmmCableValues, which the defaults fill from the loop resistance, so it must be reset between
 * cases.
 */
#include "firmware/bridge/dmm_tests.h"

#include <cmath>
#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/test_mode.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEnter = kKeyEnter, kEsc = kKeyEsc, kStart = kKeyStartStop, kF1 = kKeyF1, kF3 = kKeyF3,
                       kF4 = kKeyF4, kF5 = kKeyF5;
const std::string kO = kOhm;

// The DMM card fitted and started as a power-on with it starts it.
class DmmTest : public BridgeTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so that nothing it does can undo the card settings made here.
    BridgeTest::SetUp();
    CardConfig = kCardDmm;
    DmmCardFitted = 1;
    SetDmmDefaults();
    StartDmmSession();
  }
  // The value drawn at x 120 of a page row: the printed text and the sign
  // or blank drawn over its first place (0: none).
  bool DrewValue(const std::string& text, char first, int y) const {
    return Drew(text, 120, y) && (first == 0 || Drew(std::string(1, first), 120, y));
  }
};

const std::uint8_t* StoredBody(int slot) {
  const FlashPlace place = BridgeBodyPlace(static_cast<std::uint8_t>(slot));
  // The pointer leads straight into the flash array, so a body has to be saved before it is read
  // here.
  return FlashMemory + place.bank * kFlashBankSize + place.offset;
}
float StoredValue(int slot, int i) {
  // For voltage and insulation the order is a-b, b-earth, a-earth, which differs from the order of
  // the rows on the screen. A loop resistance result keeps its cable values from index 2 on.
  return common::ReadF32LE(StoredBody(slot) + bridge_body::kReadings + 4 * static_cast<std::size_t>(i));
}

int MeasurementsBetween(const headless::HeadlessHost& host, std::uint64_t fromMs, std::uint64_t toMs) {
  int n = 0;
  for (const auto& e : host.ledEvents())
    if (e.on && e.atMs >= fromMs && e.atMs < toMs) ++n;
  return n;
}

TEST_F(DmmTest, DcVoltageReadsTheThreeWiresUntilAKeyAndShowsTheSigns) {
  Keys(100, {kStart});
  // Start ends the running measurement, and Esc then leaves the screen.
  Keys(5500, {kStart, kEsc});
  RunDmmVoltageTest();
  EXPECT_TRUE(Drew("LINE: L2"));
  // The '-' is drawn over the '=' of the printed text. The sign fits the other two rows: 110.1 -
  // 120.4 is about -10.3.
  EXPECT_TRUE(DrewValue("=10.33V", '-', 82)) << "a-b";
  EXPECT_TRUE(DrewValue("=110.1V", '+', 100)) << "a-earth";
  EXPECT_TRUE(DrewValue("=120.4V", '+', 118)) << "b-earth";
  EXPECT_GE(MeasurementsBetween(host, 100, 5500), 5) << "reads on until a key";
  EXPECT_EQ(BridgeDirectory[0][0], 0) << "nothing saved without F1";
}

TEST_F(DmmTest, F1DuringTheReadingSavesAtOnceOnceAValueWasDrawn) {
  // At 600 ms no value has been drawn yet, so F1 saves nothing. At 1700 ms the first one is there
  // and F1 saves at once, without waiting for the other two.
  const struct {
    std::uint64_t f1AtMs;
    std::uint8_t kind;  // of the first directory entry
  } cases[] = {{600, 0}, {1700, 60}};
  for (const auto& c : cases) {
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + c.f1AtMs, {kF1, kEnter});
    Keys(t + 4000, {kEsc});
    RunDmmVoltageTest();
    EXPECT_EQ(BridgeDirectory[0][0], c.kind) << c.f1AtMs;
  }
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 100);
  EXPECT_FLOAT_EQ(StoredValue(0, 0), -10.327f);
  // A wire that was not reached is stored as a huge value, far above any voltage the page can
  // show.
  EXPECT_GE(StoredValue(0, 1), 1e6f) << "b-earth not measured yet";
}

TEST_F(DmmTest, InsulationShowsTheChargedValuesAndSavesItsMeasuringTime) {
  // F4 at the prompt: 120 s for this measurement; F3 on the result screen
  // sets 60 s for the next one, which the saved result does not take.
  Keys(100, {kF4, kStart});
  // By 50 s the three readings are finished, so F3 can only change the setting for a later
  // measurement.
  Keys(50000, {kF3, kF1, kEnter});
  Keys(52000, {kEsc});
  RunDmmInsulationTest();
  EXPECT_TRUE(Drew(" 9.9M" + kO, 120, 82)) << "a-b: the value kept after step 9";
  EXPECT_TRUE(Drew(" 334.4M" + kO, 120, 100)) << "a-earth";
  EXPECT_TRUE(Drew(" 337.7M" + kO, 120, 118)) << "b-earth";
  for (int y : {82, 100, 118}) EXPECT_TRUE(Drew("(*)", 230, y)) << y;
  EXPECT_FALSE(log.Find("( MEASURING TIME 120sec )").empty());
  EXPECT_FALSE(log.Find("MEASURING TIME SETTING: 60sec").empty());
  const std::uint8_t* body = StoredBody(0);
  EXPECT_EQ(BridgeDirectory[0][0], 61);
  // Each reading keeps its value after step 9.
  const float charged = static_cast<float>(1 - std::exp(-11.25));
  // The readings approach their end value exponentially; by step 9 just a little over 0.00001 of
  // it is missing, too little to show in the printed digits.
  EXPECT_FLOAT_EQ(StoredValue(0, 0), 9.934e6f * charged);
  EXPECT_FLOAT_EQ(StoredValue(0, 1), 3.3775e8f * charged);
  EXPECT_FLOAT_EQ(StoredValue(0, 2), 3.3444e8f * charged);
  EXPECT_EQ(StoredValue(0, 4), -1.0f) << "range codes: none";
  const std::uint8_t* d = body + bridge_body::kTimeDigits;
  // The time is stored as four hex digits, the lowest first. 60000 is 0xEA60, so the digits are 0,
  // 6, 10 and 14, and they stand for 120 sec.
  EXPECT_EQ((d[1] * 16 + d[0]) + (d[3] * 16 + d[2]) * 256, 60000) << "the time this result was measured with";

  // The stored view shows the values and the measuring time again.
  log.clear();
  Keys(host.NowMs() + 100, {kEnter});
  Keys(host.NowMs() + 1000, {kEsc, kEsc});
  StoredBridgeResults();
  EXPECT_TRUE(Drew(" 334.4M" + kO, 120, 100));
  EXPECT_FALSE(log.Find("( MEASURING TIME 120sec )").empty());
  EXPECT_TRUE(log.Find("PRESS START").empty()) << "no prompt in the stored view";
}

TEST_F(DmmTest, EnterCutsAReadingShortAndMarksIt) {
  Keys(100, {kStart});
  Keys(3000, {kEnter});  // during the a-b reading
  Keys(6000, {kEsc});    // during the a-earth reading: the test ends
  RunDmmInsulationTest();
  // The flags are not in the order of the values: a-b is flag 1 but BridgeValues[0], and a-earth
  // is flag 0 but BridgeValues[2].
  EXPECT_EQ(DmmInsulationFlags[1], 1) << "a-b";
  EXPECT_EQ(DmmInsulationFlags[0], 0) << "a-earth";
  // The mark stands in the a-b row, the one Enter cut short.
  EXPECT_TRUE(Drew("E", 262, 82));
  EXPECT_GT(BridgeValues[0], 0.0f);
  EXPECT_LT(BridgeValues[0], 9.934e6f) << "cut before its end value";
  EXPECT_TRUE(DmmInsulationMeasured(BridgeValues[2])) << "a-earth was being read";
  EXPECT_EQ(BridgeDirectory[0][0], 0);
}

TEST_F(DmmTest, LoopResistanceCablePageStartsFromTheDefaultsAndWorksOutTheLength) {
  // F5: the r field; Esc keeps r, from which the length follows.
  Keys(100, {kStart});
  Keys(2000, {kF5});
  Keys(3000, {kEsc});
  Keys(4000, {kF1, kEnter});
  Keys(6000, {kEsc});
  RunDmmLoopResistanceTest();
  EXPECT_TRUE(DrewValue("=117.3" + kO, ' ', 100));
  EXPECT_TRUE(DrewValue("=117.3" + kO, ' ', 70)) << "moved up for the cable page";
  EXPECT_TRUE(Drew("+8.0 \x86" "C    ", 171, 136));
  // The page opens with the length from the whole loop: 117.345 / 0.95284 / 0.1 = 1231.5 m, where
  // 0.95284 corrects from 8 to 20 degrees.
  EXPECT_TRUE(Drew("1232 m      ", 171, 148));
  EXPECT_TRUE(Drew("0.47 mm    ", 171, 160));
  // The r of 0.1 at 20 degrees is shown at the cable's 8 degrees: 0.1 * 0.95284 = 0.0953, and its
  // inverse as 10.495.
  EXPECT_TRUE(Drew("0.0953 ", 171, 172));
  EXPECT_TRUE(Drew("10.495 ", 171, 184));
  EXPECT_NEAR(DmmCableValues[dmm_cable::kR], 0.1f, 1e-6f);
  // Leaving the field works the length out from one wire, half the loop: 58.67 / 0.95284 / 0.1 =
  // 615.8 m.
  EXPECT_NEAR(DmmCableValues[dmm_cable::kLength], 615.8f, 0.05f);
  EXPECT_TRUE(Drew("616 m      ", 171, 148));
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 7) << "the field edited last";
  // The loop reading comes before the cable values in the body, hence the offset of 2.
  EXPECT_NEAR(StoredValue(0, 2 + dmm_cable::kLength), 615.8f, 0.05f);
  EXPECT_FLOAT_EQ(StoredValue(0, 2 + dmm_cable::kTemperature), 8.0f);
}

TEST_F(DmmTest, CableFieldsWorkOutTheOthers) {
  BridgeValues[0] = 117.345f;
  // Half the loop is one wire, and at 20 degrees it has 61.58 ohms. A length of 1000 m then gives
  // a diameter of 0.603 mm, while a diameter of 0.6 mm gives 989.2 m.
  const float r20 = CorrectResistanceTo20C(117.345f / 2, 8.0f);
  const struct {
    std::uint8_t choice;
    std::initializer_list<std::uint8_t> keys;
    float length, diameter;
  } cases[] = {
      {5, {'1', '0', '0', '0', kEnter}, 1000.0f, std::sqrt(4 * 0.0176f / (3.1415927f * r20 / 1000.0f))},
      {6, {'0', kKeyMinus, '6', kEnter}, r20 / (4 * 0.0176f / (3.1415927f * 0.36f)), 0.6f},
  };
  for (const auto& c : cases) {
    // The case before has overwritten the cable values, so the defaults are set again.
    SetDmmDefaults();
    DmmCableChoice = c.choice;
    std::uint64_t at = host.NowMs() + 100;
    for (std::uint8_t key : c.keys) host.ClickKey(at += 100, PanelKeyOf(key));
    DmmCablePage();
    EXPECT_NEAR(DmmCableValues[dmm_cable::kLength], c.length, 0.05f) << int{c.choice};
    EXPECT_NEAR(DmmCableValues[dmm_cable::kDiameter], c.diameter, 1e-4f) << int{c.choice};
    // Whichever field was typed, r and its inverse must still agree.
    EXPECT_NEAR(DmmCableValues[dmm_cable::kInvR], 1 / DmmCableValues[dmm_cable::kR], 1e-3f);
  }
}

TEST_F(DmmTest, CurrentAndCapacitanceShowTheirReadings) {
  // One key script serves both tests. The current has a sign drawn over its '=', the capacitance
  // has none, hence the 0.
  const struct {
    void (*run)();
    std::string text;
    char first;
    int y;
  } cases[] = {
      {RunDmmCurrentTest, "=14.38mA", '+', 100},
      {RunDmmCapacitanceTest, "= 100nF", 0, 95},
  };
  for (const auto& c : cases) {
    log.clear();
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + 2500, {kStart});  // ends the current's reading; measures the capacitance again
    Keys(t + 4000, {kStart, kEsc});
    c.run();
    EXPECT_TRUE(DrewValue(c.text, c.first, c.y)) << c.text;
  }
}

TEST_F(DmmTest, TheValueFormatsOfThePages) {
  // The rows test the limits from outside: 5e4 and 0.5 fall below the lowest value shown, 2e9 and
  // 2500 lie above the highest. The three capacitances keep three digits, so the decimal point
  // moves.
  const struct {
    void (*draw)(double, std::int32_t, std::int32_t);
    double value;
    std::string text;
  } cases[] = {
      {DrawDmmInsulationValue, 9.934e6, " 9.9M" + kO},
      {DrawDmmInsulationValue, 999999.0, " 1.0M" + kO},  // rounds up to four digits: one step on
      {DrawDmmInsulationValue, 5e4, " < 100.0k" + kO},
      {DrawDmmInsulationValue, 2e9, " > 1.1G" + kO},
      {DrawDmmLoopValue, 0.5, " < 1.0" + kO + "    "},
      {DrawDmmLoopValue, 2500.0, " > 2.1k" + kO},
      {DrawDmmCapacitanceValue, 1.0e-7, "= 100nF"},
      {DrawDmmCapacitanceValue, 5.0e-8, "= 50.0nF"},
      {DrawDmmCapacitanceValue, 5.0e-9, "= 5.00nF"},
  };
  for (const auto& c : cases) {
    log.clear();
    c.draw(c.value, 10, 50);
    EXPECT_TRUE(Drew(c.text, 10, 50)) << c.value;
  }
  // With HiRes the upper insulation limit moves from 1.1G to 1000.0G, so the value has to be
  // larger to pass it.
  HiRes = 1;
  log.clear();
  DrawDmmInsulationValue(2e12, 10, 50);
  EXPECT_TRUE(Drew(" > 1000.0G" + kO, 10, 50)) << "the high-resolution limit";
}

TEST_F(DmmTest, VoltagePageLimitsAndUnmeasuredRows) {
  // 300 V and 0.05 V lie outside the range shown and appear as bounds. The marker in the third
  // value drops its row, so a wire that was not read does not look like a reading.
  BridgeValues[0] = 300.0f;
  BridgeValues[1] = 0.05f;
  BridgeValues[2] = kDmmVoltageNotMeasured;
  DrawDmmVoltagePage();
  EXPECT_TRUE(Drew(" >220.0V", 120, 82));
  EXPECT_TRUE(Drew(" <  0.1V", 120, 118));
  EXPECT_TRUE(log.Find("AE").empty()) << "a-earth not measured: no row";
}

TEST_F(DmmTest, WithoutTheCardEveryTestRefuses) {
  DmmCardFitted = 0;
  // There is no test to start here, so Start merely serves as the key that closes the message.
  Keys(100, {kStart});
  RunDmmVoltageTest();
  EXPECT_TRUE(Drew("NO DMM-CARD DETECTED OR DMM-CARD ERROR"));
  EXPECT_TRUE(Drew("PRESS ANY KEY TO CONTINUE"));
  // The end is one past the present time because the window excludes it. The refusal must come
  // before the first measurement.
  EXPECT_EQ(MeasurementsBetween(host, 0, host.NowMs() + 1), 0);
}

TEST_F(DmmTest, CardPages) {
  Keys(100, {kEsc});
  DmmEepromPage();
  // The page lists 128 bytes of FF, and this content must raise neither the checksum error nor the
  // ID error.
  EXPECT_EQ(log.Find("FF").size(), 128u);
  EXPECT_TRUE(Drew("CS", 301, 198));
  EXPECT_TRUE(log.Find("CHECKSUM ERROR!").empty());
  EXPECT_TRUE(log.Find("SW-ID ERROR!").empty());

  log.clear();
  // Both flags start with the failing value, so a callback that never ran would fail the test too.
  bool early = true, shown = false;
  const std::uint64_t t = host.NowMs();
  host.At(t + 900, [&] { early = !log.Find("SELF CALIBRATION WAS SUCCESSFUL").empty(); });
  host.At(t + 1100, [&] { shown = Drew("SELF CALIBRATION WAS SUCCESSFUL"); });
  Keys(t + 3000, {kEnter, kEsc});
  DmmSelfCalibration();
  EXPECT_FALSE(early);
  EXPECT_TRUE(shown) << "after one second";
  // Enter comes first and must not close the page; the call may return only after the Esc that
  // follows it.
  EXPECT_GE(host.NowMs(), t + 3150) << "waits for Esc";
}

TEST_F(DmmTest, TheCardDataAfterAStart) {
  EXPECT_FLOAT_EQ(DmmCableValues[dmm_cable::kTemperature], 8.0f);
  // The whole loop counts here, 1231.5 m, not the 615.8 m for one wire that an edit on the cable
  // page gives.
  EXPECT_NEAR(DmmCableValues[dmm_cable::kLength], 1231.5f, 0.1f) << "from the whole loop resistance";
  // The diameter belongs to r = 0.1: sqrt(4 * 0.0176 / (pi * 0.1)) is 0.4734 mm.
  EXPECT_NEAR(DmmCableValues[dmm_cable::kDiameter], 0.4734f, 1e-4f);
  EXPECT_FLOAT_EQ(DmmCableValues[dmm_cable::kR], 0.1f);
  EXPECT_FLOAT_EQ(DmmCableValues[dmm_cable::kInvR], 10.0f);
  EXPECT_EQ(DmmCardData.recordStatus, 1);
  EXPECT_STREQ(DmmCardData.identityText, "DMM1.0");
  EXPECT_STREQ(DmmCardData.cardTypeText, "6483/A");
  EXPECT_STREQ(DmmCardData.dateText, "05.12.2002");
  for (float factor : DmmRangeFactors) EXPECT_EQ(factor, 1.0f);
}

TEST_F(DmmTest, ThePowerOnWithTheCardOffersItsMenus) {
  ShellConfigIndex = 1;
  bool main = false, calibration = false;
  // The checks run as timed callbacks because PowerOnUntil does not return between the menus.
  host.At(5500, [&] {
    main = Drew("DMM TESTS") && !Drew("BRIDGE TESTS") && !Drew("CABLE LIBRARY");
    // Clearing the log makes sure that the later check finds only what was drawn after F6.
    log.clear();
  });
  Keys(5600, {kKeyF6});
  host.At(6500, [&] { calibration = Drew("DMM SELF CALIBRATION"); });
  Keys(6600, {kEsc});
  PowerOnUntil(8000);
  EXPECT_TRUE(main);
  EXPECT_TRUE(calibration);
}

}  // namespace
}  // namespace firmware::testing
