/*
 * Drives the bridge's fault location methods with scripted keys and simulated readings, then
 * checks the drawn rows, the result directory and the stored body. Keys and host.At callbacks are
 * put on the host's clock first, because the Run and Show calls keep control until a key ends
 * them. BridgeMeasurementAnswer lets a test change the simulated readings between the measurement
 * and the firmware's use of them. Some tests skip the measurement and fill BridgeValues by hand
 * before they call a drawing or locating routine.
 */
#include "firmware/bridge/fault_location.h"

#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/bridge_simulation.h"

namespace firmware::testing {
namespace {

constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter, kF1 = kKeyF1, kF5 = kKeyF5;
const std::string kO = kOhm;

// Adds a multi-section cable and two screen checks to the bridge fixture. The checks draw the
// expected text or glyph with the firmware's own output routines, so position and font come from
// the same code as the page under test.
class FaultLocationTest : public BridgeTest {
 protected:
  // Two sections of 1000 m with 0.1 ohm/m and the closing slot.
  static void SelectTwoSectionCable() {
    SelectCable(kMultiSectionGroup, 0);
    namespace cc = current_cable;
    // The image is patched after SelectCable, so these values are the ones in force. The count is
    // 2 although three slots are written: the third is the closing slot and does not count as a
    // section.
    CurrentCable[cc::kSectionCount] = 2;
    const float lengths[] = {1000.0f, 1000.0f, 99999.9f};
    for (int slot = 0; slot < 3; ++slot) {
      common::WriteF32LE(CurrentCable + cc::kSectionLength + 4 * slot, lengths[slot]);
      // At 0.1 ohm/m a 1000 m section holds 100 ohms, and the closing slot about 10000 ohms.
      common::WriteF32LE(CurrentCable + cc::kSectionR + 4 * slot, 0.1f);
    }
  }
  // The text drawn after the "=" at (x, y).
  static bool ShowsAfterEquals(const char* text, std::int32_t x, std::int32_t y) {
    return Shows([=] {
      TextX = x;
      // TextY takes eight bits, so y must lie within 0 to 255 or it would wrap to another row.
      TextY = static_cast<std::uint8_t>(y);
      LcdPrintf("=%s", text);
    });
  }
  static bool ShowsGlyph(std::uint8_t code, std::int32_t x, std::int32_t y) {
    return Shows([=] {
      TextX = x;
      TextY = static_cast<std::uint8_t>(y);
      PutChar(code);
    });
  }
};

TEST_F(FaultLocationTest, MurrayFindsTheFaultTakesTheLineLengthAndShowsTheLengthPageAgain) {
  // RL 1256 ohms, strap 628 ohms, fault reading 114.56 ohms on APWE 06B.
  // LENGTH, a visit to the LIBRARY, SAVE.
  Keys(100, {kStart});
  Keys(2000, {kF5, kEnter, kKeyF6});
  Keys(3000, {kEsc});
  Keys(4000, {kF1, kEnter});
  Keys(7000, {kEsc});
  bool redrawn = false;
  // The log is emptied just before Esc leaves the library at 3000, so what the check at 3500 finds
  // must have been drawn by the return to the length page.
  host.At(2900, [&] { log.clear(); });
  host.At(3500, [&] {
    redrawn = Drew("MURRAY METHOD") && Drew("=10.21km", 234, 155) && Drew("=1.863km", 234, 143);
  });
  RunMurrayTest();
  EXPECT_TRUE(redrawn) << "the length page again after the library";
  EXPECT_TRUE(Drew("=0.182", 234, 131));
  EXPECT_TRUE(Drew("=1.863km", 234, 143) && Drew("=10.21km", 234, 155)) << "DTF and DTS";
  EXPECT_NEAR(LineLengthKm, 628.0 * 16.26 / 1000.0, 1e-3) << "DTS is the line length";
  EXPECT_TRUE(Drew("=10.21km", 242, 155)) << "the length entry starts from it";
  EXPECT_EQ(BridgeDirectory[0][0], 46);
  // Sub-code 102 goes with a result saved after LENGTH was used; the Küpfmüller result below,
  // saved without it, carries 100.
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 102);

  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=0.182", 234, 131));
  EXPECT_TRUE(Drew("=10.21km", 234, 155) && Drew("=1.863km", 234, 143));
}

// A position up to and including 1 lies on wire a and is shown as it is. Above 1 it lies on wire b
// and is shown as 2 minus the position, so 1.25 gives 0.750.
TEST_F(FaultLocationTest, TheMurrayPositionNamesTheFaultyWire) {
  const struct {
    float position;
    const char* wire;
    std::string lxl;
    std::int32_t markerY;
  } cases[] = {{1.25f, "b", "=0.750", 133}, {1.0f, "a", "=1.000", 148}, {0.4f, "a", "=0.400", 148}};
  for (const auto& c : cases) {
    Restart();
    // The ratio row must come from value 4, not from the resistances, which would give 100 / 500 =
    // 0.200 in each case.
    BridgeValues[0] = 1000.0f;
    BridgeValues[1] = 500.0f;
    BridgeValues[2] = 100.0f;
    BridgeValues[3] = 1e6f;
    BridgeValues[4] = c.position;
    DrawMurrayFaultRows();
    EXPECT_TRUE(Drew(c.lxl, 234, 131)) << c.position;
    EXPECT_TRUE(ShowsAfterEquals(c.wire, 234, 119)) << c.position;
    EXPECT_TRUE(ShowsGlyph(0x0F, 40, c.markerY)) << c.position;
  }
}

TEST_F(FaultLocationTest, FaultsAreLocatedSectionBySection) {
  SelectTwoSectionCable();
  // 150 ohms use up the 100 of the first section and leave 50 / 0.1 = 500 m in the second, hence
  // 1500 m. 5000 ohms leave 4800 for the closing slot: 2000 + 48000 m. 10500 ohms exceed the 10200
  // of all three slots, so the index runs to 3 and the distance stops at the total length.
  const struct {
    double r;
    int index;
    double distance;
  } cases[] = {{50, 0, 500}, {150, 1, 1500}, {5000, 2, 50000}, {10500, 3, 101999.9}};
  for (const auto& c : cases) {
    const SectionPosition p = LocateInSections(c.r);
    EXPECT_EQ(p.index, c.index) << c.r;
    EXPECT_NEAR(p.distance, c.distance, 0.01) << c.r;
  }
  CableTemperature = 45.0;  // r grows by 25 x 0.00393: the first section holds 109.825 ohms
  // The first section holds 100 x (1 + 25 x 0.00393) = 109.825 ohms. The remaining 40.175 ohms at
  // 0.109825 ohm/m are about 365.8 m into the second section.
  EXPECT_NEAR(LocateInSections(150).distance, 1000.0 + (150.0 - 109.825) / 0.109825, 0.01);
}

TEST_F(FaultLocationTest, OnTheMultiSectionCableDistancesNameTheSectionAndLengthIsNotOffered) {
  SelectTwoSectionCable();
  // The hook replaces the simulated values for code 4 only and hands the status back unchanged, so
  // the run goes on as after an ordinary reading.
  BridgeMeasurementAnswer = [](std::uint8_t code, int status) {
    if (code == 4) {
      BridgeValues[1] = 10500.0f;  // to the strap: beyond the last section
      BridgeValues[2] = 5000.0f;   // the fault
    }
    return status;
  };
  // A length that differs from the 7 typed below, so an accepted entry would show in the last
  // check.
  LineLengthKm = 3.0;
  Keys(100, {kStart});
  Keys(2000, {kF5, '7', kEnter});
  Keys(4000, {kEsc});
  RunMurrayTest();
  EXPECT_TRUE(Drew("=50.00km", 234, 143) && Drew("\\S2"))
      << "in the closing slot: reported in the last section";
  // Section index 3 is shown as S4, and its 102 km are above the largest distance the page prints
  // as a number.
  EXPECT_TRUE(Drew(">100km\\S4", 234, 155));
  EXPECT_TRUE(Drew("MULTI-SECTION", 149, 179));
  EXPECT_TRUE(log.Find("LENGTH").empty()) << "no LENGTH key";
  EXPECT_DOUBLE_EQ(LineLengthKm, 3.0) << "F5 did nothing";
}

TEST_F(FaultLocationTest, KuepfmuellerMeasuresInTwoStepsAndShowsItsPageAgain) {
  Keys(100, {kStart});
  Keys(1500, {kStart});  // at the join prompt
  Keys(4000, {kF1, kEnter});
  Keys(8000, {kEsc});
  RunKuepfmuellerTest();
  EXPECT_TRUE(Drew("THE a AND b WIRES AND PRESS START"));
  // Half the loop is 2.010 kilohms, which at 16.26 m per ohm gives the 32.68 km. The fault ratio
  // is 27.85 / 32.68 = 0.852.
  EXPECT_TRUE(Drew("=4.020k" + kO, 234, 83)) << "RL twice the half loop";
  EXPECT_TRUE(Drew("=0.852", 234, 131));
  EXPECT_TRUE(Drew("=27.85km", 234, 143) && Drew("=32.68km", 234, 155));
  EXPECT_EQ(BridgeDirectory[0][0], 48);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 100);
  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=0.852", 234, 131) && Drew("=32.68km", 234, 155));
}

TEST_F(FaultLocationTest, EscAtTheKuepfmuellerJoinPromptEndsTheTestAndRestoresTheSingleCable) {
  // The operator had taken the multi-section cable for this test.
  BridgeMeasurementAnswer = [](std::uint8_t code, int status) {
    // Changing the cable inside the first measurement stands for a choice made during the test,
    // after the firmware has begun with the single cable.
    if (code == 2) SelectTwoSectionCable();
    return status;
  };
  Keys(100, {kStart});
  Keys(1500, {kEsc});
  RunKuepfmuellerTest();
  EXPECT_FALSE(CurrentCableIsMultiSection());
  // Holds the eight characters of "APWE 06B" and the terminator.
  char name[10];
  CurrentCableName(name);
  EXPECT_STREQ(name, "APWE 06B");
  EXPECT_TRUE(log.Find("=0.852").empty()) << "the second step did not run";
}

TEST_F(FaultLocationTest, KuepfmuellerWarnsOfReducedAccuracyButKeepsTheResult) {
  BridgeMeasurementAnswer = [](std::uint8_t code, int status) {
    if (code == 2) BridgeValues[5] = 1e5f;  // leakage check value: 58 x Rx
    if (code == 9) BridgeValues[3] = 9000.0f;  // Fa0 / Fb0 = 1.096
    return status;
  };
  Keys(100, {kStart});
  Keys(1500, {kStart});
  Keys(10000, {kF1, kEnter});
  Keys(14000, {kEsc});
  RunKuepfmuellerTest();
  EXPECT_TRUE(Drew("ATTENTION! REDUCED ACCURACY"));
  // The literal is split after \x85 because a hex escape takes in all hex digits that follow, and
  // F, b and 0 are such digits.
  EXPECT_TRUE(Drew("REDUCED ACCURACY (Fa0\x85" "Fb0)"));
  EXPECT_EQ(BridgeDirectory[0][0], 48);
}

// Two different limits are tried: a loop resistance of 12000 ohms, and a position of 2.1, past the
// 2 where wire b ends. In both cases F1 and Enter must leave the directory empty.
TEST_F(FaultLocationTest, LoopReadingsBeyondTheBridgeAreRefused) {
  const struct {
    float rl, position;
    const char* message;
  } cases[] = {{12000.0f, 0.5f, "STRAP OPEN OR LINE TOO LONG"}, {1256.0f, 2.1f, "ATTENTION! CHECK THE CONNECTION!"}};
  for (const auto& c : cases) {
    Restart();
    // The answer lambda captures nothing, so the values of the case reach it through statics.
    static float rl, position;
    rl = c.rl;
    position = c.position;
    BridgeMeasurementAnswer = [](std::uint8_t, int status) {
      BridgeValues[0] = rl;
      BridgeValues[4] = position;
      return status;
    };
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + 2000, {kF1, kEnter, kEsc});
    RunMurrayTest();
    EXPECT_TRUE(Drew(c.message)) << c.rl;
    EXPECT_EQ(BridgeDirectory[0][0], 0) << c.rl;
  }
}

// Position 0.5 on the 1 km line gives the 500.0 m. In the second part no length is entered, and
// position 1.5 becomes 2 - 1.5 = 0.5 on wire b.
TEST_F(FaultLocationTest, TheBreakMethodsFindTheBrokenWireAndItsDistance) {
  // Break with leakage: position 0.5 on wire a; LENGTH 1 km, SAVE.
  Keys(100, {kStart});
  Keys(2000, {kF5, kEnter, kF1, kEnter});
  Keys(6000, {kEsc});
  RunBreakLeakageTest();
  EXPECT_TRUE(ShowsAfterEquals("a", 229, 95));
  EXPECT_TRUE(Drew("=0.500", 229, 107));
  EXPECT_TRUE(Drew("=45.69k" + kO, 229, 143)) << "Fa0";
  EXPECT_TRUE(Drew("=500.0m", 229, 191)) << "DTF";
  EXPECT_EQ(BridgeDirectory[0][0], 50);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 102);
  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=0.500", 229, 107) && Drew("=500.0m", 229, 191));

  // Break without leakage: position 1.5 is wire b at 0.5.
  Restart();
  Keys(host.NowMs() + 100, {kStart});
  Keys(host.NowMs() + 2000, {kF1, kEnter});
  Keys(host.NowMs() + 5000, {kEsc});
  RunBreakTest();
  EXPECT_TRUE(ShowsAfterEquals("b", 229, 95));
  EXPECT_TRUE(ShowsGlyph(0x0F, 40, 133));
  EXPECT_TRUE(Drew("=0.500", 229, 107));
  EXPECT_TRUE(Drew("=150.0nF", 229, 119)) << "Ca0";
  EXPECT_EQ(BridgeDirectory[0][0], 49);
}

TEST_F(FaultLocationTest, MurrayFromTheMenusIsSavedAndShownFromBridgeResults) {
  // BRIDGE TESTS is the third item of the MAIN MENU and FAULT LOCATION the
  // tenth of its menu; MURRAY the first of FAULT LOCATION.
  Keys(6000, {kKeyDown, kKeyDown, kEnter});
  Keys(6600, {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kEnter});
  Keys(8500, {kEnter, kStart});
  Keys(11000, {kF1, kEnter});
  bool live = false;
  // The live page is judged before Esc leaves it at 13000. Emptying the log afterwards keeps its
  // rows from passing for those of the stored page, which has the same text.
  host.At(12900, [&] {
    live = Drew("=0.182", 234, 131) && Drew("=10.21km", 234, 155);
    log.clear();
  });
  // Back to the MAIN MENU, up six to STORED RESULTS, BRIDGE RESULTS three
  // down, the first entry.
  Keys(13000, {kEsc, kEsc, kEsc, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kEnter});
  Keys(15000, {kKeyDown, kKeyDown, kKeyDown, kEnter, kEnter});
  bool stored = false;
  host.At(18000, [&] { stored = Drew("=0.182", 234, 131) && Drew("=10.21km", 234, 155); });
  Keys(18100, {kEsc, kEsc, kEsc, kEsc});
  // The calls above only schedule keys and checks; the firmware runs here, from power-on through
  // all of them.
  PowerOnUntil(20000);
  EXPECT_TRUE(live);
  EXPECT_TRUE(stored);
  EXPECT_EQ(BridgeDirectory[0][0], 46);
}

TEST_F(FaultLocationTest, TheMenuRunsEachMethodFromItsSoftKey) {
  Keys(100, {kF1});
  Keys(600, {kEsc});
  // Without this key the menu call would not return.
  Keys(1000, {kKeyPower});  // the menu opened on its own closes on power-off only
  RunFaultLocationMenu();
  EXPECT_TRUE(Drew("FAULT LOCATION WITH BRIDGE", 67, 13));
  EXPECT_TRUE(Drew("DC FAULT LOCATION:", 120, 56) && Drew("AC FAULT LOCATION:", 120, 135));
  EXPECT_TRUE(Drew("MURRAY METHOD")) << "F1 opened the Murray test";
}

TEST_F(FaultLocationTest, StoredThreePointResultsShowWireAndDistances) {
  // Partial resistances 600 and 400 ohms; a fault reading of 300 ohms lies
  // on wire a at the stored position, one of 500 ohms on wire b.
  const struct {
    float reading;
    const char* wire;
    std::string lxl;
  } cases[] = {{300.0f, "a", "=0.300"}, {500.0f, "b", "=0.833"}};
  for (const auto& c : cases) {
    Restart();
    float* v = BridgeValues;
    v[1] = 600.0f;
    v[2] = 400.0f;
    v[3] = c.reading;
    v[4] = 2e6f;
    // The stored position stays 0.3 in both cases. It is shown for wire a only; for wire b the
    // ratio comes from the resistances, 500 / 600 = 0.833.
    v[5] = 0.3f;
    BridgeSubCode = 100;
    Keys(host.NowMs() + 100, {kEsc});
    ShowThreePointResult(1);
    EXPECT_TRUE(Drew("3-POINT METHOD"));
    // The loop resistance is the sum of the two partial resistances, 600 + 400 ohms.
    EXPECT_TRUE(Drew("=1.000k" + kO, 234, 83)) << "RL";
    EXPECT_TRUE(ShowsAfterEquals(c.wire, 234, 119)) << c.reading;
    EXPECT_TRUE(Drew(c.lxl, 234, 131)) << c.reading;
  }
}

}  // namespace
}  // namespace firmware::testing
