/*
 * Runs the tests of the DMM card: each is a constant DmmTest record that RunDmmTest works through
 * as prompt, measurement and result screen. The measuring functions leave their readings in
 * BridgeValues, draw the page and return a status, from which the frame leaves the test, notes a
 * save request or holds the result. Voltage, loop resistance and current are read by DmmMeasure,
 * insulation by a stepwise sequence, and capacitance by its own pair of functions.
 */
#include "firmware/bridge/dmm_tests.h"

#include <cmath>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/dmm_auto_test.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

// A foreign voltage above this turns an insulation or loop reading into out of range in
// DmmMeasure, and keeps the cable keys off the loop page.
constexpr float kForeignVoltageLimit = 4.3f;
constexpr float kLoopCableFloor = 1.0f, kLoopCableCeiling = 2100.0f;
constexpr std::uint8_t kNoCablePage = 9;

// A reading the page draws: measured, or out of range.
bool Drawn(std::uint8_t status) { return status == kDmmMeasured || status == kDmmOutOfRange; }

struct DmmTest {
  BridgeTestCode code;
  TextId title;
  // Measures and draws; canSave tells whether the result may be saved.
  // Returns the last status (6: leave the test).
  std::uint8_t (*measure)(std::uint8_t& canSave);
  BridgePageFunction page1;
  BridgePageFunction page2;
  void (*startScreen)();  // more of the start screen, or nullptr
};

// The frame every DMM test shares: the prompt, the measurement and the
// result screen, again while Start is pressed on it.
void RunDmmTest(const DmmTest& t) {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  // Without the card nothing is measured: the key that ends the message is left in CurrentKey, and
  // EndBridgeTest is not run on this way out.
  if (!DmmCardFitted) {
    ClearLayer(kPlane0);
    DrawBatteryGauge();
    SelectLcdFont(kFontNormal);
    CentredAt(kTextNoDmmCard, 160, 76);
    CentredAt(kTextPressAnyKeyToContinue, 160, 90);
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    return;
  }
  do {
    ClearLayer(kPlane0);
    DrawBatteryGauge();
    // Cleared in each pass, or an F1 from the pass before would still count as a save request.
    DmmSaveRequested = 0;
    DrawDmmHeader(t.title, true);
    if (t.startScreen) t.startScreen();
    if (WaitBridgeStart(t.code) == 3) break;
    ClearLine(200);
    std::uint8_t canSave = 0;
    const std::uint8_t status = t.measure(canSave);
    // Esc skips the result screen even when readings are already drawn, while F1 below still opens
    // it.
    if (status == kDmmEsc || CurrentKey == kKeyPower) break;
    if (status == kDmmF1) DmmSaveRequested = 1;
    BridgeScreenDone = 0;  // set by the Start that repeated the test
    SelectLcdFont(kFontNormal);
    CentredAt(kTextPressStart, 160, 200);
    if (canSave) DrawSoftKeyLabel(1, kTextSaveKey);
    RunBridgeResultScreen(t.code, t.page1, t.page2, 1, 0, 0, 0, 0, 1, canSave);
    if (CurrentKey == kKeyPower) break;
  } while (BridgeScreenDone);
  EndBridgeTest();
}

// Cycles through the three voltages until a status other than measured comes back: n % 3 picks
// selector 82, 100 or 118, which DmmMeasure files in slots 0, 2 and 1. An out of range reading is
// still drawn and may be saved, but it ends the cycle.
std::uint8_t MeasureVoltage(std::uint8_t& canSave) {
  static constexpr std::uint8_t kSelectors[3] = {82, 100, 118};
  for (int i = 0; i < 3; ++i) BridgeValues[i] = kDmmVoltageNotMeasured;
  std::uint8_t status;
  for (int n = 0;; ++n) {
    status = DmmMeasure(1, kSelectors[n % 3]);
    if (Drawn(status)) {
      DrawDmmVoltagePage();
      canSave = 1;
    }
    if (status != kDmmMeasured) return status;
  }
}

void ShowInsulationHints() {
  if (DmmAutoTestBusy) return;
  SelectLcdFont(kFontNormal);
  CentredAt(kTextPressEnterToJump, 160, 188);
  CentredAt(kTextToNextParameter, 160, 200);
}

void ClearInsulationHints() {
  StopBusySpinner();
  SpinnerX = 0;
  SpinnerY = 0;
  ClearLine(188);
  ClearLine(200);
}

// The ten charging steps of one reading. Returns the status that ended it:
// 1 read to the end, 8 cut short by Enter, or the one that ends the
// sequence.
std::uint8_t RunInsulationReading(int k) {
  const DmmInsulationWire& w = kDmmInsulationWires[k];
  float& value = BridgeValues[w.value];
  // Holds the corrected value of step 9, so that step 10 can put it back over whatever its own
  // measurement left in the slot.
  float remembered = value;
  ShowInsulationHints();
  SpinnerX = FirmwareLanguage == 2 ? 74 : 83;
  SpinnerY = 188;
  for (int step = 1; step <= 10; ++step) {
    const auto status = static_cast<std::uint8_t>(MeasureDmmInsulationStep(k + 1, step));
    if (status != kDmmMeasured) return status;
    if (step <= 9) BridgeValues[w.rangeCode] = static_cast<float>(DmmInsulationAux());
    if (step == 9) remembered = value = DmmInsulationCorrect(value);
    if (step == 10) value = remembered;
    DrawDmmInsulationPage();
    if (step <= 9) DelayMs(1000);
  }
  return kDmmMeasured;
}

// Reads the wires in turn. Enter moves on to the next one, out of range ends the sequence with the
// value kept, Esc leaves at once, and Start or F1 ends it with the current value thrown away.
// Values of earlier wires survive, so the result may be saved if any is left.
std::uint8_t MeasureInsulation(std::uint8_t& canSave) {
  for (const DmmInsulationWire& w : kDmmInsulationWires) {
    BridgeValues[w.value] = kDmmInsulationNotMeasured;
    BridgeValues[w.rangeCode] = -1.0f;
  }
  for (std::uint8_t& flag : DmmInsulationFlags) flag = 0;
  ClearSoftKeyLabel(3);
  ClearSoftKeyLabel(4);
  ClearLine(188);
  DmmInsulationTime = DmmInsulationTimeSetting;
  std::uint8_t status = kDmmMeasured;
  for (int k = 0; k < 3; ++k) {
    status = RunInsulationReading(k);
    const DmmInsulationWire& w = kDmmInsulationWires[k];
    // Enter before a usable value leaves the wire unmarked. On the last wire the status stays 8,
    // for which RunDmmTest still opens the result screen.
    if (status == kDmmEnter) {
      if (DmmInsulationMeasured(BridgeValues[w.value])) {
        DmmInsulationFlags[w.flag] = 1;
        DrawDmmCutShortMarks();
      }
      continue;
    }
    if (status == kDmmEsc) {
      ClearInsulationHints();
      return status;
    }
    if (status == kDmmOutOfRange) {
      canSave = 1;
      break;
    }
    if (status != kDmmMeasured) {
      BridgeValues[w.value] = kDmmInsulationNotMeasured;
      ClearLayer(kPlane0);
      DrawBatteryGauge();
      DrawDmmHeader(kTextInsulationResistance, false);
      if (AnyDmmInsulationValue()) DrawDmmInsulationPage();
      break;
    }
  }
  if (AnyDmmInsulationValue()) canSave = 1;
  ClearInsulationHints();
  DrawDmmCutShortMarks();
  if (AnyDmmInsulationValue()) DrawDmmMeasuringTimeNote();
  DrawDmmTimeSetting();
  return status;
}

std::uint8_t MeasureLoopResistance(std::uint8_t& canSave) {
  DmmCableChoice = 0;
  const std::uint8_t status = DmmMeasure(3, 0);
  if (!Drawn(status)) {
    DmmCableChoice = kNoCablePage;  // no reading to work a cable out of
    return status;
  }
  DrawDmmLoopResistancePage();
  canSave = 1;
  // Slot 0 holds the loop, slot 1 the foreign voltage. With 117.345 and 3.0 the voltage is under
  // 4.3 and the loop between 1 and 2100, so the cable keys are drawn.
  const float r = BridgeValues[0];
  if (BridgeValues[1] > kForeignVoltageLimit || r <= kLoopCableFloor || r >= kLoopCableCeiling)
    DmmCableChoice = kNoCablePage;
  else
    DrawDmmCableKeys();
  return status;
}

std::uint8_t MeasureCurrent(std::uint8_t& canSave) {
  std::uint8_t status;
  do {
    status = DmmMeasure(4, 0);
    if (Drawn(status)) {
      DrawDmmCurrentPage();
      canSave = 1;
    }
  } while (status == kDmmMeasured);
  return status;
}

std::uint8_t MeasureCapacitance(std::uint8_t& canSave) {
  SetPowerRelays(0);
  const std::uint8_t status = MeasureDmmCapacitance();
  if (status == kDmmMeasured) {
    DrawDmmCapacitancePage();
    canSave = 1;
  }
  // Runs for every status, so that the processor is stopped and the relays are set back even
  // without a result.
  EndDmmCapacitance();
  return status;
}

}  // namespace

// Waits one second with the LED lit, then looks at the keys: Start, F1, Esc or Power ends the call
// before BridgeValues is touched, so the previous reading stays. Otherwise the function number
// selects the slots to fill and the limit to check.
std::uint8_t DmmMeasure(std::uint8_t function, std::uint8_t selector) {
  SetDmmMeasLed(true);
  DelayMs(1000);
  std::uint8_t status = kDmmMeasured;
  if (KeyPending()) {
    switch (GetKey()) {
      case kKeyStartStop: status = kDmmStart; break;
      case kKeyF1: status = kDmmF1; break;
      // Power stays in CurrentKey and is reported as Esc, so a caller that checks just the status
      // stops too.
      case kKeyPower: CurrentKey = kKeyPower; [[fallthrough]];
      case kKeyEsc: status = kDmmEsc; break;
      default: break;  // other keys are dropped
    }
  }
  if (status == kDmmMeasured) {
    float* v = BridgeValues;
    switch (function) {
      case 1: {
        int slot = -1;
        switch (selector) {
          case 82: case 87: case 88: case 105: case 106: case 123: case 124:
            slot = 0;
            v[0] = -10.327f;
            break;
          case 100: slot = 2; v[2] = 110.093f; break;
          case 118: slot = 1; v[1] = 120.42f; break;
          default: break;
        }
        if (slot >= 0 && std::fabs(v[slot]) > 250.0f) status = kDmmOutOfRange;
        break;
      }
      case 2:
        if (selector == 82) v[0] = 9.934e6f;
        if (selector == 100) v[2] = 3.3444e8f;
        if (selector == 118) v[1] = 3.3775e8f;
        v[3] = 3.0f;
        if (v[3] > kForeignVoltageLimit) status = kDmmOutOfRange;
        break;
      case 3:
        v[0] = 117.345f;
        v[1] = 3.0f;
        if (v[1] > kForeignVoltageLimit) status = kDmmOutOfRange;
        break;
      case 4:
        v[0] = 0.014382f;
        if (std::fabs(v[0]) > 0.172f) status = kDmmOutOfRange;
        break;
      case 5: break;
      // An unknown function reports Start, which ends a repeating caller instead of keeping it
      // running.
      default: status = kDmmStart; break;
    }
  }
  SetDmmMeasLed(false);
  return status;
}

std::uint8_t MeasureDmmCapacitance() {
  BridgeValues[0] = 1.0e-7f;
  return kDmmMeasured;
}

void EndDmmCapacitance() {
  DspStop();
  DspCommandBlock.gain = 0;
  SetLineRelays(DmmRangeSet[0]);
  SetPowerRelays(0);
}

void RunDmmVoltageTest() {
  static constexpr DmmTest kTest{40, kTextDcVoltage, MeasureVoltage, DrawDmmVoltagePage, NoRedraw, nullptr};
  RunDmmTest(kTest);
}

void RunDmmInsulationTest() {
  static constexpr DmmTest kTest{41, kTextInsulationResistance, MeasureInsulation, DrawDmmInsulationPage, NoRedraw,
                                 DrawDmmTimeSetting};
  // Set before the frame runs, because its start screen draws the setting and MeasureInsulation
  // copies it into DmmInsulationTime.
  DmmInsulationTimeSetting = DmmInsulationTime = 30000;
  RunDmmTest(kTest);
}

void RunDmmLoopResistanceTest() {
  static constexpr DmmTest kTest{42, kTextLoopResistance, MeasureLoopResistance, DrawDmmLoopResistancePage,
                                 DmmCablePage, nullptr};
  RunDmmTest(kTest);
}

void RunDmmCurrentTest() {
  static constexpr DmmTest kTest{43, kTextDcCurrent, MeasureCurrent, DrawDmmCurrentPage, NoRedraw, nullptr};
  RunDmmTest(kTest);
}

void RunDmmCapacitanceTest() {
  static constexpr DmmTest kTest{45, kTextDmmMutualCapacitance, MeasureCapacitance, DrawDmmCapacitancePage, NoRedraw,
                                 nullptr};
  RunDmmTest(kTest);
}

}  // namespace firmware
