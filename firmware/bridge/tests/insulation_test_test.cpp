/*
 * Checks the insulation test from the start prompt to the stored result, along with the filter
 * correction, the value display and the stored voltage and insulation page. The InsulationRun
 * tests play whole runs with keys timed in advance. Most of them answer readings through a hook
 * that logs each code and can report Enter at a chosen reading. The InsulationTest cases set the
 * firmware's global values directly and call a single routine.
 */
#include "firmware/bridge/insulation_test.h"

#include <string>

#include "common/byte_order.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/tests/bridge_fixture.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"

namespace firmware::testing {
namespace {

using InsulationTest = BridgeTest;

// The minus key serves as the decimal point in number entry: '2', kPoint, '5' is stored as 2.5 km.
constexpr std::uint8_t kEsc = kKeyEsc, kStart = kKeyStartStop, kEnter = kKeyEnter, kF1 = kKeyF1, kF3 = kKeyF3,
                       kF5 = kKeyF5, kPoint = kKeyMinus;
const std::string kO = kOhm;

// Readings of the codes 3 (Rins), 21 (RAE) and 22 (RBE) in order, and the
// one of them that reports Enter.
int Readings[30];
int ReadingCount = 0;
// An index into Readings, counted from 0; -1 matches no reading, so the sequence runs undisturbed.
int EnterOnReading = -1;
float RaeReading = 0.0f;  // 0: the preset

// Logs the insulation codes and passes other codes through untouched. The index is compared before
// it is incremented, so EnterOnReading = 1 makes the second reading return 8, the status for
// Enter.
int Answer(std::uint8_t code, int status) {
  if (code != 3 && code != 21 && code != 22) return status;
  Readings[ReadingCount] = code;
  if (code == 21 && RaeReading != 0.0f) BridgeValues[0] = RaeReading;
  return ReadingCount++ == EnterOnReading ? 8 : status;
}

// The log and the presets are globals, so they are put back before each test; otherwise one test's
// Enter or RAE value would carry over to the next.
class InsulationRun : public InsulationTest {
 protected:
  void SetUp() override {
    InsulationTest::SetUp();
    ReadingCount = 0;
    EnterOnReading = -1;
    RaeReading = 0.0f;
    BridgeMeasurementAnswer = Answer;
  }
};

TEST_F(InsulationRun, MeasuresTheThreeValuesSavesTheLengthPageAndShowsItAgain) {
  // Start; the sequence takes about 7 s; LENGTH 2.5 km, SAVE.
  Keys(100, {kStart});
  Keys(9000, {kF5, '2', kPoint, '5', kEnter, kF1, kEnter});
  Keys(13000, {kEsc});
  RunInsulationTest();
  EXPECT_EQ(ReadingCount, 9) << "three readings of each value";
  EXPECT_TRUE(Drew("=916.7M" + kO, 229, 95));
  EXPECT_TRUE(Drew("=2.9G" + kO, 229, 107));
  EXPECT_TRUE(Drew("=3.0G" + kO, 229, 119));
  EXPECT_TRUE(Drew("(WITHOUT FILTER KNR62)"));
  // The value per length is the reading times the length: 916.7 M x 2.5 = 2.29 G, shown as 2.3G.
  EXPECT_TRUE(Drew("=2.3G" + kO, 229, 162) && Drew("/km", 265, 162)) << "Rins x 2.5 km";
  EXPECT_EQ(BridgeDirectory[0][0], 41);
  const std::uint8_t* body = StoredBody(0);
  EXPECT_EQ(body[bridge_body::kSubCode], 102);
  EXPECT_EQ(body[bridge_body::kFlags], 0);
  EXPECT_EQ(body[bridge_body::kInsulationSequence], 1);
  EXPECT_FLOAT_EQ(common::ReadF32LE(body + bridge_body::kLineLength), 2.5f);

  ShowFirstStoredBridgeResult();
  EXPECT_TRUE(Drew("=916.7M" + kO, 229, 95)) << "the stored page";
  EXPECT_TRUE(Drew("=3.0G" + kO, 229, 119));
  EXPECT_TRUE(Drew("=2.500km", 229, 150) && Drew("=2.3G" + kO, 229, 162)) << "with its length page";
}

// If Enter comes during the second reading, the first one stands as the result and is marked with
// 'E' and flag bit 3. If it comes during the first, there is nothing to keep: the value is absent,
// with no mark and no flag.
TEST_F(InsulationRun, EnterDuringALaterReadingCutsItShortAndEnterDuringTheFirstLeavesItAbsent) {
  const struct {
    int enterOn;  // reading index: 1 the second Rins reading, 0 the first
    bool rinsPresent;
    std::uint8_t flags;  // bit 3: Rins cut short
  } cases[] = {{1, true, 0x08}, {0, false, 0x00}};
  for (const auto& c : cases) {
    Restart();
    // The hook and its counters are set again for each case, after Restart.
    BridgeMeasurementAnswer = Answer;
    ReadingCount = 0;
    EnterOnReading = c.enterOn;
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kStart});
    Keys(t + 9000, {kF1, kEnter});
    Keys(t + 12000, {kEsc});
    RunInsulationTest();
    // With Enter on reading n the next code must already be 21, so the Rins readings still due are
    // skipped.
    EXPECT_EQ(Readings[c.enterOn + 1], 21) << "RAE follows at once";
    EXPECT_EQ(InsulationPresent[2], c.rinsPresent ? 1 : 0);
    EXPECT_EQ(Shows([] {
                TextX = 187;
                TextY = 95;
                PutChar('E');
              }),
              c.rinsPresent)
        << "'E' beside Rins";
    const std::uint8_t* body = StoredBody(0);
    EXPECT_EQ(body[bridge_body::kFlags], c.flags);
    if (!c.rinsPresent) {
      // Rins is the third stored float, at offset 8, and matches index 2 of InsulationPresent.
      // -20000 marks a value that was not measured.
      EXPECT_FLOAT_EQ(common::ReadF32LE(body + bridge_body::kReadings + 8), -20000.0f);
      EXPECT_TRUE(log.Find("=916.7M" + kO).empty());
    }
  }
}

// The filter takes 1.2 megohms off RAE: 1.5 M is shown as 300 k. A reading of 1.0 M is below the
// filter's own resistance and is shown unchanged.
TEST_F(InsulationRun, TheFilterDeclaredOnTakesItsResistanceOffReadingsAboveIt) {
  const struct {
    float rae;
    std::string shown;
  } cases[] = {{1.5e6f, "=300.0k" + kO}, {1.0e6f, "=1.0M" + kO}};
  for (const auto& c : cases) {
    Restart();
    BridgeMeasurementAnswer = Answer;
    ReadingCount = 0;
    RaeReading = c.rae;
    const std::uint64_t t = host.NowMs();
    Keys(t + 100, {kF3, kStart});  // F3 at the prompt declares the filter
    Keys(t + 9000, {kEsc});
    RunInsulationTest();
    EXPECT_TRUE(Drew(c.shown, 229, 107)) << c.rae;
    EXPECT_TRUE(Drew("(WITH FILTER KNR62)"));
    EXPECT_TRUE(Drew("THE FILTER KNR62 IS ON"));
    EXPECT_EQ(FilterUsed, 1);
  }
}

// Indexes 0 and 1 are corrected by 1.2 megohms and index 2 by 400 k. A reading equal to the filter
// gives 0 and a smaller one is kept. The last case, -390 k, is below the limit too and loses only
// its sign.
TEST_F(InsulationTest, TheFilterCorrectionKeepsReadingsBelowTheFilterAndNeverGoesNegative) {
  const struct {
    int index;
    float reading, corrected;
  } cases[] = {
      {0, 1.5e6f, 3.0e5f}, {1, 1.2e6f, 0.0f}, {0, 1.1e6f, 1.1e6f}, {2, 5.0e5f, 1.0e5f}, {2, -3.9e5f, 3.9e5f},
  };
  FilterOn = 1;
  for (const auto& c : cases) {
    BridgeValues[c.index] = c.reading;
    CorrectForFilter(c.index);
    EXPECT_FLOAT_EQ(BridgeValues[c.index], c.corrected) << c.index << " " << c.reading;
  }
  FilterOn = 0;
  BridgeValues[0] = 1.5e6f;
  CorrectForFilter(0);
  EXPECT_FLOAT_EQ(BridgeValues[0], 1.5e6f) << "no filter declared";
}

TEST_F(InsulationTest, TwentyFiveGigaohmsShowAsAboveTwentyUnlessInHighResolution) {
  // 1 is the normal resolution, which stops at 20 G; 0 is the high one, which prints the figure.
  BridgeResolution = 1;
  DrawInsulationValue(25e9, 229, 95);
  BridgeResolution = 0;
  DrawInsulationValue(25e9, 229, 107);
  EXPECT_TRUE(Drew(">20G" + kO, 229, 95));
  EXPECT_TRUE(Drew("=25.0G" + kO, 229, 107));
}

TEST_F(InsulationTest, LengthDoesNothingWhileNoValueIsPresent) {
  for (int i = 0; i < 3; ++i) BridgeValues[i] = -20000.0f;
  InsulationValueMeasured = 0;
  // If LENGTH were accepted, '2' and Enter would change the line length from 1 km to 2 km.
  Keys(100, {kF5, '2', kEnter, kEsc});
  BridgeScreenDone = 0;
  RunBridgeResultScreen(9, InsulationLengthPage, InsulationLengthPage, 1, 0, 0, 0, 0, 1, 1);
  EXPECT_TRUE(log.Find("LENGTH").empty());
  EXPECT_DOUBLE_EQ(LineLengthKm, 1.0);
}

TEST_F(InsulationTest, StoredVoltageAndInsulationResultsShowTheCommonModeOnlyWhereItWasMeasured) {
  const struct {
    float acCommon;
    bool measurable;
  } cases[] = {{0.5f, true}, {-2000000.0f, false}};
  for (const auto& c : cases) {
    Restart();
    const float values[9] = {3.0f, -1.5f, c.acCommon, 0.25f, 2e8f, 3e8f, 1e8f, 0, 0};
    for (int i = 0; i < 9; ++i) BridgeValues[i] = values[i];
    BridgeSubCode = 102;
    LineLengthKm = 2.0;
    Keys(host.NowMs() + 100, {kEsc});
    ShowVoltageInsulationResult(1);
    EXPECT_TRUE(Drew("=1.500V", 229, 95) && Drew("DC")) << "DC Vab";
    EXPECT_EQ(Drew("=???", 229, 107), !c.measurable);
    EXPECT_EQ(Drew("UNABLE TO MEASURE"), !c.measurable);
    EXPECT_EQ(Drew("=100.0M" + kO, 229, 131), c.measurable) << "Fab";
    // The length page is expected in both cases: 100 M x 2 km = 200 M.
    EXPECT_TRUE(Drew("=200.0M" + kO, 229, 179) && Drew("=2.000km", 229, 167)) << "the length page: Fab x 2 km";
  }
}

TEST_F(InsulationRun, AnAbortedReadingReturnsToThePromptWithoutAResult) {
  // Status 2 on the first RAE reading breaks off the sequence after Rins has already been read, so
  // a partly filled result must not be stored.
  BridgeMeasurementAnswer = [](std::uint8_t code, int status) { return code == 21 ? 2 : status; };
  Keys(100, {kStart});
  Keys(12000, {kEsc});
  RunInsulationTest();
  EXPECT_TRUE(Drew("EXCESSIVE VOLTAGE OR CURRENT ON THE LINE"));
  // Once at the start and once after the message; the Esc at 12000 then leaves the second prompt.
  EXPECT_EQ(log.Find("OPEN THE FAR ENDINGS OF").size(), 2u) << "the prompt again";
  EXPECT_EQ(BridgeDirectory[0][0], 0);
}

}  // namespace
}  // namespace firmware::testing
