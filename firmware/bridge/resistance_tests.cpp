/*
 * Runs the voltage test, the loop resistance test and the resistance test of two wires and ground.
 * The two resistance tests are described by a ResistanceTest record and share one path:
 * RunResistanceTest lets RunBridgePasses call MeasureContinuously, which measures, checks and
 * draws until it is stopped, and then holds the last result. The voltage test has its own loop,
 * because each reading may need a second, common mode measurement. Readings pass between the steps
 * in BridgeValues, and BridgeSubCode records which page was drawn last.
 */
#include "firmware/bridge/resistance_tests.h"

#include <cmath>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

// Stays 1 until DrawVoltageValues has put a reading on the screen; RunVoltageTest offers the save
// key only when it is 0.
std::uint8_t VoltageUnsaved = 1;

namespace {

using namespace page;

constexpr BridgeTestCode kVoltageTest = 21;
constexpr BridgeTestCode kLoopResistanceTest = 15;
constexpr BridgeTestCode kResistance2WireTest = 17;
constexpr std::uint8_t kVoltageCode = 11;
constexpr std::uint8_t kCommonModeCode = 19;
constexpr std::uint8_t kLoopCode = 1;
constexpr std::uint8_t kResistance2WireCode = 29;
constexpr float kCommonModeLimit = 4.0f;  // volts a-b
// This marker and kAborted both lie below kShown, so a single comparison with kShown tells a real
// reading from either of them.
constexpr float kNotMeasurable = -2000000.0f;
constexpr float kAborted = -5000000.0f;
constexpr float kShown = -1000000.0f;     // values from here up were measured
constexpr float kResistanceLimit = 11000.0f;
constexpr std::uint8_t kApproxSign = 0x85;

void Volts(double value, std::int32_t x, std::int32_t y) { Value(value, x, y, 5, 2, unit_char::kVolt); }

// A DC value: the printer's "=" replaced by the value's sign.
void SignedVolts(double value, std::int32_t x, std::int32_t y) {
  Volts(value, x, y);
  GlyphAt(value < 0 ? '-' : '+', x, y);
}

// Brings the cable's r to the cable temperature so that it can divide uncorrected readings. The
// loop page goes the other way and takes the reading to 20 C; doing both would correct twice.
float CableRAtTemperature() {
  return ResistanceAtTemperature(CurrentCableR(), static_cast<float>(CableTemperature));
}

// The length row: "=" and the line length in kilometres.
void DrawLineLength(std::int32_t x) { Kilometres(LineLengthKm, x, 155); }


struct ResistanceTest {
  BridgeTestCode test;
  std::uint8_t code;
  // Must cover each slot the test shows and must not exceed kBridgeValueSlots, the size of the
  // buffer in MeasureContinuously.
  int keptValues;  // the readings kept as the previous one
  void (*frame)();
  void (*prompt)();
  void (*values)();
  void (*page2)();
  bool lengthKey;  // LENGTH among the soft keys of a valid result
};

void LoopFrame() { DrawLoopResistanceFrame(0); }

// A reading within what the bridge measures through a strap selects a cable
// with r for the distances; one beyond it stops the measuring.
bool AcceptResistance(BridgeTestCode test) {
  if (!ResistanceWithinRange(test)) {
    ShowStrapOpen();
    return false;
  }
  // Has to happen before the values are drawn, because the distances are divided by the current
  // cable's r.
  SelectCableWithR();
  return true;
}

int MeasureResistance(const ResistanceTest& t) {
  return MeasureContinuously({t.test, t.code, t.keptValues, t.frame, AcceptResistance, t.values});
}

void RunResistanceTest(const ResistanceTest& t) {
  const auto hold = [&](std::uint8_t status) {
    // The range is checked again because a reading refused by AcceptResistance still comes back
    // with status 1.
    const bool valid = status == 1 && ResistanceWithinRange(t.test);
    if (valid) DrawCableSoftKeys(t.lengthKey);
    RunBridgeResultScreen(t.test, t.values, t.page2, status, 242, 143, 147, 153, 1, valid ? 1 : 0);
  };
  RunBridgePasses(t.test, t.frame, t.prompt, [&] { return MeasureResistance(t); }, hold);
}

// Serves as both the value and the second page callback of the 2 wire test, so the sub code is 100
// after either.
void Resistance2WireValuesWithSubCode() {
  DrawResistance2WireValues();
  BridgeSubCode = 100;
}

}  // namespace

void InitResistanceTests() { VoltageUnsaved = 1; }

// Repeats the measurement and redraws until it ends with a status other than 1 or a reading is
// refused. Readings of 512 and 515 followed by status 3 end with 515 drawn once more and status 1;
// status 3 before any accepted reading is returned as it is.
int MeasureContinuously(const ContinuousReading& r) {
  float previous[kBridgeValueSlots];
  bool havePrevious = false, lastPass = false;
  int status;
  for (;;) {
    status = RunBridgeMeasurement(r.code);
    if (PoweredOff()) return kPoweredOff;
    r.frame();
    // The interrupted run may have disturbed the slots, so the last accepted reading is put back
    // before the final drawing.
    if (status == 3 && havePrevious) {
      for (int i = 0; i < r.keptValues; ++i) BridgeValues[i] = previous[i];
      status = 1;
      lastPass = true;
    }
    ClearAttentionRows();
    BridgeScreenDone = 0;
    if (status != 1) return status;
    // Returns status 1 although the reading was refused; the caller has to check the range itself.
    if (r.accept != nullptr && !r.accept(r.test)) return status;
    r.values();
    if (lastPass) return status;
    // Reached only by accepted readings, so a refused one can't be restored later.
    for (int i = 0; i < r.keptValues; ++i) previous[i] = BridgeValues[i];
    havePrevious = true;
  }
}

// For three wires the limit holds for each pair in series: 6000, 5500 and 100 ohms fail, since the
// first two add up to 11500, though each alone is below 11000.
bool ResistanceWithinRange(std::uint8_t test) {
  const float* v = BridgeValues;
  if (test == kResistance2WireTest)
    return v[0] + v[1] <= kResistanceLimit && v[0] + v[2] <= kResistanceLimit && v[1] + v[2] <= kResistanceLimit;
  return v[0] <= kResistanceLimit;
}

// Searches onward from the current cable, or from the first one when a multi-section cable is
// selected, and wraps from the last group to group 0. The step count equals the table size, so
// each entry is tried once; if none has r, the selection stays as it was.
void SelectCableWithR() {
  if (CurrentCableRValid()) return;
  int group = CurrentCableIsMultiSection() ? 0 : CurrentCableGroup();
  int index = CurrentCableIsMultiSection() ? 0 : CurrentCableIndex();
  for (int n = 0; n < (kUserCableGroup + 1) * kCablesPerGroup; ++n) {
    if (CableTable[group][index].rValid) {
      SelectCable(static_cast<std::int8_t>(group), static_cast<std::int8_t>(index));
      return;
    }
    if (++index == kCablesPerGroup) {
      index = 0;
      if (++group > kUserCableGroup) group = 0;
    }
  }
}

// --- Voltage ---

void DrawVoltageFrame() {
  CentredAt(kTextVoltage, 160, 13);
  TextAt(kTextDcVoltages, 108, 53);
  RightStringAt("Vab", 218, 53);
  PrintAt("=Va0-Vb0", 220, 53);
  RightStringAt("Va0", 218, 65);
  RightStringAt("Vb0", 218, 77);
  TextAt(kTextAcVoltages, 108, 99);
  RightStringAt("Vab", 218, 99);
  RightStringAt("Va0", 218, 111);
  RightStringAt("Vb0", 218, 123);
  TextAt(kTextAcCommonMode, 108, 145);
  RightStringAt("Vcom", 218, 157);
  PrintAt("=(Va0+Vb0)/2", 220, 157);
  SetTextPosition(218, 169);
  DrawTextIdRight(kTextMaxVcom);
  DrawBridgeConnection(60, 73, 7, ' ');
}

// Slots 0 and 1 are the AC and DC voltages between a and b, 2 and 3 the AC and DC common mode
// voltages, and 4 the highest AC common mode voltage of the run.
void DrawVoltageValues() {
  const float* v = BridgeValues;
  VoltageUnsaved = 0;
  FillBox(227, 53, 89, 82, 0);
  FillBox(227, 157, 89, 12, 0);
  SignedVolts(v[1], 227, 53);
  Volts(v[0], 220, 99);
  if (v[2] >= kShown) {
    // Wipes the three message rows that a pass without common mode values writes at 187 to 211.
    FillBox(140, 187, 179, 36, 0);
    Volts(v[2], 220, 157);
    PrintAt("=", 220, 65);
    // Each wire lies half of Vab away from the common mode voltage: Vab 2 and common 5 give Va0 =
    // 6 and Vb0 = 4.
    SignedVolts(v[1] / 2 + v[3], 227, 65);
    PrintAt("=", 220, 77);
    SignedVolts(v[3] - v[1] / 2, 227, 77);
    GlyphAt(kApproxSign, 220, 111);
    // AC magnitudes carry no phase and are combined as if in phase, hence the approximate sign:
    // Vab 3 and Vcom 1 give 2.5 for a and 0.5 for b.
    Volts(std::fabs(v[0] / 2 + v[2]), 222, 111);
    GlyphAt(kApproxSign, 220, 123);
    Volts(std::fabs(v[2] - v[0] / 2), 222, 123);
  } else {
    PrintAt("=???", 220, 157);
    PrintAt("=???", 220, 65);
    PrintAt("=???", 220, 77);
    GlyphAt(kApproxSign, 220, 111);
    PrintAt("=???", 222, 111);
    GlyphAt(kApproxSign, 220, 123);
    PrintAt("=???", 222, 123);
    CentredAt(kTextVabAbove4V, 240, 187);
    CentredAt(kTextUnableToMeasure, 240, 199);
    CentredAt(kTextVcommon, 240, 211);
  }
  // Tested apart from slot 2, so the highest value stays on the screen when the present pass has
  // no common mode reading.
  if (v[4] >= kShown) {
    FillBox(220, 169, 99, 11, 0);
    Volts(v[4], 220, 169);
  }
}

int CompleteVoltageReading(int status) {
  float* v = BridgeValues;
  if (status == 1) v[0] = std::fabs(v[0]);
  // The common mode is measured only with both the AC and the DC voltage below 4 V; 3.9 V AC with
  // 4.0 V DC already marks it as not measurable.
  if (status == 1 && v[0] < kCommonModeLimit && std::fabs(v[1]) < kCommonModeLimit) {
    status = RunBridgeMeasurement(kCommonModeCode);
    if (status == 1) {
      v[2] = std::fabs(v[2]);
      // RunVoltageTest starts slot 4 at kNotMeasurable, so the first reading replaces it.
      if (v[2] > v[4]) v[4] = v[2];
    }
  } else if (status == 1) {
    v[2] = v[3] = kNotMeasurable;
  }
  BridgeScreenDone = 0;
  if (status == 2) {
    v[2] = v[3] = kAborted;
    status = 1;
  }
  if (status == 1) {
    DrawVoltageValues();
    BridgeSubCode = 100;
  }
  return status;
}

void RunVoltageTest() {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  do {
    BeginPage();
    DrawVoltageFrame();
    VoltageUnsaved = 1;
    // Resets the maximum at each start but not between passes, so it covers one run.
    BridgeValues[4] = kNotMeasurable;
    SetBridgeSwitch(1);
    int status = 1;
    // Only status 3 ends the measuring; any other result leads to another pass unless the power
    // goes off.
    while (status != 3) {
      status = RunBridgeMeasurement(kVoltageCode);
      if (!PoweredOff()) status = CompleteVoltageReading(status);
      if (PoweredOff()) return;
    }
    SetBridgeSwitch(2);
    BridgeStatus = 1;
    // Taken before the result screen runs, because its redraw callback, DrawVoltageValues, clears
    // the flag even if the run gave no reading.
    const std::uint8_t canSave = VoltageUnsaved == 0 ? 1 : 0;
    if (canSave) DrawSoftKeyLabel(1, kTextSaveKey);
    RunBridgeResultScreen(kVoltageTest, DrawVoltageValues, DrawVoltageValues, 1, 0, 0, 0, 0, 1, canSave);
    if (CurrentKey == kKeyPower) break;
  } while (BridgeScreenDone);
}

// --- Loop resistance ---

void DrawLoopResistanceFrame(int layout) {
  CentredAt(kTextLoopResistance, 160, 13);
  TextAt(kTextResistanceLabel, 108, 107);
  RightStringAt("RL", 232, 107);
  DrawBridgeConnection(60, 85, 0x86, ' ');
  if (layout != 100 && layout != 110) return;
  BlankCableBlockRows(143);
  RightStringAt("DTS", 232, 119);
  if (layout == 100) {
    DrawCableBlock(143);
    return;
  }
  SetTextPosition(234, 119);
  // Blanks out the distance that layout 100 may have left beside DTS.
  for (int i = 0; i < 10; ++i) PutChar(8);
  TextAt(kTextLengthLabel, 98, 155);
  DrawTemperatureRow(143);
}

// The loop runs through both wires, so half of the corrected resistance counts. At 20 C, 168 ohms
// on a cable of 0.084 ohms per metre give 84 / 0.084 = 1000 m.
void DrawLoopResistanceValues() {
  const float r20 = CorrectResistanceTo20C(BridgeValues[0], static_cast<float>(CableTemperature));
  const float dts = r20 * 0.5f / CurrentCableR();
  DrawLoopResistanceFrame(100);
  Ohms(BridgeValues[0], 234, 107);
  Metres(dts, 234, 119);
  ClearSoftKeyLabel(2);
  BridgeSubCode = 100;
}

void LoopResistanceLengthPage() {
  DrawLoopResistanceFrame(110);
  PrintAt("=", 146, 155);
  DrawLineLength(154);
  GlyphAt(7, 153, 155);
  EditLineLength(154, 155);
  // After the entry the number moves 8 pixels left, over the marker glyph, and the two blanks
  // erase its old tail.
  DrawLineLength(146);
  PutChar(8);
  PutChar(8);
  // Must follow the entry, since it divides by the line length.
  ShowCableFromLength(1);
  BridgeSubCode = 102;
}

// Works back from a known length to the wire: half of the loop over the metres is r, so 168 ohms
// on 1 km give 0.084 ohms per metre. The length must not be 0. The diameter is taken from r at 20
// C, while the resistivity rows and the library get r as measured.
void ShowCableFromLength(std::uint8_t offer) {
  const float r = BridgeValues[0] * 0.5f / static_cast<float>(LineLengthKm * 1000.0);
  const float r20 = CorrectResistanceTo20C(r, static_cast<float>(CableTemperature));
  const float diameter = CopperDiameter(r20);
  DrawTemperatureRow(143);
  RightStringAt("\x84", 232, 155);
  SetTextPosition(234, 155);
  LcdPrintf("=%3.2f", static_cast<double>(diameter));
  DrawResistivityRows(167, r);
  // STO CAB is offered only for diameters from 0.29 to 1.4, both included; otherwise its label and
  // LoopResistanceSubPage are cleared, so that key and state stay in step.
  if (offer == 1 && diameter >= 0.29f && diameter <= 1.4f) {
    LoopResistanceSubPage = 1;
    LibraryResistanceArgument = r;
    DrawSoftKeyLabel(2, kTextStoCab);
    LengthEntryLocked = 0;
  } else {
    LoopResistanceSubPage = 0;
    ClearSoftKeyLabel(2);
  }
}

// Repaints the page without opening the length entry again; RL is printed here because the frame
// draws only its label.
void RedrawLoopResistanceLengthPage() {
  DrawLoopResistanceFrame(110);
  Ohms(BridgeValues[0], 234, 107);
  DrawLineLength(146);
  ShowCableFromLength(1);
}

void RunLoopResistanceTest() {
  static constexpr ResistanceTest kTest{kLoopResistanceTest, kLoopCode, 1, LoopFrame, PromptJoinFarEnds,
                                        DrawLoopResistanceValues, LoopResistanceLengthPage,
                                        true};
  RunResistanceTest(kTest);
}

// --- Resistance 2 wire & ground ---

void DrawResistance2WireFrame() {
  CentredAt(kTextResistance2Wire, 160, 13);
  TextAt(kTextResistancesLabel, 98, 97);
  RightStringAt("Ra", 232, 97);
  RightStringAt("Rb", 232, 109);
  RightStringAt("R0", 232, 121);
  DrawBridgeConnection(60, 85, 0x187, ' ');
}

void DrawResistance2WireValues() {
  const float* v = BridgeValues;
  DrawCableBlock(143);
  Ohms(v[0], 234, 97);
  Ohms(v[1], 234, 109);
  Ohms(v[2], 234, 121);
  TextAt(kTextWireLengths, FirmwareLanguage == 2 ? 63 : 98, 195);
  RightStringAt("La", 232, 195);
  RightStringAt("Lb", 232, 207);
  // Relies on AcceptResistance having selected a cable with r. With 0.084 ohms per metre a wire of
  // 42 ohms is 500 m long; R0 gets no length.
  const float inverse = 1.0f / CableRAtTemperature();
  Metres(v[0] * inverse, 234, 195);
  Metres(v[1] * inverse, 234, 207);
}

void RunResistance2WireTest() {
  // All three readings are kept, as the range check and the page use each of them. There is no
  // LENGTH key, the second page being the same as the first.
  static constexpr ResistanceTest kTest{kResistance2WireTest, kResistance2WireCode, 3, DrawResistance2WireFrame,
                                        PromptJoinWiresGround, Resistance2WireValuesWithSubCode,
                                        Resistance2WireValuesWithSubCode, false};
  RunResistanceTest(kTest);
}

}  // namespace firmware
