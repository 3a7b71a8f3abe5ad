/*
 * Tests the TOVA measurement from its arithmetic to its stored record. The model tests work on the
 * curves and coefficients in AutoBodyImage, which ComputeTovaModels fills before RescaleTovaCurve
 * is tried on them. The screen tests queue keys and snapshot callbacks by time, then call a
 * function that blocks until one of the queued keys ends it. What was shown is judged from the
 * screen and from a log of drawn texts, which keeps those of earlier pages too.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "common/byte_order.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/tests/firmware_screen_fixture.h"
#include "firmware/headless/text_log.h"
#include "firmware/xdsl/auto_result_viewer.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/tova_measurement.h"
#include "firmware/xdsl/tova_result.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware::testing {
namespace {

float BodyFloat(std::size_t offset) { return common::ReadF32LE(AutoBodyImage + offset); }
std::int32_t BodyWord(std::size_t offset) { return common::ReadS16LE(AutoBodyImage + offset); }
// Elements count from 0 and are two bytes wide; whether element i belongs to tone i or to tone i +
// 1 depends on the curve.
std::int32_t Element(std::size_t curve, int i) { return BodyWord(curve + 2 * static_cast<std::size_t>(i)); }
std::string Field(const std::uint8_t* entry, std::size_t offset) { return reinterpret_cast<const char*>(entry + offset); }

// The fixed model's 101.59 rounded to one decimal, with the blanks the page draws around it.
constexpr const char* kTovaShown = " 101.6 dB  ";

class TovaTest : public FirmwareScreenTest {
 protected:
  bool Logged(const char* text) const { return !log.Find(text).empty(); }
  // A fresh kind-13 record as a measurement leaves it.
  static void NewRecord() {
    AutoEntryImage[auto_entry::kKind] = 13;
    common::WriteU16LE(AutoBodyImage + tova_body::kReceiveAtMaster, 1);
  }
  headless::TextLog log;
};

// The codes the tests grant: 7 for level 1, 8 for level 2.
bool TestCodes(const char* name, const char* digits) {
  return (std::strcmp(name, "TOVA_LEVEL_1") == 0 && std::strcmp(digits, "7") == 0) ||
         (std::strcmp(name, "TOVA_LEVEL_2") == 0 && std::strcmp(digits, "8") == 0);
}

TEST_F(TovaTest, BothModelsGiveTheDocumentedValuesAndCurves) {
  NewRecord();
  ComputeTovaModels();
  // This is the loss at tone 232, about 1 MHz: with k from below, (0.25 + 0.2609 + 0.4872) x
  // 101.78 = 101.59. The fitted coefficients belong to the constant, the root and the linear term,
  // and give 1.946 + 89.025 + 13.177 = 104.148 there.
  EXPECT_NEAR(BodyFloat(tova_body::kFixedTova), 101.59, 0.01);
  EXPECT_NEAR(BodyFloat(tova_body::kFittedTova), 104.15, 0.01);
  EXPECT_NEAR(BodyFloat(tova_body::kFittedA), 1.94597, 1e-4);
  EXPECT_NEAR(BodyFloat(tova_body::kFittedA + 4), 5.84480, 1e-4);
  EXPECT_NEAR(BodyFloat(tova_body::kFittedA + 8), 0.0567956, 1e-5);
  // Scales the model so that tone 72 has a loss of 55.63 dB; the curves hold hundredths of a dB,
  // hence the factor 100 below.
  const double k = 55.63 / (0.25 + 0.01713 * std::sqrt(72.0) + 0.0021 * 72);
  const auto model = [&](int t) { return (0.25 + 0.01713 * std::sqrt(t) + 0.0021 * t) * 100 * k; };
  // Measured curve: the model, tilted by 0.1 dB a tone above tone 72.
  EXPECT_NEAR(Element(tova_body::kMeasuredCurve, 71), model(71), 1.0);
  // The tilt takes off 10 hundredths per tone above 72: (200 - 72) x 10 = 1280, which is 2000 -
  // 720.
  EXPECT_NEAR(Element(tova_body::kMeasuredCurve, 200), model(200) + 720 - 2000, 1.0);
  // Fixed curve: element i - 1 holds the untilted model of tone i from 72 on.
  EXPECT_EQ(Element(tova_body::kFixedCurve, 10), Element(tova_body::kMeasuredCurve, 10));
  // By the choice of k, model(72) is 5563; this curve stores it one element lower than the fitted
  // curve does.
  EXPECT_NEAR(Element(tova_body::kFixedCurve, 71), model(72), 1.0);
  EXPECT_NEAR(Element(tova_body::kFixedCurve, 254), model(255), 1.0);
  // Fitted curve: through the reference loss at tone 72.
  EXPECT_NEAR(Element(tova_body::kFittedCurve, 72), 5563, 30);
  // Low tones keep the measured values, here at element 5. At tone 72 a shift by one element would
  // change the loss by about 40, more than the 30 allowed above.
  EXPECT_EQ(Element(tova_body::kFittedCurve, 5), Element(tova_body::kMeasuredCurve, 5));
}

TEST_F(TovaTest, RescaleFollowsTheMeasuredLossAtTheReferenceTone) {
  NewRecord();
  ComputeTovaModels();
  RescaleTovaCurve();
  const std::int32_t before = Element(tova_body::kFixedCurve, 150);
  const std::int32_t measured = Element(tova_body::kMeasuredCurve, 71);
  // Element 71 is the loss the fixed model is scaled to. The model is proportional to it, so
  // doubling it doubles the curve, with 3 hundredths allowed for rounding. The doubled values
  // still fit a signed 16-bit word.
  common::WriteU16LE(AutoBodyImage + tova_body::kMeasuredCurve + 2 * 71, static_cast<std::uint16_t>(2 * measured));
  RescaleTovaCurve();
  EXPECT_NEAR(Element(tova_body::kFixedCurve, 150), 2 * before, 3);
  // Stored coefficients that make the model vanish leave no value, not garbage.
  common::WriteF32LE(AutoBodyImage + tova_body::kFixedA, 0.0f);
  common::WriteF32LE(AutoBodyImage + tova_body::kFixedA + 4, 0.0f);
  common::WriteF32LE(AutoBodyImage + tova_body::kFixedA + 8, 0.0f);
  // With three zero coefficients the model's loss at the reference tone is 0, and scaling by it
  // would divide by zero.
  RescaleTovaCurve();
  EXPECT_EQ(Element(tova_body::kFixedCurve, 150), kNoValue);
}

TEST_F(TovaTest, MasterMenuMeasuresSavesAndTheStoredRecordShowsTheSamePage) {
  const int item = 10 + (MenuItemVisible(kTextAdsl2Plus) ? 1 : 0);
  ASSERT_TRUE(MenuItemVisible(kTextTovaMeasurement));
  bool screen = false, incompatible = false, result = false;
  // With ADSL2+ visible, item is 11 and the ten Downs run from 20 to 65 ms, before the Enter at
  // 100.
  for (int i = 0; i < item - 1; ++i) Keys(20 + 5 * static_cast<std::uint64_t>(i), {kKeyDown}, 1);
  Keys(100, {kKeyEnter});
  host.At(700, [&] {
    screen = ShowsText(kTextTovaMeasurement, 160, 20, Align::kCentred) &&
             ShowsText(kTextLossAt1MHz, 160, 35, Align::kCentred);
    // The demo's far end offers a termination below 500.
    incompatible = ShowsText(kTextIncompatible, 264, 113, Align::kCentred);
  });
  Keys(800, {kKeyStartStop});
  host.At(3500, [&] { result = Logged(kTovaShown) && ShowsText(kTextTovaResultTitle, 160, 18, Align::kCentred); });
  Keys(4000, {kKeyF1});
  Keys(5000, {kKeyEnter});
  Keys(7000, {kKeyEsc});  // saved: straight back to the measurement screen
  Keys(7500, {kKeyEsc});
  Keys(8000, {kKeyPower});
  RunMenu(kMasterModeMenu);
  EXPECT_TRUE(screen);
  EXPECT_TRUE(incompatible);
  EXPECT_TRUE(result);
  ASSERT_EQ(AutoDirectory[0][auto_entry::kKind], 13);
  EXPECT_EQ(Field(AutoDirectory[0], auto_entry::kProgramName), "TOVA");
  EXPECT_EQ(Field(AutoDirectory[0], auto_entry::kSystemName), "TOVA  ");

  // Without this the text logged by the first showing would count for the stored page as well.
  log.clear();
  bool stored = false;
  // The clock has moved on during the first run, so the new keys are timed from now.
  const std::uint64_t now = host.NowMs();
  Keys(now + 200, {kKeyEnter});
  host.At(now + 1500, [&] { stored = Logged(kTovaShown) && ShowsText(kTextObjectLabel, 64, 50, Align::kRight); });
  Keys(now + 2000, {kKeyEsc, kKeyEsc});
  StoredAutoResults();
  EXPECT_TRUE(stored);
  // The loaded record: the loss-estimate blocks as measured.
  const auto param = [](std::size_t offset) { return common::ReadS16LE(AutoParamsImage + auto_params::kSystemParams + offset); };
  EXPECT_EQ(param(0), 13);
  EXPECT_EQ(param(2), kTextTova);
  EXPECT_EQ(param(12), 255);
  EXPECT_EQ(AutoParamsImage[auto_params::kSystemParams + 42], 153);
  EXPECT_EQ(BodyWord(tova_body::kFormat), 2);
  EXPECT_EQ(BodyWord(tova_body::kLevel600), 600);
  EXPECT_EQ(BodyWord(tova_body::kReceiveAtMaster), 1);
  EXPECT_EQ(AutoBodyImage[auto_body::kToneResolutionFlag], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(AutoBodyImage + auto_body::kVersion)), "5.58IE2");
}

TEST_F(TovaTest, KeyTwoFollowsTheGrantedLevel) {
  SetServiceCodeChecker(TestCodes);
  struct Case {
    std::uint8_t granted;
    std::initializer_list<std::uint8_t> keys;
    bool engineering, normal;  // what the page shows at the end
    std::uint8_t grantedAfter;
  } const cases[] = {
      {0, {'2', '8', kKeyEnter}, true, false, 2},  // the prompt grants level 2
      {0, {'2', '7', kKeyEnter}, false, true, 1},
      {1, {'2'}, false, true, 1},                   // nothing happens
      {2, {'2'}, true, false, 2},
      {2, {'2', '2'}, false, true, 2},
  };
  for (const Case& c : cases) {
    NewRecord();
    // Each case sets the level afresh, as the one before may have raised it through the prompt.
    TovaAccessGranted = c.granted;
    bool engineering = false, normal = false;
    const std::uint64_t now = host.NowMs();
    Keys(now + 100, c.keys, 200);
    host.At(now + 1500, [&] {
      engineering = ShowsText(kTextPausal, 5, 60 + 40);
      normal = ShowsText(kTextTovaLabel, 155, 140, Align::kRight);
    });
    Keys(now + 2000, {kKeyStartStop});
    EXPECT_EQ(ShowTovaResult(0), kKeyStartStop);
    EXPECT_EQ(engineering, c.engineering) << int(c.granted) << " " << c.keys.size();
    EXPECT_EQ(normal, c.normal) << int(c.granted) << " " << c.keys.size();
    EXPECT_EQ(TovaAccessGranted, c.grantedAfter);
  }
  // Takes out the test codes, which would otherwise stay in force after this test.
  SetServiceCodeChecker(nullptr);
}

TEST_F(TovaTest, GraphShowsBothCurvesWithAToneCursor) {
  NewRecord();
  bool atStart = false, moved = false, table = false;
  Keys(100, {kKeyF4});
  // Tones are 4.3125 kHz apart: the cursor starts at 232 x 4.3125 = 1000.5, shown as 1000, and one
  // step right gives 1004.8, shown as 1005.
  host.At(500, [&] { atStart = Logged(" 1000 ") && Logged("232 )"); });
  Keys(600, {kKeyRight});
  host.At(900, [&] { moved = Logged(" 1005 ") && Logged("233 )"); });
  Keys(1000, {kKeyF3});
  host.At(1400, [&] { table = ShowsText(kTextMeasuredCurveLabel, 160, 3, Align::kCentred); });
  Keys(1500, {kKeyF2, kKeyEsc, kKeyStartStop});
  EXPECT_EQ(ShowTovaResult(1), kKeyStartStop);
  EXPECT_TRUE(atStart);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(table);
}

TEST_F(TovaTest, EscOnAnUnsavedResultAsksAndNoKeepsThePage) {
  bool asked = false, kept = false, back = false;
  ImpedanceIndex = 2;
  Keys(300, {kKeyF4, kKeyUp, kKeyEnter});  // 100 -> 120 ohm for this measurement only
  Keys(1000, {kKeyStartStop});
  Keys(3500, {kKeyEsc});
  host.At(3800, [&] { asked = ShowsText(kTextUnsavedResults, 160, 100, Align::kCentred); });
  // F5 answers No here; the F2 sent after the next Esc drops the result.
  Keys(4000, {kKeyF5});
  // The log already holds the value from the first showing, so it is the title on the screen that
  // proves the page is back.
  host.At(4300, [&] { kept = Logged(kTovaShown) && ShowsText(kTextTovaResultTitle, 160, 18, Align::kCentred); });
  Keys(4500, {kKeyEsc, kKeyF2});
  host.At(5200, [&] { back = ShowsText(kTextTovaMeasurement, 160, 20, Align::kCentred); });
  Keys(5500, {kKeyEsc});
  RunTovaMeasurement();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(back);
  EXPECT_EQ(AutoDirectory[0][auto_entry::kKind], 0) << "the dropped result is not stored";
  EXPECT_EQ(TovaImpedance, 1);
  EXPECT_EQ(common::ReadU16LE(AutoParamsImage + auto_params::kSystemParams + 36), 1);
  EXPECT_EQ(ImpedanceIndex, 2) << "the single tests keep their impedance";
}

}  // namespace
}  // namespace firmware::testing
