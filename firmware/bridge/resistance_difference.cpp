/*
 * Measures the sum and the difference of two wires' resistances and shows how unequal the wires
 * are; a separate loop buzzes while a and b are joined by a low resistance. RunDifferenceTest
 * gives RunBridgePasses one callback that measures and one that holds the result. Both work on
 * BridgeValues, where slots 0 and 1 are read and slots 4 and 6 to 8 are derived by
 * ComputeResistanceDifference. The drawing functions take their layout from
 * ResistanceDifferenceMode, which must be set before they are called.
 */
#include "firmware/bridge/resistance_difference.h"

#include <cmath>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/power_on.h"

namespace firmware {

namespace {

using namespace page;

constexpr std::uint8_t kDifferenceCode = 17;
constexpr float kLoopLimit = 11000.0f;
constexpr float kDisturbingLimit = 1300.0f;
constexpr float kBuzzBelow = 1190.0f;  // ohms between a and b
constexpr std::uint8_t kKeyBeepLength = 5;
constexpr std::uint8_t kApproxSign = 0x85;

// split must agree with ResistanceDifferenceMode: split decides whether the derived values are
// computed, the mode whether they are drawn.
struct DifferenceTest {
  BridgeTestCode test;
  void (*prompt)();
  bool split;  // the position and percentage of mode 2
};

// A difference no greater than the sum: both wires have a resistance.
bool DifferenceWithinSum(const DifferenceTest& t) {
  // With a sum of 100 and a difference of 20 the wires are 60 and 40 ohms; a difference of 120
  // would make one of them -10, which points to a bad connection.
  const float* v = BridgeValues;
  return std::fabs(t.split ? v[6] : v[1]) <= v[0];
}

// Both callbacks share valid by reference, so the save key is offered only when the last pass drew
// its values.
void RunDifferenceTest(const DifferenceTest& t) {
  bool valid = false;
  const auto measure = [&] {
    const int status = MeasureBridgePass(kDifferenceCode);
    valid = false;
    if (status == kPoweredOff) return status;
    // The sign is dropped first, because the limit check, the derived values and the comparison
    // with the difference all expect a sum that is not negative.
    BridgeValues[0] = std::fabs(BridgeValues[0]);
    if (t.split) ComputeResistanceDifference();
    if (status == 1) {
      if (BridgeValues[0] > kLoopLimit) {
        ShowStrapOpen();
      } else if (DifferenceWithinSum(t)) {
        DrawResistanceDifferenceValues();
        valid = true;
      } else {
        ShowCheckConnection();
      }
    }
    return status;
  };
  const auto hold = [&](std::uint8_t status) {
    // A high disturbing voltage only raises the message; the result stays valid and can still be
    // saved.
    if (BridgeDisturbingVoltage() > kDisturbingLimit) AttentionDisturbingVoltage();
    if (valid) DrawSoftKeyLabel(1, kTextSaveKey);
    RunBridgeResultScreen(t.test, NoRedraw, NoRedraw, status, 0, 0, 0, 0, 1, valid ? 1 : 0);
  };
  RunBridgePasses(t.test, DrawResistanceDifferenceFrame, t.prompt, measure, hold);
}

// The mark at x, then the signed value 7 pixels on, its sign written over
// the printer's "=".
void SignedOhms(double value, std::int32_t x, std::int32_t y, std::uint8_t mark) {
  GlyphAt(mark, x, y);
  Ohms(value, x + 7, y);
  // Has to come after Ohms, which prints its own "=" in this place.
  GlyphAt(static_cast<std::uint8_t>(SignCharacter(static_cast<float>(value))), x + 7, y);
}

}  // namespace

// Both denominators come to half the sum, so slot 4 is the larger resistance over the mean of the
// two. For a sum of 100 and a difference of 20, Ra is 60, Rb 40 and the ratio 60 / 50 = 1.2; a
// difference of -20 swaps the wires and gives 1.2 again.
void ComputeResistanceDifference() {
  float* v = BridgeValues;
  v[6] = v[1];
  v[7] = (v[0] + v[1]) / 2.0f;
  v[8] = (v[0] - v[1]) / 2.0f;
  const float ra = v[7], rb = v[8];
  v[4] = ra <= rb ? rb / (v[1] / 2.0f + rb) : ra / (ra - v[1] / 2.0f);
  if (v[4] < 1.0f) v[6] = -std::fabs(v[1]);
}

void DrawResistanceDifferenceFrame() {
  CentredAt(kTextResistanceDifferenceBetween, 160, 13);
  TextAt(kTextResistanceLabel, 101, 95);
  TextAt(kTextDifferenceRow, 111, 107);
  RightStringAt("Ra+Rb", 232, 131);
  RightStringAt("Ra-Rb", 232, 143);
  if (ResistanceDifferenceMode == 1) {
    RightStringAt("Ra", 232, 107);
    RightStringAt("Rb", 232, 119);
    DrawBridgeConnection(60, 85, 0xC6, ' ');
    return;
  }
  RightStringAt("Lx/L", 232, 160);
  // The factor 2, the bar and the two rows form the fraction 2 x (Ra-Rb) / (Ra+Rb), whose value is
  // printed beside it as a percentage.
  PrintAt("2", 185, 182);
  RightStringAt("Ra-Rb", 232, 177);
  RightStringAt("Ra+Rb", 232, 189);
  DrawHLine(192, 187, 43, 1);
  DrawBridgeConnection(60, 85, 0x187, ' ');
}

void DrawResistanceDifferenceValues() {
  const float* v = BridgeValues;
  if (ResistanceDifferenceMode == 1) {
    // Worked out here from the sum and the difference, since slots 7 and 8 are filled only for
    // mode 2.
    Ohms((v[0] + v[1]) / 2.0, 234, 107);
    Ohms((v[0] - v[1]) / 2.0, 234, 119);
    Ohms(v[0], 234, 131);
    SignedOhms(v[1], 234, 143, '=');
    return;
  }
  Ohms(v[0], 236, 131);
  SignedOhms(v[6], 234, 143, kApproxSign);
  Ratio(v[4], 234, 160, 5, 3);
  SetTextPosition(234, 182);
  // 60 and 40 ohms give 2 x 20 / 100, shown as 40.0%.
  LcdPrintf("%c%3.1f%c", kApproxSign, std::fabs(2.0 * (v[7] - v[8]) / (v[7] + v[8])) * 100.0, '%');
}

void RunResistanceDifference() {
  ResistanceDifferenceMode = 2;
  if (ResistanceDifferenceMode == 2)
    RunDifferenceTest({30, PromptJoinWiresGround, true});
  else
    RunDifferenceTest({22, PromptJoinThreeWires, false});
}

// Computes nothing itself: for sub code 101 the derived slots must already be in BridgeValues. The
// mode is borrowed for the drawing and then put back to 2.
void ShowBridgeResistanceDifferenceResult(std::uint8_t stored) {
  ResistanceDifferenceMode = BridgeSubCode == 101 ? 2 : 1;
  BeginPage();
  DrawResistanceDifferenceFrame();
  DrawResistanceDifferenceValues();
  ResistanceDifferenceMode = 2;
  if (stored) WaitForEsc();
}

void RunShortSearch() {
  BeginPage();
  CentredAt(kTextSearchShort, 160, 13);
  DrawBridgeConnection(60, 60, 6, ' ');
  const bool german = FirmwareLanguage == 2;
  constexpr TextId kRows[] = {kTextShortSearchRow1, kTextShortSearchRow2, kTextShortSearchRow3,
                              kTextShortSearchRow4};
  for (int row = 0; row < (german ? 3 : 4); ++row) CentredAt(kRows[row], 160, 162 + 12 * row);
  const std::uint8_t ohm = UnitChars[unit_char::kOhm];
  // The ohm sign is placed apart from the text: y 186 is the third row (162 + 2 x 12), and 174 is
  // the second row for German.
  if (FirmwareLanguage == 0) GlyphAt(ohm, 130, 186);
  if (german) GlyphAt(ohm, 188, 174);
  MeasureLedOn();
  for (;;) {
    // Keys are served before the next reading. The three leaving keys stay in CurrentKey for the
    // caller, and other keys are dropped.
    if (KeyPending()) {
      CurrentKey = GetKey();
      if (CurrentKey == kKeyStartStop || CurrentKey == kKeyEsc || CurrentKey == kKeyPower) {
        MeasureLedOff();
        return;
      }
      continue;
    }
    // The beep is set again at each reading below the limit; exactly 1190 ohms stays silent.
    if (ReadAbResistance() < kBuzzBelow) BuzzerByte = kKeyBeepLength;
  }
}

}  // namespace firmware
