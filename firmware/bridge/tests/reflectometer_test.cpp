/*
 * Tests the reflectometer: its settings and their limits, the drawing of live, stored and memory
 * traces, the velocity page, and the saving and checking of records. Keys and probes are scheduled
 * first, then RunTdrTest, EditVelocityFactor or BrowseTdrResults runs until a key ends it. Probes
 * copy pixels and state into locals while the screen is up, since later keys change them. Settings
 * live in globals shared by the firmware routines, so the fixture presets them, and a test may
 * hand them from one run to the next. The last test goes the whole way through the menus from
 * power-on.
 */
#include "firmware/bridge/reflectometer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/tdr_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/reflectometer_trace.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"

namespace firmware::testing {
namespace {

// The row of the plot a sample value is drawn at.
int RowOf(int value) { return 87 - value / 32; }

// Presets the settings, wraps scripted runs and builds stored records. A script has to end with a
// key that leaves the screen, because the run returns only then.
class TdrTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    InitTdrHardware();
    // The single-test settings check leaves these at power-on.
    TdrVelocityDisplay = 0;
    TdrVelocityFactor = 0.7;
    TdrZoom = 4;
    TdrRangeIndex = 3;
    TdrPulseIndex = 2;
    TdrGain = 0;
    TdrCursor = TdrMarker = 501;
    TdrWindowStart = 0;
    // The window depends on the factor and the range, so it is computed after both are set.
    ComputeTdrTimeWindow();
    // With no valid factor in the current cable the preset 0.7 stays in force; a valid one would
    // replace it when a run starts.
    CurrentCable[current_cable::kVelocityValid] = 0;
  }
  void Script(std::initializer_list<std::uint8_t> keys) { Keys(host.NowMs() + 50, keys, 120); }
  void Run(int mode, std::initializer_list<std::uint8_t> keys) {
    Script(keys);
    RunTdrTest(mode);
  }
  // Pixels of plane 1 lit in the column of a sample (zoom 4, window at 0)
  // around the row of a value.
  static int TraceNear(int sample, int value) {
    // At zoom 4 each column stands for four samples, so sample 548 lies in column 137 of the plot.
    // Two rows on either side allow for the slope of the trace within a column.
    const int x = kTdrPlotLeft + sample / 4;
    return Lit(1, x, RowOf(value) - 2, x, RowOf(value) + 2);
  }
  // A stored TDR record in slot 0 with these settings and a flat trace.
  static void StoreRecord(std::uint8_t mode, std::uint8_t pulse, std::uint8_t range, std::uint8_t gain, float factor,
                          std::int16_t level) {
    std::memset(TdrEntryImage, 0, sizeof TdrEntryImage);
    TdrEntryImage[result_entry::kKind] = 30;
    // The checksum covers the bytes before it, so the kind has to be in place first. A sound entry
    // sums to 0 over all its bytes.
    TdrEntryImage[result_entry::kChecksum] = ChecksumOf(TdrEntryImage, result_entry::kChecksum);
    std::memset(TdrBodyImage, 0, sizeof TdrBodyImage);
    TdrBodyImage[tdr_body::kMode] = mode;
    TdrBodyImage[tdr_body::kPulse] = pulse;
    TdrBodyImage[tdr_body::kRange] = range;
    TdrBodyImage[tdr_body::kGain] = gain;
    common::WriteF32LE(TdrBodyImage + tdr_body::kVelocityFactor, factor);
    for (int i = 0; i < kTdrSamples; ++i)
      common::WriteU16LE(TdrBodyImage + tdr_body::kTrace + 2 * i, static_cast<std::uint16_t>(level));
    StoreTdrResult(0);
  }
};

// Index 8 is the 10 ns pulse, shorter than the 25 ns of index 0, so the indexes do not rise with
// pulse length. On type 2, range 2 turns pulse 8 into 1, the shortest it allows, and range 0 turns
// the too long pulse 4 into 8. On type 1 pulse 8 gives way to a listed one even at range 0.
TEST_F(TdrTest, ThePulseStaysAmongThoseTheRangeAllows) {
  struct Case {
    std::uint8_t type, range, pulse, expected;
  };
  for (const Case& c : {Case{2, 0, 4, 8}, Case{2, 5, 0, 4}, Case{2, 0, 8, 8}, Case{2, 1, 8, 8}, Case{2, 2, 8, 1},
                        Case{2, 7, 7, 7}, Case{2, 6, 2, 5}, Case{1, 0, 8, 0}, Case{1, 3, 8, 2}}) {
    TdrHardwareType = c.type;
    TdrRangeIndex = c.range;
    TdrPulseIndex = c.pulse;
    ClampTdrPulse();
    EXPECT_EQ(TdrPulseIndex, c.expected) << "type " << int(c.type) << " range " << int(c.range) << " pulse "
                                         << int(c.pulse);
  }
}

TEST_F(TdrTest, TheTimeWindowIsTheRoundTripOfTheRangeAtTheCurrentCablesFactor) {
  common::WriteF32LE(CurrentCable + current_cable::kVelocityFactor, 0.66f);
  CurrentCable[current_cable::kVelocityValid] = 1;
  Run(1, {kKeyEsc});
  EXPECT_FLOAT_EQ(static_cast<float>(TdrVelocityFactor), 0.66f);
  // 1000 m / 0.66 x 6.6667 ns per metre there and back = 10101 ns.
  EXPECT_EQ(TdrTimeWindow, 10101);
}

TEST_F(TdrTest, StartDrawsThePulseAndBothReflectionsAndStartAgainOffersSave) {
  const auto& trace = ReflectometerTrace();
  int pulse = 0, joint = 0, end = 0;
  std::int32_t circuit = 0, time = 0;
  bool saveOffered = false;
  Script({kKeyStartStop});
  // Taken between the first Start at 50 ms and the second at 500 ms, while the trace is live.
  host.At(host.NowMs() + 400, [&] {
    pulse = TraceNear(12, trace[12]);
    joint = TraceNear(224, trace[224]);
    end = TraceNear(548, trace[548]);
    circuit = DspCommandBlock.circuit;
    time = DspCommandBlock.time;
  });
  Keys(host.NowMs() + 500, {kKeyStartStop});
  host.At(host.NowMs() + 700, [&] { saveOffered = TdrRunState == 1 && TdrSaveOffered && Drew("SAVE"); });
  Keys(host.NowMs() + 800, {kKeyEsc});
  // Removes text drawn earlier, so that "SAVE" can only come from this run.
  log.clear();
  RunTdrTest(1);
  EXPECT_GT(pulse, 0) << "the transmitted pulse at the top";
  EXPECT_GT(joint, 0) << "the negative reflection";
  EXPECT_GT(end, 0) << "the positive reflection";
  EXPECT_EQ(circuit, 13) << "L1";
  // 1000 / 0.7 x 6.6667 = 9523.8, cut to a whole number.
  EXPECT_EQ(time, 9523) << "1 km at 0.7";
  EXPECT_TRUE(saveOffered) << "stopped, with SAVE";
  EXPECT_EQ(TdrRunState, 1);
  EXPECT_EQ(LedPortImage & 0x04, 0) << "the processor is stopped on leaving";
}

TEST_F(TdrTest, SavingStoresTheTraceWithItsSettingsAndL1AndL2IsNotStored) {
  ObjectName[0] = '\0';
  // Start and Start again give a stopped trace, which F1 and Enter save.
  Run(1, {kKeyStartStop, kKeyStartStop, kKeyF1, kKeyEnter, kKeyEsc});
  ASSERT_EQ(TdrDirectory[0][result_entry::kKind], 30);
  EXPECT_EQ(ByteSum(TdrDirectory[0], result_entry::kSize), 0);
  LoadTdrResult(0);
  EXPECT_EQ(TdrBodyImage[tdr_body::kMode], kTdrL1);
  EXPECT_EQ(TdrBodyImage[tdr_body::kRange], 3);
  EXPECT_EQ(TdrBodyImage[tdr_body::kPulse], 2);
  EXPECT_FLOAT_EQ(common::ReadF32LE(TdrBodyImage + tdr_body::kVelocityFactor), 0.7f);
  EXPECT_EQ(common::ReadS16LE(TdrBodyImage + tdr_body::kTrace + 2 * 12), ReflectometerTrace()[12]);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(TdrBodyImage + 4), 7), "5.58IE2");

  Run(3, {kKeyStartStop, kKeyStartStop, kKeyF1, kKeyEnter, kKeyEsc});
  // The same keys in mode 3 must leave the directory with the one entry from before.
  EXPECT_EQ(TdrDirectory[1][result_entry::kKind], 0) << "L1 & L2 is not stored";
}

TEST_F(TdrTest, LongTermModesKeepTheLowestAndHighestValueOfEachSampleSinceStart) {
  const auto& trace = ReflectometerTrace();
  // Values outside the processor's trace, put in while the run goes on.
  host.At(host.NowMs() + 300, [] {
    // The trace area holds the lowest values and the kMaximum area the highest. Sample 300 is set
    // wider than the trace on both sides and must stay so. The minimum of sample 301 is set too
    // high, and the next sweep must lower it.
    common::WriteU16LE(TdrBodyImage + tdr_body::kTrace + 2 * 300, static_cast<std::uint16_t>(-1500));
    common::WriteU16LE(TdrBodyImage + tdr_body::kMaximum + 2 * 300, 1500);
    common::WriteU16LE(TdrBodyImage + tdr_body::kTrace + 2 * 301, 1500);
  });
  // The keys are 600 ms apart, so the run goes on from 50 to 650 ms and sweeps follow the change
  // made at 300 ms.
  Keys(host.NowMs() + 50, {kKeyStartStop, kKeyStartStop, kKeyEsc}, 600);
  RunTdrTest(7);
  EXPECT_EQ(TdrEnvelope(300, false), -1500);
  EXPECT_EQ(TdrEnvelope(300, true), 1500);
  EXPECT_EQ(TdrEnvelope(301, false), trace[301]) << "lowered to the trace";
  EXPECT_EQ(TdrEnvelope(600, false), trace[600]);
  EXPECT_EQ(TdrEnvelope(600, true), trace[600]);

  Run(8, {kKeyStartStop, kKeyStartStop, kKeyEsc});
  EXPECT_EQ(TdrEnvelope(300, false), trace[300]) << "a new start forgets the old envelopes";
  EXPECT_EQ(TdrChannel, 1) << "L2";
}

TEST_F(TdrTest, SettingKeysStepPulseGainAndRangeWithinTheirTables) {
  // Index 2 is the 500 m range.
  TdrRangeIndex = 2;
  TdrPulseIndex = 1;
  // Pulse: down to 25 ns is refused at 500 m; up stops at 250 ns.
  Run(1, {kKeyF3, kKeyDown, kKeyUp, kKeyUp, kKeyUp, kKeyEnter, kKeyEsc});
  // From index 1 the step down is refused, two steps up reach 3, and the third is refused.
  EXPECT_EQ(TdrPulseIndex, 3);
  EXPECT_EQ(TdrSelectedSetting, 0);
  TdrRangeIndex = 1;
  TdrPulseIndex = 0;
  Run(1, {kKeyF3, kKeyDown, kKeyDown, kKeyEsc});
  EXPECT_EQ(TdrPulseIndex, 8) << "down from 25 ns is 10 ns and stays there";
  Run(1, {kKeyF3, kKeyUp, kKeyEsc});
  // The step up from 10 ns goes from index 8 to index 0, by pulse length and not by index.
  EXPECT_EQ(TdrPulseIndex, 0);

  Run(1, {kKeyF2, kKeyUp, kKeyUp, kKeyDown, kKeyEnter, kKeyF5, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEsc});
  EXPECT_EQ(TdrGain, 1);
  EXPECT_EQ(TdrRangeIndex, 5);
  // Raising the range also moves the pulse, which was still at index 0.
  EXPECT_EQ(TdrPulseIndex, 4) << "5 km takes 500 ns at the least";
  EXPECT_EQ(TdrTimeWindow, static_cast<std::int32_t>(5000 / 0.7 * 6.666666666666667));
}

// TdrZoom is the number of samples per column, so the figure shown runs the other way: 4, 2, 1 are
// shown as 1, 2, 4. Range 0 is 100 m over 1000 samples, or 0.1 m each. At zoom 1 the 250 columns
// cover 25 m, and centring on sample 501 starts the window at 376, from 37.6 to 62.6 m.
TEST_F(TdrTest, ZoomOneShowsTheWholeRangeAndZoomFourFollowsTheCursor) {
  TdrRangeIndex = 0;
  TdrPulseIndex = 0;
  // Zoom shown 4: 250 samples around the cursor at 501; then right held.
  std::uint64_t at = host.NowMs() + 50;
  for (const std::uint8_t key : {kKeyF4, kKeyUp, kKeyUp, kKeyEnter}) host.ClickKey(at += 120, PanelKeyOf(key));
  host.HoldKey(at += 120, PanelKeyOf(kKeyRight), 3000);
  // Esc comes 1000 ms after the right key is let go, so the cursor has stopped by then.
  host.ClickKey(at += 4000, PanelKeyOf(kKeyEsc));
  RunTdrTest(1);
  EXPECT_TRUE(Drew("0.0", 30, 157) && Drew("100.0", 240, 157)) << "zoom shown 1: the whole range";
  EXPECT_EQ(TdrZoom, 1);
  EXPECT_TRUE(Drew("37.6", 30, 157) && Drew(" 62.6", 240, 157)) << "the window centred on the cursor";
  EXPECT_GT(TdrCursor, 376 + 250) << "held, the cursor ran past the window";
  EXPECT_EQ(TdrWindowStart, TdrCursor - 250) << "the window follows the cursor";
  char readout[8];
  std::snprintf(readout, sizeof readout, "%5.1f", TdrCursor / 10.0);
  EXPECT_TRUE(Drew(readout, 209, 172));
}

TEST_F(TdrTest, TheVelocityPageStepsTypesAndRefusesFactorsOutsideItsRange) {
  TdrVelocityFactor = 0.999;
  // 0.999 is the upper end of the range, so the step up has no effect.
  Script({kKeyUp, kKeyEnter});
  EditVelocityFactor();
  EXPECT_DOUBLE_EQ(TdrVelocityFactor, 0.999);

  // In this display the figure is the factor times 150, so 95 stands for 0.633 and 160 for 1.067,
  // which is above the range.
  TdrVelocityDisplay = 2;
  Script({'9', '5', kKeyEnter, kKeyEnter});
  EditVelocityFactor();
  EXPECT_NEAR(TdrVelocityFactor, 95.0 / 150, 1e-9);
  Script({'1', '6', '0', kKeyEnter, kKeyEnter});
  EditVelocityFactor();
  EXPECT_NEAR(TdrVelocityFactor, 95.0 / 150, 1e-9) << "1.067 is refused";

  // Esc after a step takes the stored value back; the second Esc leaves.
  Script({kKeyDown, kKeyDown, kKeyEsc, kKeyEnter});
  EditVelocityFactor();
  EXPECT_NEAR(TdrVelocityFactor, 95.0 / 150, 1e-9);
  EXPECT_TRUE(Drew("V/2"));
}

TEST_F(TdrTest, TheVelocityPageTakesACablesFactorAndStoresItsOwnInTheUserGroup) {
  // An entry with neither value valid counts as free, so clearing both flags makes entry 0 the
  // first free one.
  for (CableEntry& e : CableTable[kUserCableGroup]) e.rValid = e.velocityValid = 0;
  SelectCable(3, 0);
  // F2: the library on the current cable, Enter takes it; Enter stores.
  Script({kKeyF2, kKeyDown, kKeyEnter, kKeyEnter});
  EditVelocityFactor();
  EXPECT_EQ(CurrentCableIndex(), 1);
  EXPECT_FLOAT_EQ(static_cast<float>(TdrVelocityFactor), 0.725f) << "the group's factor in place of 0.7";

  // F1: the working value into the first free user entry, named "7".
  Script({kKeyUp, kKeyF1, kKeyF1, kKeyF2, '7', kKeyEnter, kKeyEnter, kKeyEsc, kKeyEsc, kKeyEsc});
  EditVelocityFactor();
  const CableEntry& stored = CableTable[kUserCableGroup][0];
  EXPECT_STREQ(stored.name, "7");
  EXPECT_EQ(stored.velocityValid, 1);
  // Up raised only the working value by 0.001. That value went into the library, while the Esc
  // keys left the factor in force unchanged.
  EXPECT_NEAR(stored.velocityFactor, TdrVelocityFactor + 0.001, 1e-6);
  EXPECT_EQ(stored.rValid, 0);
}

// Mode 9 keeps the line chosen before and puts its own range, pulse and gain in place of the
// fixture's presets.
TEST_F(TdrTest, FromTheLoadCoilTestTheLineIsMeasuredAtFiveKilometres) {
  TdrMode = kTdrL2;
  Run(9, {kKeyEsc});
  EXPECT_EQ(TdrMode, kTdrL2);
  EXPECT_EQ(TdrRangeIndex, 5);
  EXPECT_EQ(TdrPulseIndex, 4);
  EXPECT_EQ(TdrGain, 4);
  EXPECT_EQ(TdrZoom, 4);
  EXPECT_EQ(TdrChannel, 1);
}

TEST_F(TdrTest, TheKnownDistanceGivesTheFactorWithinTheAcceptableRange) {
  // 1 km, cursor at sample 500: 500 m at factor 0.7.
  TdrCursor = 500;
  Script({kKeyF5, '8', '0', '0', kKeyEnter, '6', '0', '0', kKeyEnter});
  EditVelocityFactor();
  // The distances offered are those that keep the factor between 0.3 and 0.999: 500 x 0.3 / 0.7 =
  // 214.3 and 500 x 0.999 / 0.7 = 713.6. 800 m would need 1.12, while 600 m gives 0.84.
  EXPECT_TRUE(Drew("  214.3 ", 150, 210) && Drew("   713.6 ")) << "d x 0.3 / f to d x 0.999 / f";
  EXPECT_NEAR(TdrVelocityFactor, 600.0 / 500 * 0.7, 1e-9) << "800 m was refused, 600 m taken";

  // Cursor and marker together: no distance, nothing to compute.
  TdrMarker = TdrCursor;
  Script({kKeyF6, '5', kKeyEnter, kKeyEsc, kKeyEsc});
  EditVelocityFactor();
  EXPECT_NEAR(TdrVelocityFactor, 0.84, 1e-9);
}

TEST_F(TdrTest, AStoredTraceIsShownWithZoomCursorAndMarkerAndASettingKeyReturnsToLiveStopped) {
  StoreRecord(kTdrL2, 5, 6, 3, 0.65f, 320);
  // Enter in the list loads the record and its settings; Run(0, ...) below then shows it.
  Keys(host.NowMs() + 50, {kKeyEnter});
  ASSERT_EQ(BrowseTdrResults(0), 0);
  int stored = 0;
  // 9 is none of the run states checked here, so a probe that did not run would show up.
  std::uint8_t viewState = 9;
  host.At(host.NowMs() + 300, [&] {
    stored = Lit(1, kTdrPlotLeft + 10, RowOf(320), kTdrPlotLeft + 10, RowOf(320));
    viewState = TdrRunState;
  });
  Run(0, {kKeyStartStop, kKeyF6, kKeyF1, kKeyRight, kKeyEnter, kKeyF4, kKeyUp, kKeyEnter, kKeyF2, kKeyEsc});
  EXPECT_EQ(stored, 1) << "the stored trace";
  // State 2 is the stored view. The probe comes after Start was pressed, so Start does not leave
  // that view.
  EXPECT_EQ(viewState, 2);
  EXPECT_EQ(TdrMarker, TdrCursor) << "Enter sets the marker";
  EXPECT_EQ(TdrZoom, 2);
  EXPECT_EQ(TdrRangeIndex, 6);
  EXPECT_EQ(TdrRunState, 1) << "GAIN leaves the stored view";
  EXPECT_EQ(TdrSelectedSetting, 2);
  EXPECT_EQ(TdrDirectory[1][0], 0) << "nothing saved from a stored view";
}

TEST_F(TdrTest, TheMemoryTraceIsDrawnDottedBesideTheLiveTrace) {
  // Level 640 puts the memory trace on row 67, a flat line that can be counted apart from the live
  // reflections.
  StoreRecord(kTdrL1, 2, 3, 0, 0.7f, 640);
  Keys(host.NowMs() + 50, {kKeyEnter});
  BrowseTdrResults(0);
  int dotted = 0, live = 0;
  host.At(host.NowMs() + 400, [&] {
    for (int x = 200; x < 240; ++x) dotted += LcdPixel(1, x, RowOf(640));
    live = TraceNear(548, ReflectometerTrace()[548]);
  });
  Keys(host.NowMs() + 50, {kKeyStartStop, kKeyEsc}, 600);
  RunTdrTest(5);
  EXPECT_GT(live, 0);
  // Forty columns are looked at, of which a dotted line lights twenty.
  EXPECT_EQ(dotted, 20) << "every other pixel of the memory trace";
}

// Each record goes wrong in one field only, so each check is tried by itself. NaN fails every
// ordered comparison: a test that looks only for too small or too large would let it through.
TEST_F(TdrTest, AStoredRecordOutsideTheTablesIsNeitherRestoredNorShown) {
  struct Case {
    std::uint8_t mode, pulse, range, gain;
    float factor;
  };
  for (const Case& c : {Case{4, 0, 0, 0, 0.7f}, Case{0, 9, 0, 0, 0.7f}, Case{0, 0, 8, 0, 0.7f},
                        Case{0, 0, 0, 13, 0.7f}, Case{0, 0, 0, 0, 1.5f}, Case{0, 0, 0, 0, std::nanf("")}}) {
    StoreRecord(c.mode, c.pulse, c.range, c.gain, c.factor, 0);
    // Differs from the ranges in the records, so a partial restore would be noticed.
    TdrRangeIndex = 3;
    log.clear();
    Keys(host.NowMs() + 50, {kKeyEnter, kKeyEsc});
    BrowseTdrResults(0);
    // Enter on the bad record must not end the list; Esc is the key that did.
    EXPECT_EQ(CurrentKey, kKeyEsc) << "the list stays";
    EXPECT_EQ(TdrRangeIndex, 3);
    EXPECT_TRUE(Drew("RESULT CANNOT BE SHOWN"));
  }
  StoreRecord(kTdrL2Lt, 8, 0, 12, 0.999f, 0);
  Keys(host.NowMs() + 50, {kKeyEnter});
  BrowseTdrResults(0);
  EXPECT_EQ(CurrentKey, kKeyEnter) << "the edges of the tables load";
  EXPECT_EQ(TdrMode, kTdrL2Lt);
}

TEST_F(TdrTest, ThePowerOnCheckRemovesEntriesOfAWrongKindOrSum) {
  for (int slot = 0; slot < 4; ++slot) {
    std::memset(TdrDirectory[slot], 0, result_entry::kSize);
    // The kinds become 30, 33, 32 and 30. Slot 1 has a wrong kind with a correct sum, while slot 2
    // has a valid kind and gets a wrong sum from the changed byte below.
    TdrDirectory[slot][0] = static_cast<std::uint8_t>(slot == 1 ? 33 : 30 + slot % 3);
    TdrDirectory[slot][result_entry::kChecksum] = ChecksumOf(TdrDirectory[slot], result_entry::kChecksum);
  }
  TdrDirectory[2][5] ^= 1;
  ValidateTdrResults();
  EXPECT_EQ(TdrDirectory[0][0], 30);
  // Slots 1 and 2 are removed and the entries behind them close up, so the entry of slot 3 ends in
  // slot 1.
  EXPECT_EQ(TdrDirectory[1][0], 30 + 3 % 3) << "slot 3 moved down twice";
  EXPECT_EQ(TdrDirectory[2][0], 0);
  EXPECT_TRUE(TdrBoardPresent);
}

}  // namespace
}  // namespace firmware::testing

namespace firmware::testing {
namespace {

TEST_F(TdrTest, MeasuredSavedReopenedAndComparedFromTheMenus) {
  const auto& trace = ReflectometerTrace();
  // TDR TESTS is the second item of the MAIN MENU, L1 the first of its menu.
  Keys(6000, {kKeyDown, kKeyEnter, kKeyEnter, kKeyStartStop});
  int live = 0;
  // The product is above 0 only if both reflections are drawn.
  host.At(7200, [&] { live = TraceNear(548, trace[548]) * TraceNear(224, trace[224]); });
  Keys(7300, {kKeyStartStop, kKeyF1, kKeyEnter});
  // STORED RESULTS five up from TDR TESTS, TDR RESULTS third in its menu.
  Keys(9000, {kKeyEsc, kKeyEsc, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyUp, kKeyEnter, kKeyDown, kKeyDown, kKeyEnter,
              kKeyEnter});
  std::uint8_t viewState = 9;
  int stored = 0;
  host.At(11000, [&] {
    viewState = TdrRunState;
    stored = TraceNear(548, trace[548]);
  });
  // Zoom, cursor and marker keys and the help page are used in the stored view; F2 after them is
  // the setting key that leaves it.
  Keys(11100, {kKeyF4, kKeyUp, kKeyEnter, kKeyRight, kKeyEnter, kKeyHelp});
  bool help = false;
  host.At(12200, [&] { help = LayerSetBase == 3; });
  Keys(12300, {kKeyEsc, kKeyF2});
  std::uint8_t afterSetting = 9;
  host.At(12800, [&] { afterSetting = TdrRunState; });
  // Back to TDR TESTS: five down from STORED RESULTS; L1 & M seventh in its menu.
  Keys(12900, {kKeyEsc, kKeyEsc, kKeyEsc, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyDown,
               kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter, kKeyEnter, kKeyStartStop});
  int memory = 0, compared = 0;
  host.At(16500, [&] {
    memory = TdrMode == kTdrL1AndM;
    // At zoom 4 column x shows sample (x - left) x 4. The dotted memory trace alone lights every
    // other one of these ten columns, hence the limit of 5 below.
    for (int x = 100; x < 110; ++x) compared += LcdPixel(1, x, RowOf(trace[(x - kTdrPlotLeft) * 4]));
  });
  Keys(16600, {kKeyEsc, kKeyEsc, kKeyEsc});
  // The whole sequence above runs here; the probes write to locals of this test, which outlive the
  // call.
  PowerOnUntil(18000);
  EXPECT_GT(live, 0) << "the pulse's two reflections";
  EXPECT_EQ(TdrDirectory[0][0], 30) << "stored as a TDR result";
  EXPECT_EQ(viewState, 2);
  EXPECT_GT(stored, 0);
  EXPECT_TRUE(help);
  EXPECT_EQ(afterSetting, 1) << "a setting key returns to the stopped live screen";
  EXPECT_EQ(memory, 1);
  EXPECT_GE(compared, 5) << "the memory trace beside the live one";
}

}  // namespace
}  // namespace firmware::testing
