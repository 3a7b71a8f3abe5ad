/*
 * Drives the result screen controller, the record filling and the complete bridge test runs on the
 * simulated host. The calls block, so keys are scheduled first, and a sequence needs a key that
 * ends the screen. Outcomes are then read from shared globals such as BridgeScreenDone and
 * BridgeScreenExit, from the record images and from the text log. The last test runs a table of
 * tests through three scenarios and pins the panel's planes with a hash.
 */
#include "firmware/bridge/bridge_result_screen.h"

#include <cstdlib>
#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/fault_location.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"

namespace firmware::testing {
namespace {

using ResultScreenTest = BridgeTest;

// The page callbacks take no arguments and return nothing, so their calls are counted here.
// RunWithKeys zeroes both counters, and a test therefore sees its latest run only.
int page1Calls = 0, page2Calls = 0;
void Page1() { ++page1Calls; }
void Page2() { ++page2Calls; }

// Runs the controller of test with the keys, from a fresh state.
void RunWithKeys(headless::HeadlessHost& host, BridgeTestCode test, std::initializer_list<std::uint8_t> keys,
                 std::uint8_t status = 1, std::uint8_t canSave = 1, std::uint8_t singleCableOnly = 1) {
  page1Calls = page2Calls = 0;
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  // The increment comes before each click, so the first key lands 100 ms from now and the others
  // follow 50 ms apart.
  std::uint64_t at = host.NowMs() + 50;
  for (std::uint8_t key : keys) host.ClickKey(at += 50, PanelKeyOf(key));
  RunBridgeResultScreen(test, Page1, Page2, status, 242, 143, 147, 153, singleCableOnly, canSave);
}

TEST_F(ResultScreenTest, TheSaveFillsTheRecordImagesFromTheContext) {
  // Each slot gets its own value, so a reading stored at the wrong place shows up: slot 8 holds 8
  // * 1.5 = 12.0 and is expected at byte 8 * 4 = 32 of the readings.
  for (int i = 0; i < kBridgeValueSlots; ++i) BridgeValues[i] = 1.5f * static_cast<float>(i);
  CableTemperature = 27.5;
  LineLengthKm = 3.25;
  CapacitancePerKm = 48.0;
  BridgeResolution = 0;
  CalibrationState = 20;
  CalibrationModeByte = 0;
  StoredBridgeFlags = 0x21;
  BridgeSubCode = 102;
  FillBridgeRecord(15);
  // Points into the global image, so the checks after each later fill read the new contents
  // through the same pointer.
  const std::uint8_t* b = BridgeBodyImage;
  EXPECT_EQ(BridgeEntryImage[0], 42);
  EXPECT_EQ(b[bridge_body::kKind], 42);
  EXPECT_EQ(b[bridge_body::kSubCode], 102) << "the loop resistance keeps its sub code";
  EXPECT_FLOAT_EQ(common::ReadF32LE(b + bridge_body::kReadings + 32), 12.0f);
  EXPECT_FLOAT_EQ(common::ReadF32LE(b + bridge_body::kCableTemperature), 27.5f);
  EXPECT_STREQ(reinterpret_cast<const char*>(b + bridge_body::kCable), "APWE 06B");
  EXPECT_EQ(b[bridge_body::kCable + current_cable::kSectionCount], 1);
  EXPECT_EQ(b[bridge_body::kResolution], 0);
  EXPECT_EQ(b[bridge_body::kFlags], 0x21);
  EXPECT_FLOAT_EQ(common::ReadF32LE(b + bridge_body::kLineLength), 3.25f);
  EXPECT_FLOAT_EQ(common::ReadF32LE(b + bridge_body::kCapacitancePerKm), 48.0f);
  EXPECT_EQ(b[bridge_body::kCalibrationState], 20);
  EXPECT_EQ(b[bridge_body::kCalibrationMode], 0);

  FillBridgeRecord(30);
  EXPECT_EQ(b[bridge_body::kKind], 43);
  EXPECT_EQ(b[bridge_body::kSubCode], 101) << "the second variant writes its own";

  FilterUsed = 1;
  InsulationCutShort[0] = 1;
  InsulationCutShort[2] = 1;
  FillBridgeRecord(9);
  // The flags are built anew for this kind: 0x0B is 1 + 2 + 8, and bit 0x20 of the 0x21 stored
  // earlier is gone.
  EXPECT_EQ(b[bridge_body::kFlags], 0x0B);
  EXPECT_EQ(b[bridge_body::kInsulationSequence], 1);

  DmmInsulationFlags[0] = 1;
  DmmInsulationTime = 60000;  // 0xEA60
  FillBridgeRecord(41);
  EXPECT_EQ(b[bridge_body::kFlags], 0x04);
  // One hex digit per byte, lowest first: 0xEA60 becomes 0, 6, A, E.
  EXPECT_EQ(b[bridge_body::kTimeDigits + 0], 0x0);
  EXPECT_EQ(b[bridge_body::kTimeDigits + 1], 0x6);
  EXPECT_EQ(b[bridge_body::kTimeDigits + 2], 0xA);
  EXPECT_EQ(b[bridge_body::kTimeDigits + 3], 0xE);

  // Must follow the fill for code 41, as 61 is the kind that fill left in the image.
  FillBridgeRecord(99);
  EXPECT_EQ(b[bridge_body::kKind], 61) << "a code of no test keeps the kind of the image";
}

TEST_F(ResultScreenTest, EscEndsTheTestAndStartMeasuresAgain) {
  RunWithKeys(host, 15, {kKeyF2, kKeyEsc});
  EXPECT_EQ(BridgeScreenDone, 0);
  RunWithKeys(host, 15, {kKeyStartStop});
  // Esc left this flag at 0. After Start it is 1 together with exit 2, the value that lets
  // WaitBridgeStart return without waiting for another key.
  EXPECT_EQ(BridgeScreenDone, 1);
  EXPECT_EQ(BridgeScreenExit, 2);
}

TEST_F(ResultScreenTest, AfterStartDuringAMeasurementExactlyOneKeyIsHandled) {
  // Status 3 stands for a Start pressed while measuring, and the final 0 withholds saving. The
  // first F5 is used up without opening a page, yet it still ends the screen.
  RunWithKeys(host, 15, {kKeyF5, kKeyF5}, 3, 0);
  EXPECT_EQ(BridgeScreenDone, 1);
  EXPECT_EQ(BridgeScreenExit, 0);
  EXPECT_EQ(page2Calls, 0) << "F5 needs a valid result";
  // The controller may return before the second click is due at 150 ms, so the host runs on until
  // that key has arrived.
  host.RunFor(200);
  EXPECT_TRUE(KeyPending()) << "the second key is left";
  EXPECT_EQ(GetKey(), kKeyF5);
}

TEST_F(ResultScreenTest, LengthKeyOpensTheLengthPageOfASingleCableOnly) {
  RunWithKeys(host, 15, {kKeyF5, kKeyEsc});
  EXPECT_EQ(page2Calls, 1);
  // Test code and keys stay the same, so the choice of a multi-section cable alone accounts for
  // the missing page.
  SelectCable(kMultiSectionGroup, 0);
  RunWithKeys(host, 15, {kKeyF5, kKeyEsc});
  EXPECT_EQ(page2Calls, 0);
  RunWithKeys(host, 21, {kKeyF5, kKeyEsc});
  EXPECT_EQ(page2Calls, 0) << "the voltage test has no length page";
}

TEST_F(ResultScreenTest, TheDmmLoopResistanceKeysPickTheCableField) {
  // A key that leaves the choice where it was must not redraw: F2 at 0 and F6 at 9 expect no page
  // call, the other five cases exactly one.
  const struct {
    std::uint8_t key, before, after;
  } cases[] = {{kKeyF2, 5, 4}, {kKeyF2, 0, 0}, {kKeyF3, 0, 5}, {kKeyF4, 4, 6},
               {kKeyF5, 4, 7}, {kKeyF6, 4, 8}, {kKeyF6, 9, 9}};
  for (const auto& c : cases) {
    DmmCableChoice = c.before;
    RunWithKeys(host, 42, {c.key, kKeyEsc});
    EXPECT_EQ(DmmCableChoice, c.after) << c.key << " from " << int(c.before);
    EXPECT_EQ(page2Calls, c.after != c.before ? 1 : 0);
  }
}

TEST_F(ResultScreenTest, ADmmResultIsSavedOnceWithoutAKeyWhenAutoSaveIsSet) {
  DmmSaveRequested = 1;
  RunWithKeys(host, 40, {kKeyEnter, kKeyEsc});  // Enter picks the slot
  EXPECT_EQ(BridgeDirectory[0][0], 60);
  // The empty second slot and the cleared request together show that one request made one record,
  // although the screen stayed open until Esc.
  EXPECT_EQ(BridgeDirectory[1][0], 0);
  EXPECT_EQ(DmmSaveRequested, 0);
  DmmSaveRequested = 1;
  RunWithKeys(host, 15, {kKeyEsc});
  EXPECT_EQ(BridgeDirectory[1][0], 0) << "a bridge test does not save by itself";
}

TEST_F(ResultScreenTest, WaitBridgeStartAnswersStartEscAndTheReturnAfterAStart) {
  BridgeScreenExit = 0;
  // F1 comes first to show that a key without a meaning here does not end the wait.
  Keys(host.NowMs() + 50, {kKeyF1, kKeyStartStop});
  EXPECT_EQ(WaitBridgeStart(15), 1);
  EXPECT_EQ(BridgeScreenExit, 2);
  // No key is scheduled for this call; the exit value 2 left by the previous one is enough to
  // answer it.
  EXPECT_EQ(WaitBridgeStart(15), 1) << "at once after a Start";
  BridgeScreenExit = 0;
  Keys(host.NowMs() + 50, {kKeyEsc});
  EXPECT_EQ(WaitBridgeStart(15), 3);
  EXPECT_EQ(CurrentKey, 0);
  // With exit 11 and test code 14 the Start key answers 2, where code 15 answered 1 above.
  BridgeScreenExit = 11;
  Keys(host.NowMs() + 50, {kKeyStartStop});
  EXPECT_EQ(WaitBridgeStart(14), 2);
}

TEST_F(ResultScreenTest, EndBridgeTestRestoresTheCorrectionsAfterAStoredView) {
  BridgeCorrectionValues[1] = 4.0f;
  LoopResistanceSubPage = 1;
  EndBridgeTest();
  EXPECT_EQ(BridgeCorrectionValues[1], 4.0f) << "nothing to restore";
  // The first call kept the 4.0 because no stored view was flagged. Flag value 2 makes the second
  // call put the correction back to 0.0 and clear the flag itself.
  StoredBridgeFlags = 2;
  EndBridgeTest();
  EXPECT_EQ(BridgeCorrectionValues[1], 0.0f);
  EXPECT_EQ(StoredBridgeFlags, 0);
  EXPECT_EQ(LoopResistanceSubPage, 0);
}

TEST_F(ResultScreenTest, AStoredLengthPageShowsTheLengthWithoutAskingAndNoStoreOffer) {
  // 961.5 ohms over 7.817 km is about 123 ohms per kilometre, the figure behind the 0.60 wire
  // expected below.
  BridgeValues[0] = 961.5f;
  LineLengthKm = 7.817;
  BridgeSubCode = 102;
  // Esc is the only key given, so a page that asked for a length would have none typed in.
  Keys(host.NowMs() + 100, {kKeyEsc});
  ShowBridgeResultPage(42, 1);
  EXPECT_TRUE(Drew("=7.817km", 146, 155));
  EXPECT_TRUE(Drew("=0.60", 234, 155)) << "the wire identified: 0.6 mm";
  EXPECT_EQ(Lit(0, 53, 227, 104, 238), 0) << "no STO CAB";
  EXPECT_EQ(LengthEntryLocked, 0);
  EXPECT_DOUBLE_EQ(LineLengthKm, 7.817);
}

TEST_F(ResultScreenTest, InsulationValuesRunFromBelowTenKiloOhmsToTwentyGigaOhms) {
  const std::string ohm = kOhm;
  const struct {
    // Resolution 1 caps the display at 20G and resolution 0 at 999G, hence 3e10 appears twice.
    // 999960 guards the unit change: with one decimal in kiloohms it would round to 1000.0k, so it
    // has to appear as 1.0M.
    double value;
    std::uint8_t resolution;
    std::string shown;
  } cases[] = {
      {9999.0, 1, "<10k" + ohm},   {12345.0, 1, "=12k" + ohm},    {123456.0, 1, "=123.5k" + ohm},
      {999960.0, 1, "=1.0M" + ohm}, {100.0e6, 1, "=100M" + ohm},   {2.5e9, 1, "=2.5G" + ohm},
      {3e10, 1, ">20G" + ohm},     {3e10, 0, "=30.0G" + ohm},     {1e12, 0, ">999G" + ohm},
  };
  for (const auto& c : cases) {
    log.clear();
    BridgeResolution = c.resolution;
    DrawInsulationValue(c.value, 10, 20);
    // Sign, number and unit must go out as a single text, since the next check compares the entire
    // string.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].bytes, c.shown) << c.value;
  }
}

int AnswersSeen = 0;
// The first measurement that completes is aborted by the instrument; the
// insulation test's discharges, whose answer is not read, pass.
constexpr std::uint8_t kDischargeCode = 23;
// The order of the conditions matters: a discharge fails the first one and leaves the counter
// alone. If a discharge answers first, the next measurement still finds 0 and gets status 2; later
// ones keep their own status.
int AbortFirst(std::uint8_t code, int status) { return code != kDischargeCode && AnswersSeen++ == 0 ? 2 : status; }

// Each test's frame as its screen lays it out: the title centred on x 160 at
// y 13, the second title line at y 25 where there is one, a label at its
// place; an aborted measurement says why on the attention rows (y 48 and 60)
// and a power-off ends the run within one measurement of the key. Beyond
// these the screens' pictures and connection drawings are the drawing's own,
// so the planes each run leaves are also pinned by one number.
TEST_F(ResultScreenTest, EveryBridgeTestRunIsPinnedScreenByScreen) {
  // Measured (Start, Start again, Esc at the result screen and the prompt),
  // the first measurement aborted, and powered off 12 s after the Start.
  struct Case {
    const char* name;
    void (*run)();
    const char *title, *subtitle, *label;
    int labelX, labelY;
    // The planes at the end of each run.
    std::uint32_t measured, aborted, poweredOff;
  };
  // In every row the aborted and the powered-off run leave the same planes, and in seven of the
  // twelve rows the measured run does too. An intended change to a drawing needs new numbers in
  // each column it affects.
  const Case cases[] = {
      {"insulation", RunInsulationTest, "INSULATION RESISTANCE", nullptr, "INSULATION", 100, 95,
       0xc29663f9, 0x2b6be439, 0x2b6be439},
      {"loop resistance", RunLoopResistanceTest, "LOOP RESISTANCE", nullptr, "RESISTANCE", 108, 107,
       0x9fdc0580, 0x74b00687, 0x74b00687},
      {"resistance 2 wire", RunResistance2WireTest, "RESISTANCE 2 WIRE & GND", nullptr, "RESISTANCES", 98, 97,
       0x91a9c635, 0x0c4ed251, 0x0c4ed251},
      {"resistance difference", RunResistanceDifference, "RESISTANCE DIFFERENCE BETWEEN Ra and Rb", nullptr,
       "RESISTANCE", 101, 95, 0x18911ce5, 0x18911ce5, 0x18911ce5},
      {"mutual capacitance", RunMutualCapacitanceTest, "MUTUAL CAPACITANCE", nullptr, "CAPACITANCE", 103, 85,
       0x7a92967c, 0x31f83ec0, 0x31f83ec0},
      {"capacitive unbalance", RunCapacitiveUnbalanceTest, "CAPACITIVE UNBALANCE", nullptr, "UNBALANCE", 104, 97,
       0xa7fb622a, 0xa7fb622a, 0xa7fb622a},
      {"temperature", RunCableTemperatureTest, "TEMPERATURE MEASUREMENT", nullptr, "TEMPERATURE", 101, 95,
       0xeb204944, 0xeb204944, 0xeb204944},
      {"murray", RunMurrayTest, "FAULT LOCATION", "MURRAY METHOD", "LEAKAGE", 98, 107, 0xfa7ce59d, 0xfa7ce59d,
       0xfa7ce59d},
      {"kuepfmueller", RunKuepfmuellerTest, "FAULT LOCATION", nullptr, "LEAKAGE", 98, 107, 0x1b2538e2, 0x61836a7c,
       0x61836a7c},
      {"break", RunBreakTest, "FAULT LOCATION", "BREAK WITHOUT LEAKAGE", "BREAK AT", 108, 107, 0xf338afef,
       0xf338afef, 0xf338afef},
      {"break with leakage", RunBreakLeakageTest, "FAULT LOCATION", "BREAK WITH LEAKAGE", "LEAKAGE", 108, 143,
       0x9632f439, 0x9632f439, 0x9632f439},
      {"lead calibration", BridgeTestLeadCalibration, "CALIBRATION OF TEST LEADS", nullptr, nullptr, 0, 0,
       0xb3c3079a, 0xb3c3079a, 0xb3c3079a},
  };
  // The log keeps a text's left edge and font, so the centre has to be worked out: a text 101 wide
  // at x 110 has half width 50 and centre 160. The width depends on the selected font, so the
  // logged one is selected for measuring and the current one put back. The tolerance of 1 absorbs
  // the halving of odd widths.
  const auto centred = [&](const char* text, int y) {
    for (const auto& e : log.Find(text)) {
      const std::uint8_t font = CurrentFontNumber;
      SelectLcdFont(e.font);
      const int half = static_cast<int>(TextWidth(text)) / 2;
      SelectLcdFont(font);
      if (e.y == y && std::abs(e.x + half - 160) <= 1) return true;
    }
    return false;
  };
  // Twelve cases in three scenarios make 36 runs of at least 25 s, or 900000 ms. The limit allows
  // 40 such runs, so a fourteenth case would need a higher one.
  host.SetTimeLimitMs(host.NowMs() + 40 * 25000);
  for (const Case& c : cases) {
    const bool leads = c.run == BridgeTestLeadCalibration;
    for (int scenario = 0; scenario < 3; ++scenario) {
      Restart();
      // The counter outlives Restart, so without this only the first aborted run would get its
      // abort.
      AnswersSeen = 0;
      BridgeMeasurementAnswer = scenario == 1 ? AbortFirst : nullptr;
      const std::uint64_t t = host.NowMs();
      Keys(t + 100, {kKeyStartStop});
      // The power key comes alone here, so nothing else can end the run before 12 s.
      if (scenario == 2) {
        Keys(t + 12000, {kKeyPower});
      } else {
        Keys(t + 3000, {kKeyStartStop});
        // A test still measuring after the Esc keys ends on the power key.
        Keys(t + 15000, {kKeyEsc, kKeyEsc, kKeyEsc, kKeyPower}, 2000);
      }
      c.run();
      // Taken before the idle time at the loop's end, which would otherwise count towards the
      // power-off limit.
      const std::uint64_t took = host.NowMs() - t;
      // Ordered by scenario number, which is used as the index below.
      const std::uint32_t expected[] = {c.measured, c.aborted, c.poweredOff};
      EXPECT_TRUE(centred(c.title, 13)) << c.name;
      if (c.subtitle) {
        EXPECT_TRUE(centred(c.subtitle, 25)) << c.name;
      }
      if (c.label) {
        EXPECT_TRUE(Drew(c.label, c.labelX, c.labelY)) << c.name;
      }
      // The lead calibration says it did not complete; every other test
      // warns of the voltage or current on the line.
      const bool warned = centred("ATTENTION!", 48) && centred("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE", 60);
      const bool notCompleted = centred("CALIBRATION NOT COMPLETED!", 60);
      // Compared in all three scenarios, so a warning that appears without an abort fails as well
      // as one that is missing.
      EXPECT_EQ(warned, scenario == 1 && !leads) << c.name << " scenario " << scenario;
      EXPECT_EQ(notCompleted, scenario == 1 && leads) << c.name << " scenario " << scenario;
      if (scenario == 2) {
        EXPECT_LE(took, 12000u + 1000u) << c.name << " ends at the power key";
      }
      // Hashed before the host runs on, so the planes are those the run itself left.
      EXPECT_EQ(Hash(Lcd.bitmaps.data(), sizeof Lcd.bitmaps), expected[scenario]) << c.name << " scenario " << scenario;
      // Every key clicked before the next case, so that none reaches it.
      if (host.NowMs() < t + 25000) host.RunFor(static_cast<std::uint32_t>(t + 25000 - host.NowMs()));
    }
  }
  BridgeMeasurementAnswer = nullptr;
}

}  // namespace
}  // namespace firmware::testing
