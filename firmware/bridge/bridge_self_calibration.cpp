/*
 * Calibrates the bridge's ranges and the three test leads, each behind a prompt page. Self
 * calibration waits for Start, then measures once or, with HiRes on, walks a table of screens that
 * measure, print raw readings and wait for a key. Readings pass from a measurement to the drawing
 * code through BridgeValues, so they must be drawn before the next measurement. Lead calibration
 * repeats passes until its prompt or result screen ends it, and copies readings into
 * TestLeadResistances only after a measurement with status 1.
 */
#include "firmware/bridge/bridge_self_calibration.h"

#include <cstring>
#include <iterator>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/host.h"
#include "firmware/core/test_mode.h"

namespace firmware {

double TestLeadResistances[kTestLeadCount] = {};

namespace {

using namespace page;

constexpr BridgeTestCode kLeadCalibrationTest = 24;
constexpr std::uint8_t kLeadCode = 0, kSelfCalibrationCode = 14;
constexpr std::uint8_t kMicroSign = 0x80, kFilledCircle = 0x1F;
constexpr double kSmallestLead = 0.1;
constexpr int kMilli = 4;  // in PrefixChars

enum class Readings { kRangeOffsets, kOffsets, kOneValue, kNone };

// The screens of the self calibration while HiRes is on, each labelled by
// the text kTextSelfCalLabels + its position.
struct SelfCalScreen {
  std::uint8_t code;  // 0: nothing measured
  Readings readings;
};
// The row order is tied to the text ids: row 2 takes kTextSelfCalLabels + 2, so a row that is
// added or moved needs its label moved too.
constexpr SelfCalScreen kSelfCalScreens[] = {
    {15, Readings::kRangeOffsets}, {12, Readings::kOffsets}, {14, Readings::kOneValue},
    {13, Readings::kOneValue},     {16, Readings::kOneValue}, {0, Readings::kNone},
};

// Prints what the last measurement left in BridgeValues, scaled by kind: 0.25 appears as
// M0=0.250mV among the range offsets but as 250.000 with the micro sign among the offsets, and
// 2500 appears as 2.500V in the single reading.
void ShowReadings(Readings readings) {
  static constexpr const char* kOffsetNames[] = {"DMM", "U1LG", "U1HG", "Ua", "Ub", "CHOP"};
  switch (readings) {
    case Readings::kRangeOffsets:
      for (int i = 0; i < 5; ++i) {
        SetTextPosition(160, 143 + 12 * i);
        LcdPrintf("M%d=%.3fmV", i, static_cast<double>(BridgeValues[i]));
      }
      break;
    case Readings::kOffsets:
      for (int i = 0; i < 6; ++i) {
        SetTextPosition(160, 143 + 12 * i);
        LcdPrintf("%s=%.3f", kOffsetNames[i], BridgeValues[i] * 1000.0);
        PutChar(kMicroSign);
        PutChar('V');
      }
      break;
    case Readings::kOneValue:
      SetTextPosition(160, 143);
      DrawStringCentered("M0=");
      LcdPrintf("%6.3fV", BridgeValues[0] * 0.001);
      break;
    case Readings::kNone: break;
  }
}

// Enter alone moves on, as the for header has no step; Start comes round to the same screen, which
// is cleared and measured again. Enter on the last row ends the loop.
void RunHiResSelfCalibration() {
  for (std::size_t screen = 0; screen < std::size(kSelfCalScreens);) {
    const SelfCalScreen& s = kSelfCalScreens[screen];
    ClearLayer(kPlane0);
    DrawSelfCalPrompt();
    TextAt(kTextSelfCalLabels + static_cast<TextId>(screen), 10, 143);
    if (s.code != 0) RunBridgeMeasurement(s.code);
    ShowReadings(s.readings);
    const std::uint8_t key = WaitEnterOrStart();
    if (key == kKeyPower) return;
    if (key == kKeyEnter) ++screen;
  }
}

void DrawLead(double ohms, std::int32_t y) {
  if (ohms >= kSmallestLead) {
    Value(ohms, 229, y, 4, 2, unit_char::kOhm);
    return;
  }
  const char milli[] = {static_cast<char>(PrefixChars[kMilli]), '\0'};
  const char ohm[] = {static_cast<char>(UnitChars[unit_char::kOhm]), '\0'};
  SetTextPosition(229, y);
  LcdPrintf("<100%s%s", milli, ohm);
}

// The letter is added only when blank, letter and NUL still fit: with 40 bytes the text may hold
// up to 37 characters, else the label stays without a letter.
void DrawLeadLabel(std::int32_t y, char lead) {
  char text[40];
  GetTextById(kTextTestLead, text, sizeof text);
  const std::size_t used = std::strlen(text);
  if (used + 2 < sizeof text) {
    text[used] = ' ';
    text[used + 1] = lead;
    text[used + 2] = '\0';
  }
  RightStringAt(text, 227, y);
}

}  // namespace

void InitBridgeSelfCalibration() { ClearTestLeadResistances(); }

void ClearTestLeadResistances() {
  for (double& lead : TestLeadResistances) lead = 0.0;
}

// Other keys are read and dropped; the power key is returned too, so that a caller can leave
// instead of waiting on.
std::uint8_t WaitEnterOrStart() {
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEnter || CurrentKey == kKeyStartStop || CurrentKey == kKeyPower) return CurrentKey;
  }
}

void DrawSelfCalPrompt() {
  CentredAt(kTextSelfCalibrationTitle, 160, 13);
  CentredAt(kTextDisconnectAllLeads, 160, 83);
  CentredAt(kTextPressTheStartButton, 160, 95);
  CentredAt(kTextDoNotInterrupt, 160, 119);
}

void BridgeSelfCalibration() {
  BeginPage();
  DrawSelfCalPrompt();
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
    if (CurrentKey == kKeyStartStop) break;
  }
  if (HiRes)
    RunHiResSelfCalibration();
  else
    RunBridgeMeasurement(kSelfCalibrationCode);
}

// The label rows 95, 107 and 119 are the rows on which the lead values are drawn later, so both
// must move together.
void DrawLeadCalFrame() {
  CentredAt(kTextCalibrationOfLeads, 160, 13);
  DrawLeadLabel(95, 'A');
  DrawLeadLabel(107, 'B');
  DrawLeadLabel(119, 'E');
  DrawBridgeConnection(60, 85, 0x86, ' ');
  DrawHLine(30, 164, 30, 1);
  DrawVLine(30, 152, 12, 1);
  GlyphAt(FirmwareLanguage == 2 ? 'E' : '0', 15, 160);
  GlyphAt(kFilledCircle, 60, 160);
}

void BridgeTestLeadCalibration() {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  for (;;) {
    if (!StartBridgePass(kLeadCalibrationTest, DrawLeadCalFrame, PromptJoinWiresGround)) break;
    const int status = RunBridgeMeasurement(kLeadCode);
    if (CurrentKey == kKeyPower) break;
    ClearAttentionRows();
    BridgeScreenDone = 0;
    // A failed pass keeps the lead values of the last good one and goes back to the prompt.
    if (status != 1) {
      AttentionCalibrationNotCompleted();
      BridgeScreenExit = 0;
      continue;
    }
    TestLeadResistances[0] = BridgeValues[0];
    TestLeadResistances[1] = BridgeValues[1];
    // The third lead comes from index 3; BridgeValues[2] is passed over.
    TestLeadResistances[2] = BridgeValues[3];
    AttentionCalibrationCompleted();
    for (int lead = 0; lead < kTestLeadCount; ++lead) DrawLead(TestLeadResistances[lead], 95 + 12 * lead);
    BridgeStatus = 1;
    RunBridgeResultScreen(kLeadCalibrationTest, NoRedraw, NoRedraw, 1, 0, 0, 0, 0, 1, 0);
    // Another pass starts only while BridgeScreenDone is set, which is why it is cleared before
    // the result screen runs.
    if (CurrentKey == kKeyPower || !BridgeScreenDone) break;
  }
  EndBridgeTest();
}

}  // namespace firmware
