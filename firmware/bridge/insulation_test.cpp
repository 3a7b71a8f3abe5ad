/*
 * Measures the insulation between the wires and from each wire to ground, and draws those results
 * as well as the pages of the combined voltage and insulation result. RunInsulationTest hands a
 * measuring and a holding step to RunBridgePasses, and the measuring step runs the sequence a-b,
 * a-ground, b-ground with the cable discharged before each. InsulationPresent and
 * InsulationCutShort tell which values exist and which were ended early; a missing value is stored
 * as a marker number that the pages skip. The length pages convert the values to one kilometre.
 */
#include "firmware/bridge/insulation_test.h"

#include <cmath>
#include <cstring>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"

namespace firmware {

// Set once a value has been read in the current pass, with the same indices as BridgeValues: RAE,
// RBE, Rins.
std::uint8_t InsulationPresent[3] = {};

namespace {

using namespace page;

constexpr BridgeTestCode kInsulationTest = 9;
constexpr std::uint8_t kDischargeCode = 23;
constexpr float kAbsent = -20000.0f;
// One above the marker, so that the test for a missing value does not depend on two floats being
// exactly equal.
constexpr float kAbsentAbove = -19999.0f;
constexpr float kWireFilter = 1200000.0f;  // each wire to ground
constexpr float kPairFilter = 400000.0f;   // between the wires
constexpr float kDisturbingLimit = 1200.0f;
constexpr std::int32_t kMarkerX = 190, kMarkX = 187, kValueX = 229;
constexpr std::uint8_t kBlank8 = 8, kBlank7 = 7;

// Value indices, and the rows they are shown on.
constexpr int kRae = 0, kRbe = 1, kRins = 2;
constexpr std::int32_t kRowOf[3] = {107, 119, 95};
// InsulationCutShort is kept in the order a-b, a-ground, b-ground.
constexpr int kCutShortOf[3] = {1, 2, 0};

struct InsulationStep {
  std::uint8_t code;
  int index;
  void (*before)();
  void (*after)();
};

// The a-b step switches first and discharges then, while the a-ground step discharges before it
// moves the switch to 0. AfterA0 puts the switch back to 1.
void BeforeAB() {
  SetBridgeSwitch(1);
  DischargeCable();
}
void BeforeA0() {
  DischargeCable();
  SetBridgeSwitch(0);
}
void AfterA0() { SetBridgeSwitch(1); }
void Nothing() {}

bool Shown(float value) { return value > kAbsentAbove; }
bool AnyPresent() { return InsulationPresent[0] || InsulationPresent[1] || InsulationPresent[2]; }

// Takes up to three readings and shows each in place of the last. Enter (8) marks the value as cut
// short, but just when one was already read; any status other than 1 ends the step.
int MeasureInsulation(const InsulationStep& step) {
  step.before();
  CentredAt(kTextPressEnterToJump, 160, 174);
  CentredAt(kTextToNextParameter, 160, 186);
  CentredAt(kTextMeasuringDots, 160, 204);
  int status = 1;
  for (int n = 0; n < 3; ++n) {
    status = RunBridgeMeasurement(step.code);
    if (PoweredOff()) break;
    if (status == 8 && InsulationPresent[step.index]) InsulationCutShort[kCutShortOf[step.index]] = 1;
    if (status != 1) break;
    CorrectForFilter(step.index);
    const std::int32_t y = kRowOf[step.index];
    FillBox(kValueX, y, 90, 12, 0);
    DrawInsulationValue(BridgeValues[step.index], kValueX, y);
    InsulationPresent[step.index] = 1;
  }
  ClearLine(204);
  ClearLine(174);
  ClearLine(186);
  // Reached on every way out, also at power off, so the switch does not stay in the position of
  // this step.
  step.after();
  return status;
}

void ClearRowMarkers() {
  for (std::int32_t y : {95, 107, 119}) GlyphAt(kBlank8, kMarkerX, y);
}

// The text with " ON" or " OFF" after it, centred on x at y.
void DrawSwitchState(TextId id, std::uint8_t on, std::int32_t x, std::int32_t y) {
  char text[64], state[16];
  GetTextById(id, text, sizeof text);
  GetTextById(on ? kTextOn : kTextOff, state, sizeof state);
  const std::size_t used = std::strlen(text);
  if (used + 1 < sizeof text) {
    text[used] = ' ';
    text[used + 1] = '\0';
    std::strncat(text, state, sizeof text - used - 2);
  }
  SetTextPosition(x, y);
  DrawStringCentered(text);
}

// The length row of the insulation pages: asks for the line length unless
// a page redraws it, and shows it again at x 229.
void DrawLengthRow(std::int32_t y) {
  RightAt(kTextLengthLabel, 227, y);
  PrintAt("=", 229, y);
  Kilometres(LineLengthKm, 237, y);
  GlyphAt(kBlank7, 236, y);
  EditLineLength(237, y);
}

void SignedVolts(double value, std::int32_t y, const char* kind) {
  Value(value, kValueX, y, 5, 2, unit_char::kVolt);
  LcdPrintf("%s", kind);
  GlyphAt(value < 0 ? '-' : '+', kValueX, y);
}
void Volts(double value, std::int32_t y, const char* kind) {
  Value(value, kValueX, y, 5, 2, unit_char::kVolt);
  LcdPrintf("%s", kind);
}

void DrawInsulationFrameAndFilter() {
  DrawInsulationFrame();
  DrawFilterState();
}

}  // namespace

void InitInsulationTest() { ResetInsulationState(); }

void ResetInsulationState() {
  std::memset(InsulationPresent, 0, sizeof InsulationPresent);
  std::memset(InsulationCutShort, 0, sizeof InsulationCutShort);
  InsulationValueMeasured = 0;
}

bool BridgeInsulationSupported() { return true; }

bool FilterSwitchEnabled() { return BridgeInsulationSupported() && FilterSwitchAllowed == 1; }

// Takes the filter's own resistance off the reading: 5000000 to ground becomes 3800000, while
// between the wires 400000 is taken off. A reading below the filter's resistance is left as it is,
// so the result does not go negative.
void CorrectForFilter(int index) {
  if (!FilterSwitchEnabled() || !FilterOn) return;
  float value = std::fabs(BridgeValues[index]);
  const float filter = index == kRins ? kPairFilter : kWireFilter;
  if (value >= filter) value -= filter;
  BridgeValues[index] = value < 0.0f ? 0.0f : value;
}

void DischargeCable() {
  CentredAt(kTextDischargingCable, 160, 204);
  RunBridgeMeasurement(kDischargeCode);
  ClearLine(204);
}

void DrawFilterState() {
  if (!FilterSwitchEnabled()) return;
  ClearLine(208);
  DrawSwitchState(kTextFilterIs, FilterOn, 133, 208);
  DrawSoftKeyLabel(3, kTextFilterKey);
}

void ClearFilterState() {
  if (!FilterSwitchEnabled()) return;
  ClearLine(208);
  ClearSoftKeyLabel(3);
}

void DrawFilterNote() {
  if (!FilterSwitchEnabled()) return;
  FillBox(100, 131, 219, 12, 0);
  // Goes by the filter state during the measurement; FilterOn may have changed since then.
  CentredAt(FilterUsed ? kTextWithFilter : kTextWithoutFilter, 229, 131);
}

void DrawCutShortMarks(int rows) {
  // The argument selects rows: 0 all, 1 the two ground rows, 2 Rins, 3 Rins and RAE. The sequence
  // passes 2, then 3, then 0, so the marks of finished rows are drawn again after each clearing of
  // the row markers, which sit just 3 pixels to their right.
  const bool rae = rows == 0 || rows == 1 || rows == 3, rbe = rows == 0 || rows == 1,
             rins = rows == 0 || rows == 2 || rows == 3;
  const bool wanted[3] = {rae, rbe, rins};
  for (int index = 0; index < 3; ++index)
    if (wanted[index] && InsulationCutShort[kCutShortOf[index]]) GlyphAt('E', kMarkX, kRowOf[index]);
}

void SetRowMarker(std::int32_t x, std::int32_t y) {
  StopBusySpinner();
  ClearRowMarkers();
  SpinnerX = static_cast<std::uint32_t>(x);
  SpinnerY = static_cast<std::uint8_t>(y);
}

int MeasureInsulationAB() { return MeasureInsulation({3, kRins, BeforeAB, Nothing}); }
int MeasureInsulationA0() { return MeasureInsulation({21, kRae, BeforeA0, AfterA0}); }
// Sets no switch itself; in the sequence AfterA0 has already returned it to 1.
int MeasureInsulationB0() { return MeasureInsulation({22, kRbe, DischargeCable, Nothing}); }

// Status 2 ends everything without a further discharge. Status 3 skips the remaining steps but
// still discharges the cable, and Enter (8) goes on to the next step. If no value was read at all,
// the answer becomes 3. The spinner and the line relays are reset on each way out.
int RunInsulationSequence() {
  SetRowMarker(kMarkerX, 95);
  int status = MeasureInsulationAB();
  if (status != 2 && !PoweredOff()) {
    if (status != 3) {
      SetRowMarker(kMarkerX, 107);
      DrawCutShortMarks(2);
      status = MeasureInsulationA0();
      if (status != 2 && status != 3 && !PoweredOff()) {
        SetRowMarker(kMarkerX, 119);
        DrawCutShortMarks(3);
        status = MeasureInsulationB0();
      }
    }
    if (status != 2 && !PoweredOff()) {
      DischargeCable();
      if (!AnyPresent()) status = 3;
    }
  }
  StopBusySpinner();
  ClearRowMarkers();
  DrawCutShortMarks(0);
  SetLineRelays(0);
  return status;
}

void RunInsulationTest() {
  FilterUsed = 0;
  FilterOn = 0;
  const auto measure = [] {
    ClearFilterState();
    ResetInsulationState();
    // Fixed before the sequence, so that the note and the result name the filter state that was
    // measured with.
    FilterUsed = FilterOn;
    int status = RunInsulationSequence();
    if (PoweredOff()) return kPoweredOff;
    // Without the marker, slots of skipped steps would show what an earlier measurement left in
    // them.
    for (int index = 0; index < 3; ++index)
      if (!InsulationPresent[index]) BridgeValues[index] = kAbsent;
    InsulationValueMeasured = AnyPresent() ? 1 : 0;
    // Enter on the last step still leaves a usable result; as status 1 it can be saved.
    if (status == 8 && InsulationValueMeasured) status = 1;
    ClearAttentionRows();
    BridgeScreenDone = 0;
    return status;
  };
  const auto hold = [](std::uint8_t status) {
    if (BridgeDisturbingVoltage() > kDisturbingLimit) AttentionDisturbingVoltage();
    if (InsulationValueMeasured) DrawFilterNote();
    DrawFilterState();
    const std::uint8_t canSave = status == 1 ? 1 : 0;
    if (canSave) {
      DrawSoftKeyLabel(1, kTextSaveKey);
      if (InsulationValueMeasured) DrawSoftKeyLabel(5, kTextLengthLabel);
      BridgeSubCode = 100;
    }
    RunBridgeResultScreen(kInsulationTest, InsulationLengthPage, InsulationLengthPage, status, 0, 0, 0, 0, 1, canSave);
  };
  RunBridgePasses(kInsulationTest, DrawInsulationFrameAndFilter, PromptOpenFarEnds, measure, hold);
}

void DrawInsulationFrame() {
  CentredAt(kTextInsulationResistance, 160, 13);
  TextAt(kTextInsulationLabel, 100, 95);
  RightStringAt("Rins", 227, 95);
  RightStringAt("RAE", 227, 107);
  RightStringAt("RBE", 227, 119);
  DrawBridgeConnection(60, 85, 7, ' ');
}

void DrawInsulationValues() {
  FillBox(kValueX, 95, 90, 36, 0);
  for (int index = 0; index < 3; ++index)
    if (Shown(BridgeValues[index])) DrawInsulationValue(BridgeValues[index], kValueX, kRowOf[index]);
  DrawCutShortMarks(0);
  DrawFilterNote();
}

void InsulationLengthPage() {
  const float* v = BridgeValues;
  // With no value at all the page returns before it asks for a length, and BridgeSubCode keeps its
  // old value.
  if (!Shown(v[kRins]) && !Shown(v[kRae]) && !Shown(v[kRbe])) return;
  DrawLengthRow(150);
  RightStringAt("Rins", 227, 162);
  RightStringAt("RAE", 227, 174);
  RightStringAt("RBE", 227, 186);
  FillBox(kValueX, 150, 90, 48, 0);
  Kilometres(LineLengthKm, kValueX, 150);
  const int order[3] = {kRins, kRae, kRbe};
  for (int row = 0; row < 3; ++row) {
    const int index = order[row];
    if (!Shown(v[index])) continue;
    // Insulation falls as a line gets longer, so the value for one kilometre is the product: 40
    // megohms over 2.5 km give 100. A missing value leaves its row blank without moving the others
    // up.
    DrawInsulationValue(v[index] * LineLengthKm, kValueX, 162 + 12 * row);
    LcdPrintf("%s", PerKmText());
  }
  BridgeSubCode = 102;
}

void ShowBridgeInsulationResult(std::uint8_t stored) {
  // Kept before drawing, because the length page writes BridgeSubCode itself.
  const std::uint8_t subCode = BridgeSubCode;
  BeginPage();
  DrawInsulationFrame();
  if (!stored) DrawFilterState();
  DrawInsulationValues();
  if (subCode == 102) {
    DrawLengthPageLocked(InsulationLengthPage);
  }
  if (stored)
    WaitForEsc();
  else
    DrawSoftKeyLabel(5, kTextLengthLabel);
}

void DrawVoltageInsulationFrame() {
  CentredAt(kTextVoltageInsulation, 145, 13);
  TextAt(kTextVoltage, 116, 83);
  RightStringAt("Vab", 227, 83);
  PrintAt("=Va0-Vb0", 229, 83);
  RightStringAt("Vcom", 227, 107);
  PrintAt("=(Va0+Vb0)/2", 229, 107);
  TextAt(kTextInsulationLabel, 95, 131);
  RightStringAt("Fab", 227, 131);
  RightStringAt("Fa0", 227, 143);
  RightStringAt("Fb0", 227, 155);
  DrawBridgeConnection(60, 85, 7, ' ');
}

void DrawVoltageInsulationValues() {
  const float* v = BridgeValues;
  SignedVolts(v[1], 95, "DC");
  Volts(v[0], 83, "AC");
  // A number this far below zero marks a common voltage that could not be measured. The voltages
  // between the wires are already drawn; the common DC and the insulation rows are left out.
  if (v[2] < -1000000.0f) {
    Blanks(kValueX, 107, 11);
    PrintAt("=???", kValueX, 107);
    CentredAt(kTextVabAbove4V, 240, 179);
    CentredAt(kTextUnableToMeasure, 240, 191);
    CentredAt(kTextVcommon, 240, 203);
    return;
  }
  SignedVolts(v[3], 119, "DC");
  Volts(v[2], 107, "AC");
  Ohms(v[6], kValueX, 131);
  Ohms(v[4], kValueX, 143);
  Ohms(v[5], kValueX, 155);
}

void VoltageInsulationLengthPage() {
  const float* v = BridgeValues;
  DrawLengthRow(167);
  RightStringAt("Fab", 227, 179);
  RightStringAt("Fa0", 227, 191);
  RightStringAt("Fb0", 227, 203);
  FillBox(kValueX, 167, 90, 48, 0);
  Kilometres(LineLengthKm, kValueX, 167);
  // Rows run Fab, Fa0, Fb0, while the values lie in slots 6, 4 and 5. Unlike the insulation length
  // page, no row is skipped here.
  const int order[3] = {6, 4, 5};
  for (int row = 0; row < 3; ++row) {
    Ohms(v[order[row]] * LineLengthKm, kValueX, 179 + 12 * row);
    LcdPrintf("%s", PerKmText());
  }
  BridgeSubCode = 102;
}

void ShowVoltageInsulationResult(std::uint8_t stored) {
  const std::uint8_t subCode = BridgeSubCode;
  BeginPage();
  DrawVoltageInsulationFrame();
  DrawVoltageInsulationValues();
  if (subCode == 102) {
    DrawLengthPageLocked(VoltageInsulationLengthPage);
  }
  if (stored)
    WaitForEsc();
  else
    DrawSoftKeyLabel(5, kTextLengthLabel);
}

}  // namespace firmware
