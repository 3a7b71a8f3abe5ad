/*
 * Measures and shows the mutual capacitance and the capacitive unbalance of two wires against
 * ground. Measuring fills the shared BridgeValues and the drawing functions read from there, so a
 * result can be drawn again without a new measurement. RunBridgePasses gets a measure and a hold
 * callback for each test, and hold passes on whether the result may be saved. The two conversion
 * pages leave their number in BridgeSubCode, by which the result view later picks the page to
 * redraw.
 */
#include "firmware/bridge/capacitance_tests.h"

#include <cmath>
#include <cstring>

#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/host.h"

namespace firmware {

namespace {

using namespace page;

constexpr BridgeTestCode kMutualCapacitanceTest = 4;
constexpr BridgeTestCode kUnbalanceTest = 31;
constexpr std::uint8_t kMutualCapacitanceCode = 28;
constexpr std::uint8_t kUnbalanceCode = 7;
// A ratio of the form 2 Ca0 / (Ca0 + Cb0) cannot exceed 2 while both capacitances are
// non-negative, so a larger reading is answered with the check-connection message.
constexpr float kRatioLimit = 2.0f;
constexpr std::uint8_t kBlank8 = 8, kBlank6 = 6, kBlank2 = 2;
// The readings of measurement 28.
constexpr int kCab = 0, kTanCab = 2, kCb0 = 3, kTanCb0 = 5, kCa0 = 6, kTanCa0 = 8;
// Simulated capacitances of the two wires to ground.
constexpr float kSimulatedCa0 = 1.0e-7f, kSimulatedCb0 = 1.021e-7f;

// Draws upright and lying lines only, from the smaller coordinate to the larger. Both ends are
// included, hence the + 1: x from 24 to 140 is 117 pixels wide.
void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  if (y0 == y1)
    DrawHLine(x0, y0, x1 - x0 + 1, 1);
  else
    DrawVLine(x0, y0, y1 - y0 + 1, 1);
}

// A capacitor between (x, y) and its other lead, upright or lying.
void Capacitor(std::int32_t x, std::int32_t y, std::int32_t length, bool upright) {
  // Leaves a gap of 4 in the middle for the plates. With length 40 half is 18, so the plates stand
  // at 18 and 22 and the second lead runs on to 40.
  const std::int32_t half = length / 2 - 2;
  if (upright) {
    Line(x, y, x, y + half);
    Line(x - 5, y + half, x + 5, y + half);
    Line(x - 5, y + half + 4, x + 5, y + half + 4);
    Line(x, y + half + 4, x, y + length);
  } else {
    Line(x, y, x + half, y);
    Line(x + half, y - 5, x + half, y + 5);
    Line(x + half + 4, y - 5, x + half + 4, y + 5);
    Line(x + half + 4, y, x + length, y);
  }
}

// The three partial capacitances between the wires and ground, under the
// labels of the frame.
void DrawCapacitanceSketch() {
  constexpr std::int32_t kA = 122, kB = 166, kWire = 150, kGround = 180;
  Capacitor(kA, kWire, kB - kA, false);
  Capacitor(kA, kWire, kGround - kWire, true);
  Capacitor(kB, kWire, kGround - kWire, true);
  Line(kA - 6, kGround, kB + 6, kGround);
}

// The 2-pole equivalent: one capacitance between the terminal of wire a and
// that of wire b (picture I, with ground joined to b) or of both wires and
// ground (picture II).
void DrawTwoPoleSketch(int mode) {
  constexpr std::int32_t kLeft = 24, kRight = 296, kWire = 140;
  // The 140 is an x coordinate, the left lead of the capacitor, and equals kWire only by
  // coincidence; moving the wire must not change it.
  Line(kLeft, kWire, 140, kWire);
  Capacitor(140, kWire, 40, false);
  Line(180, kWire, kRight, kWire);
  Line(kLeft, kWire - 3, kLeft, kWire + 3);
  Line(kRight, kWire - 3, kRight, kWire + 3);
  const std::int32_t groundX = mode == 1 ? 260 : 160;
  Line(groundX, mode == 1 ? kWire : kWire + 12, groundX, kWire + 30);
  Line(groundX - 8, kWire + 30, groundX + 8, kWire + 30);
  Line(groundX - 5, kWire + 33, groundX + 5, kWire + 33);
  Line(groundX - 2, kWire + 36, groundX + 2, kWire + 36);
}

void MutualCapacitanceSoftKeys() {
  DrawSoftKeyLabel(1, kTextSaveKey);
  DrawSoftKeyLabel(2, kTextCIKey);
  DrawSoftKeyLabel(3, kTextCIIKey);
  DrawSoftKeyLabel(4, kTextNfPerKm);
  DrawSoftKeyLabel(5, kTextLengthLabel);
}

// The box of the capacitance picture and the two rows of a conversion page.
void ClearConversionRows() {
  FillBox(90, 110, 100, 110, 0);
  Blanks(104, 181, 27);
  Blanks(104, 193, 27);
}

// A text with a suffix, centred on x at y.
void CentredWithSuffix(TextId id, const char* suffix, std::int32_t x, std::int32_t y) {
  char text[64];
  GetTextById(id, text, sizeof text);
  // The limit leaves room for the terminator, so a long text cuts the suffix short instead of
  // overrunning the buffer.
  std::strncat(text, suffix, sizeof text - std::strlen(text) - 1);
  SetTextPosition(x, y);
  DrawStringCentered(text);
}

// A capacitance with the printer's "=" replaced by a blank.
void PlainFarads(double value, std::int32_t x, std::int32_t y) {
  Farads(value, x, y);
  GlyphAt(' ', x, y);
}

}  // namespace

// Ca0 and Cb0 lie in series through ground, and Cab is parallel to them: 100 nF, 100 nF and 50 nF
// give 50 + 50 = 100 nF. The sum Ca0 + Cb0 must not be zero.
double MutualCapacitance() {
  const double ca0 = BridgeValues[kCa0], cb0 = BridgeValues[kCb0];
  return ca0 * cb0 / (ca0 + cb0) + BridgeValues[kCab];
}

// Draws only what does not depend on the readings. DrawMutualCapacitanceValues puts the numbers at
// x 226 on the same rows, so a row moved here has to move there too.
void DrawMutualCapacitanceFrame() {
  CentredAt(kTextMutualCapacitance, 160, 13);
  TextAt(kTextCapacitanceLabel, 103, 85);
  RightStringAt("Cm", 224, 85);
  RightStringAt("Cab", 224, 97);
  RightAt(kTextLossFactor, 224, 109);
  RightStringAt("Ca0", 224, 121);
  RightAt(kTextLossFactor, 224, 133);
  RightStringAt("Cb0", 224, 145);
  RightAt(kTextLossFactor, 224, 157);
  DrawBridgeConnection(60, 85, 7, ' ');
  DrawCapacitanceSketch();
  PrintAt("Cm", 136, 114);
  PrintAt("Cab", 133, 164);
  RightStringAt("Ca0", 113, 183);
  PrintAt("Cb0", 171, 183);
  PrintAt("a", 117, 141);
  PrintAt("b", 162, 141);
}

void DrawMutualCapacitanceValues() {
  const float* v = BridgeValues;
  Farads(MutualCapacitance(), 226, 85);
  Farads(v[kCab], 226, 97);
  Farads(v[kCa0], 226, 121);
  Farads(v[kCb0], 226, 145);
  Ratio(v[kTanCab], 226, 109, 6, 4);
  Ratio(v[kTanCa0], 226, 133, 6, 4);
  Ratio(v[kTanCb0], 226, 157, 6, 4);
}

// Turns a line length into capacitance per kilometre: 100 nF over 2 km shows 50 nF.
void MutualCapacitanceLengthPage() {
  ClearConversionRows();
  RightAt(kTextLengthLabel, 224, 181);
  PrintAt("=", 226, 181);
  Kilometres(LineLengthKm, 234, 181);
  GlyphAt(kBlank6, 233, 181);
  EditLineLength(234, 181);
  Kilometres(LineLengthKm, 226, 181);
  // The final text starts 8 further left than the edited one, so these blanks cover what is left
  // of its end.
  for (int i = 0; i < 3; ++i) PutChar(kBlank8);
  RightStringAt("Cm", 224, 193);
  Farads(MutualCapacitance() / LineLengthKm, 226, 193);
  LcdPrintf("%s", PerKmText());
  BridgeSubCode = 102;
}

// The reverse of the length page: from a known capacitance per kilometre it works out how long the
// line is.
void CapacitancePerKmPage() {
  ClearConversionRows();
  RightStringAt("Cm", 224, 181);
  PrintAt("=", 226, 181);
  SetTextPosition(233, 181);
  LcdPrintf("%6.1f", CapacitancePerKm);
  TextX += 1;
  PutChar(kBlank2);
  DrawTextId(kTextNfPerKm);
  // With the entry locked the page is drawn from the value as it stands and waits for no input.
  if (!LengthEntryLocked) {
    const float perKm = EditFloat(static_cast<float>(CapacitancePerKm), 4, 1, 233, 181, 0.1f, 9999.9f);
    // An entry below the minimum keeps the old value, which also keeps a zero out of the division
    // further down.
    if (perKm >= 0.1f) CapacitancePerKm = perKm;
  }
  Farads(CapacitancePerKm * 1e-9, 226, 181);
  LcdPrintf("%s", PerKmText());
  PutChar(kBlank8);
  PutChar(kBlank8);
  RightAt(kTextLengthLabel, 224, 193);
  // The quotient is in kilometres: 100 nF at 50 nF per km is 2, shown as 2000 m.
  Metres(MutualCapacitance() / (CapacitancePerKm * 1e-9) * 1000.0, 226, 193);
  BridgeSubCode = 103;
}

// Both pictures clear the plane the live screen is drawn on, so mode 0 has to rebuild that screen
// completely, soft keys included.
void ShowTwoPolePicture(int mode) {
  ClearLayer(kPlane0);
  if (mode == 0) {
    DrawBatteryGauge();
    DrawMutualCapacitanceFrame();
    DrawMutualCapacitanceValues();
    MutualCapacitanceSoftKeys();
    return;
  }
  const double cab = BridgeValues[kCab], ca0 = BridgeValues[kCa0], cb0 = BridgeValues[kCb0];
  CentredWithSuffix(kTextMutualCapacitance, mode == 1 ? " I" : " II", mode == 1 ? 155 : 150, 14);
  CentredAt(mode == 1 ? kTextTwoPoleMeasurement : kTextTwoPoleMeasurementEn, 160, 27);
  DrawTwoPoleSketch(mode);
  Farads(MutualCapacitance(), 135, 73);
  const double a = mode == 1 ? cab * cb0 / (cab + cb0) + ca0 : ca0 + cab;
  const double b = mode == 1 ? cab * ca0 / (cab + ca0) + cb0 : cb0 + cab;
  PlainFarads(a, 0, 127);
  PlainFarads(b, 265, 127);
}

void ShowTwoPolePictureUntilEsc(int mode) {
  ShowTwoPolePicture(mode);
  WaitForEsc();
  // On the power key the screen is not rebuilt, and CurrentKey stays set for the caller.
  if (CurrentKey == kKeyPower) return;
  ShowTwoPolePicture(0);
}

void RunMutualCapacitanceTest() {
  const auto measure = [] {
    return MeasureContinuously({kMutualCapacitanceTest, kMutualCapacitanceCode, kBridgeValueSlots,
                                DrawMutualCapacitanceFrame, nullptr, DrawMutualCapacitanceValues});
  };
  const auto hold = [](std::uint8_t status) {
    const std::uint8_t canSave = status == 1 ? 1 : 0;
    if (canSave) {
      MutualCapacitanceSoftKeys();
      // Neither 102 nor 103, so a result saved before a conversion page is opened comes back
      // without one.
      BridgeSubCode = 100;
    }
    RunBridgeResultScreen(kMutualCapacitanceTest, CapacitancePerKmPage, MutualCapacitanceLengthPage, status, 0, 0,
                          0, 0, 1, canSave);
  };
  RunBridgePasses(kMutualCapacitanceTest, DrawMutualCapacitanceFrame, PromptOpenFarEnds, measure, hold);
}

void ShowBridgeMutualCapacitanceResult(std::uint8_t stored) {
  // Read before drawing, because the conversion pages write BridgeSubCode themselves.
  const std::uint8_t subCode = BridgeSubCode;
  // A picture wipes the page, so each return from one starts again with the full redraw. The view
  // that is not stored leaves on the first pass and handles no keys here.
  for (;;) {
    BeginPage();
    DrawMutualCapacitanceFrame();
    DrawMutualCapacitanceValues();
    if (subCode == 102) DrawLengthPageLocked(MutualCapacitanceLengthPage);
    if (subCode == 103) DrawLengthPageLocked(CapacitancePerKmPage);
    DrawSoftKeyLabel(2, kTextCIKey);
    DrawSoftKeyLabel(3, kTextCIIKey);
    if (!stored) {
      DrawSoftKeyLabel(4, kTextNfPerKm);
      DrawSoftKeyLabel(5, kTextLengthLabel);
      return;
    }
    // The stored view shows the pictures itself, each until Esc.
    int picture = 0;
    while (picture == 0) {
      WaitUntil(KeyPending);
      CurrentKey = GetKey();
      if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
      if (CurrentKey == kKeyF2) picture = 1;
      if (CurrentKey == kKeyF3) picture = 2;
    }
    ShowTwoPolePicture(picture);
    WaitForEsc();
    if (CurrentKey == kKeyPower) return;
  }
}

void ComputeCapacitiveUnbalance() {
  float* v = BridgeValues;
  v[1] = kSimulatedCa0;
  v[2] = kSimulatedCb0;
  v[0] = 2.0f * v[1] / (v[1] + v[2]);
  v[5] = std::fabs(v[0]);
  if (v[5] == 1.0f) {
    v[4] = 0.0f;
  } else if (v[5] > 1.0f) {
    // Ratios above 1 are mirrored below it, 1.02 to 0.98, so both directions give the same
    // percentage; v[4] keeps which wire has the larger capacitance.
    v[5] = 2.0f - v[5];
    v[4] = 1.0f;
  } else {
    v[4] = -1.0f;
  }
  // Equals 2 |Ca0 - Cb0| / (Ca0 + Cb0) in percent, the fraction drawn by the frame.
  v[3] = std::fabs((1.0f - v[5]) * 2.0f) * 100.0f;
}

void DrawCapacitiveUnbalanceFrame() {
  CentredAt(kTextCapacitiveUnbalance, 160, 13);
  TextAt(kTextUnbalanceLabel, 104, 97);
  RightStringAt("Lx/L", 232, 97);
  PrintAt("2", 174, 119);
  RightStringAt("Ca0-Cb0", 230, 114);
  RightStringAt("Ca0+Cb0", 230, 126);
  DrawHLine(181, 124, 52, 1);
  DrawBridgeConnection(60, 85, 7, ' ');
}

void DrawCapacitiveUnbalanceValues() {
  const float* v = BridgeValues;
  Ratio(v[0], 234, 97, 5, 3);
  SetTextPosition(234, 119);
  LcdPrintf("=%3.1f%c", static_cast<double>(v[3]), '%');
  RightStringAt("Ca0", 232, 143);
  SetTextPosition(234, 143);
  PutChar(v[4] > 0.5f ? '>' : v[4] <= -0.5f ? '<' : '=');
  TextX += 1;
  LcdPrintf("Cb0");
}

void RunCapacitiveUnbalanceTest() {
  // Shared by both callbacks. A ratio over the limit still returns status 1, so hold cannot tell
  // from the status alone whether saving is allowed.
  bool valid = false;
  const auto measure = [&] {
    const int status = MeasureBridgePass(kUnbalanceCode);
    valid = status == 1 && BridgeValues[0] <= kRatioLimit;
    if (valid) {
      ComputeCapacitiveUnbalance();
      DrawCapacitiveUnbalanceValues();
    } else if (status == 1) {
      ShowCheckConnection();
    }
    return status;
  };
  const auto hold = [&](std::uint8_t status) {
    if (valid) DrawSoftKeyLabel(1, kTextSaveKey);
    RunBridgeResultScreen(kUnbalanceTest, NoRedraw, NoRedraw, status, 0, 0, 0, 0, 1, valid ? 1 : 0);
  };
  RunBridgePasses(kUnbalanceTest, DrawCapacitiveUnbalanceFrame, PromptOpenFarEnds, measure, hold);
}

void ShowBridgeCapacitiveUnbalanceResult(std::uint8_t stored) {
  BeginPage();
  DrawCapacitiveUnbalanceFrame();
  DrawCapacitiveUnbalanceValues();
  if (stored) WaitForEsc();
}

}  // namespace firmware
