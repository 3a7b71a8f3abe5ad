#include "firmware/bridge/resistance_tests.h"

#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"

namespace firmware::testing {
namespace {

using ResistanceTest = BridgeTest;

constexpr std::uint8_t kUp = kKeyUp, kDown = kKeyDown, kEnter = kKeyEnter, kEsc = kKeyEsc,
                       kStart = kKeyStartStop, kF1 = kKeyF1, kF5 = kKeyF5, kPoint = kKeyMinus;

// MEAS LED switch-ons from atMs on.
int MeasurementsFrom(const headless::HeadlessHost& host, std::uint64_t atMs) {
  int n = 0;
  for (const auto& e : host.ledEvents())
    if (e.on && e.atMs >= atMs) ++n;
  return n;
}

bool MeasLedLit() { return (LedPortImage & 0x04) != 0; }

TEST_F(ResistanceTest, LoopResistanceIsMeasuredSavedAndShownAgainFromStoredResults) {
  // BRIDGE TESTS is the third item of the MAIN MENU, LOOP RESISTANCE the
  // third of its menu; STORED RESULTS six up from BRIDGE TESTS, and BRIDGE
  // RESULTS three down in its menu, past TDR RESULTS.
  Keys(6000, {kDown, kDown, kEnter, kDown, kDown, kEnter, kStart});
  Keys(8500, {kStart, kF1, kEnter});
  bool live = false;
  host.At(10400, [&] {
    live = Drew("=961.5" + std::string(kOhm), 234, 107) && Drew("=7.817km", 234, 119) &&
           Drew("  APWE 06B", 128, 155);
    log.clear();
  });
  Keys(10500, {kEsc, kEsc, kUp, kUp, kUp, kUp, kUp, kUp, kEnter, kDown, kDown, kDown, kEnter, kEnter});
  bool stored = false;
  host.At(13000, [&] { stored = Drew("=961.5" + std::string(kOhm), 234, 107) && Drew("=7.817km", 234, 119); });
  Keys(13100, {kEsc, kEsc, kEsc, kEsc});
  PowerOnUntil(15000);
  EXPECT_TRUE(live) << "RL and DTS for APWE 06B";
  EXPECT_TRUE(stored) << "the stored view shows the same page until Esc";
  EXPECT_EQ(BridgeDirectory[0][0], 42);
  EXPECT_EQ(StoredBody(0)[bridge_body::kKind], 42);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 100);
  EXPECT_FLOAT_EQ(common::ReadF32LE(StoredBody(0) + bridge_body::kReadings), 961.5f);
  EXPECT_STREQ(reinterpret_cast<const char*>(StoredBody(0) + bridge_body::kCable), "APWE 06B");
}

TEST_F(ResistanceTest, TheLengthPageTakesTheLineLengthAndMarksTheSave) {
  // Start, stop during the second measurement, LENGTH 2.5 km, SAVE.
  Keys(100, {kStart});
  Keys(1000, {kStart, kF5, '2', kPoint, '5', kEnter, kF1, kEnter});
  Keys(5000, {kEsc});
  RunLoopResistanceTest();
  EXPECT_DOUBLE_EQ(LineLengthKm, 2.5);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 102);
  EXPECT_FLOAT_EQ(common::ReadF32LE(StoredBody(0) + bridge_body::kLineLength), 2.5f);
}

TEST_F(ResistanceTest, LengthEntryTakesOneMetreToNinetyNineKilometres) {
  const struct {
    std::initializer_list<std::uint8_t> keys;
    float length;  // km, as the entry's 32-bit value
  } cases[] = {
      {{kPoint, '0', '0', '1', kEnter}, 0.001f},
      {{'9', '9', kPoint, '9', '9', '9', kEnter}, 99.999f},
      {{kPoint, '0', '0', '0', kEnter}, 1.0f},  // below 1 m: the old length stays
      {{kEsc}, 1.0f},
  };
  BridgeValues[0] = 100.0f;
  for (const auto& c : cases) {
    LineLengthKm = 1.0;
    std::uint64_t at = host.NowMs() + 100;
    for (std::uint8_t key : c.keys) host.ClickKey(at += 100, PanelKeyOf(key));
    LoopResistanceLengthPage();
    EXPECT_FLOAT_EQ(static_cast<float>(LineLengthKm), c.length) << c.length;
    EXPECT_EQ(BridgeSubCode, 102);
  }
}

TEST_F(ResistanceTest, StartOnTheResultScreenMeasuresAgainAtOnce) {
  Keys(100, {kStart});
  Keys(1000, {kStart});  // stops during the second measurement
  Keys(2000, {kStart});  // on the result screen
  Keys(3000, {kStart, kEsc});
  RunLoopResistanceTest();
  EXPECT_GE(MeasurementsFrom(host, 2000), 1);
  for (const auto& e : host.ledEvents())
    if (e.on && e.atMs >= 2000) {
      EXPECT_LT(e.atMs, 2020) << "no wait at the prompt";
      break;
    }
}

TEST_F(ResistanceTest, StartDuringTheFirstMeasurementLeavesNoResult) {
  Keys(100, {kStart});
  Keys(300, {kStart});  // during the first measurement
  Keys(600, {kF1});     // the one key handled: no save
  Keys(1500, {kEsc});   // at the prompt again
  RunLoopResistanceTest();
  EXPECT_EQ(BridgeDirectory[0][0], 0);
  EXPECT_EQ(MeasurementsFrom(host, 600), 0) << "waited at the prompt";
  EXPECT_GE(host.NowMs(), 1500u);
}

TEST_F(ResistanceTest, ThePowerKeyEndsTheMeasuringLoops) {
  // The voltage test measures without a Start.
  const struct {
    void (*run)();
    bool start;
  } tests[] = {{RunLoopResistanceTest, true}, {RunResistance2WireTest, true}, {RunVoltageTest, false}};
  for (const auto& test : tests) {
    if (test.start) Keys(host.NowMs() + 100, {kStart});
    host.ClickKey(host.NowMs() + 1000, PanelKeyOf(kKeyPower));
    test.run();
    EXPECT_EQ(CurrentKey, kKeyPower);
    EXPECT_FALSE(MeasLedLit());
    CurrentKey = 0;
  }
}

TEST_F(ResistanceTest, ACurrentCableWithoutRIsReplacedByTheNextCableWithR) {
  SetStandardCables();
  SelectCable(1, 3);  // jelly-filled cables take their r from group 0
  Keys(100, {kStart});
  Keys(1000, {kStart, kEsc});
  RunLoopResistanceTest();
  EXPECT_EQ(CurrentCableGroup(), 5);
  EXPECT_EQ(CurrentCableIndex(), 0);
  char name[10];
  CurrentCableName(name);
  EXPECT_STREQ(name, "A2YF035g");
}

TEST_F(ResistanceTest, TheLengthPageOffersToStoreOnlyACopperDiameterOf029To14Millimetres) {
  const struct {
    float diameter;
    std::uint8_t offered;
  } cases[] = {{0.2901f, 1}, {1.3999f, 1}, {0.28f, 0}, {1.45f, 0}};
  LineLengthKm = 2.0;
  for (const auto& c : cases) {
    // The loop of two wires of 2 km with this diameter at 20 degrees C.
    BridgeValues[0] = 2.0f * 2000.0f * CopperResistance(c.diameter);
    ShowCableFromLength(1);
    EXPECT_EQ(LoopResistanceSubPage, c.offered) << c.diameter;
  }
}

TEST_F(ResistanceTest, ReadingsOverElevenThousandOhmsAreOutOfRange) {
  const struct {
    std::uint8_t test;
    float a, b, ground;
    bool within;
  } cases[] = {
      {15, 11000.0f, 0, 0, true},   {15, 11000.5f, 0, 0, false},       {17, 5000, 6000, 0, true},
      {17, 5000, 6001, 0, false},   {17, 100, 200, 10950, false},      {17, 503.1f, 505.2f, 1.7f, true},
  };
  for (const auto& c : cases) {
    BridgeValues[0] = c.a;
    BridgeValues[1] = c.b;
    BridgeValues[2] = c.ground;
    EXPECT_EQ(ResistanceWithinRange(c.test), c.within) << int(c.test) << " " << c.a << " " << c.b;
  }
}

TEST_F(ResistanceTest, AResultOutOfRangeCannotBeSaved) {
  BridgeValues[0] = 12000.0f;
  Keys(100, {kF1, kEsc});
  BridgeScreenDone = 0;
  RunBridgeResultScreen(15, NoRedraw, NoRedraw, 1, 242, 143, 147, 153, 1, 0);
  EXPECT_EQ(BridgeDirectory[0][0], 0);
}

TEST_F(ResistanceTest, Resistance2WireShowsTheWireLengthsAndSavesKind76) {
  Keys(100, {kStart});
  Keys(1000, {kStart, kF1, kEnter});
  Keys(3500, {kEsc});
  RunResistance2WireTest();
  // r of APWE 06B at 20 degrees C is 1 / 16.26 ohm/m.
  EXPECT_TRUE(Drew("=503.1" + std::string(kOhm), 234, 97));
  EXPECT_TRUE(Drew("=8.180km", 234, 195)) << "La = Ra x 1/r";
  EXPECT_TRUE(Drew("=8.215km", 234, 207));
  EXPECT_EQ(BridgeDirectory[0][0], 76);
  EXPECT_EQ(StoredBody(0)[bridge_body::kSubCode], 100);
  EXPECT_FLOAT_EQ(common::ReadF32LE(StoredBody(0) + bridge_body::kReadings + 8), 1.7f);
}

using VoltageTest = BridgeTest;

TEST_F(VoltageTest, MeasuresUntilStartAndShowsTheCommonModeFromTheReadings) {
  Keys(3000, {kStart});
  Keys(3500, {kEsc});
  RunVoltageTest();
  EXPECT_GE(MeasurementsFrom(host, 0), 4) << "measurements 11 and 19, again and again";
  EXPECT_EQ(MeasurementsFrom(host, 3001), 0);
  // The demo's readings: AC a-b 0.10068 mV, DC a-b -23.15 mV, AC common 40.23 mV, DC common 11.566 V.
  EXPECT_TRUE(Drew("=40.23mV", 220, 157)) << "Vcom";
  EXPECT_TRUE(Drew("=11.55V", 227, 65)) << "DC Va0 = Vab / 2 + Vcom";
  EXPECT_TRUE(Drew("=11.58V", 227, 77)) << "DC Vb0 = Vcom - Vab / 2";
  EXPECT_TRUE(Drew("=40.28mV", 222, 111)) << "AC Va0";
  EXPECT_FALSE(Drew("=???"));
}

TEST_F(VoltageTest, FromFourVoltsABTheCommonModeIsNotMeasured) {
  const struct {
    float ac, dc;
    bool measured;
  } cases[] = {{4.0f, 0.0f, false}, {0.0f, -4.0f, false}, {0.0f, 4.5f, false}, {3.99f, -3.99f, true}};
  for (const auto& c : cases) {
    log.clear();
    BridgeValues[0] = c.ac;
    BridgeValues[1] = c.dc;
    BridgeValues[4] = -2000000.0f;
    EXPECT_EQ(CompleteVoltageReading(1), 1);
    EXPECT_EQ(Drew("=???", 220, 157), !c.measured) << c.ac << " " << c.dc;
    EXPECT_EQ(Drew("=???", 220, 65), !c.measured);
    EXPECT_EQ(Drew("UNABLE TO MEASURE"), !c.measured);
  }
}

}  // namespace
}  // namespace firmware::testing

namespace firmware::testing {
namespace {

TEST_F(ResistanceTest, TheLoopResultPicksACableOpensTheLibraryAndStoresTheIdentifiedCable) {
  const std::int8_t group = CurrentCableGroup(), index = CurrentCableIndex();
  for (CableEntry& e : CableTable[kUserCableGroup]) e.rValid = e.velocityValid = 0;
  bool picked = false, library = false;
  // Stop, F4 steps the picker one cable on; F6 the library in mode 1 (Esc).
  Keys(100, {kStart});
  Keys(1000, {kStart, kKeyF4, kUp, kEnter});
  host.At(1700, [&] { picked = CurrentCableGroup() != group || CurrentCableIndex() != index; });
  Keys(1800, {kKeyF6});
  host.At(2100, [&] { library = Drew("SELECT CABLE BY ENTER OR CANCEL BY ESC"); });
  // LENGTH 2 km, STO CAB into the user group, named "1" and accepted.
  Keys(2200, {kEsc, kF5, '2', kEnter, kKeyF2, kF1, kKeyF2, '1', kEnter, kEnter, kEsc});
  Keys(6000, {kEsc});
  RunLoopResistanceTest();
  EXPECT_TRUE(picked);
  EXPECT_TRUE(library);
  const CableEntry& stored = CableTable[kUserCableGroup][0];
  EXPECT_STREQ(stored.name, "1");
  EXPECT_EQ(stored.rValid, 1);
  // The loop of two wires of 2 km, at 20 degrees C.
  EXPECT_NEAR(stored.r, CorrectResistanceTo20C(BridgeValues[0] / 4000.0f, static_cast<float>(CableTemperature)),
              1e-6);
}

}  // namespace
}  // namespace firmware::testing
