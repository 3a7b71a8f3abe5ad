/*
 * Draws the DMM results from BridgeValues, for the live screen and for stored records alike, and
 * edits the cable data derived from a loop resistance. Each Show function clears the page, draws
 * its values and ends in EndPage, which adds the header and, for a stored result only, holds the
 * page until Esc or the power key. The cable page takes one typed field and recalculates the
 * others that depend on it in DmmCableValues. There the resistance per metre is kept at 20 degrees
 * C and converted to the cable temperature only for display and entry. DmmCableChoice decides both
 * which field is edited and where the loop resistance is drawn.
 */
#include "firmware/bridge/dmm_pages.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

constexpr std::int32_t kLabelX = 60;
constexpr std::int32_t kValueX = 120;
constexpr std::int32_t kRangeCodeX = 230;
constexpr std::int32_t kCutShortX = 262;
constexpr std::int32_t kLoopRow = 100;
constexpr std::int32_t kLoopCableRow = 70;
constexpr std::int32_t kCableLabelX = 163;
constexpr std::int32_t kCableValueX = 171;
constexpr std::int32_t kCableRows[5] = {136, 148, 160, 172, 184};  // by dmm_cable index
constexpr char kOhm[] = "\x82";
constexpr char kDiameter[] = "\x84";
// The literal is split because a hex escape takes every hex digit that follows, so an unsplit C
// would become part of the character code.
constexpr char kCelsius[] = "\x86" "C";
constexpr double kInsulationFloor = 1e5;
constexpr double kLoopFloor = 1.0, kLoopCeiling = 2100.0;


// Clears a value's place to the end of the row in the large font.
void ClearValue(std::int32_t x, std::int32_t y) { FillBox(x, y, 320 - x, 12, 0); }

// A label in the large font with its subscript in the small one, then " = ".
void Label(std::int32_t y, const char* letter, const char* subscript) {
  SelectLcdFont(kFontLarge);
  SetTextPosition(kLabelX, y);
  LcdPrintf("%s", letter);
  SelectLcdFont(kFontSmall);
  // Only the row moves, 4 pixels down for the subscript and back afterwards; the column runs on
  // from the text just printed, so the parts join without measuring their widths.
  TextY = static_cast<std::uint8_t>(y + 4);
  LcdPrintf("%s", subscript);
  SelectLcdFont(kFontLarge);
  TextY = static_cast<std::uint8_t>(y);
  LcdPrintf(" = ");
}

std::string TextOf(TextId id) {
  char text[kTextBufferSize];
  // The text is copied out of the local buffer, so the caller can hold several texts at once, as
  // LabelIds does with letter and subscript.
  GetTextById(id, text, sizeof text);
  return text;
}

void LabelIds(std::int32_t y, TextId letter, TextId subscript) {
  Label(y, TextOf(letter).c_str(), TextOf(subscript).c_str());
}

// The scaled value with its leading '=' replaced by the value's sign, or
// blanked: the '=' is erased first, so nothing of it stays beside a narrower
// sign.
void ReplaceEqualsSign(std::int32_t x, std::int32_t y, char replacement) {
  // Width and height come from the current font, so this must run while the font that drew the
  // value is still selected.
  FillBox(x, y, CharWidth('='), CurrentFont.height, 0);
  SetTextPosition(x, y);
  LcdPrintf("%c", replacement);
}
void ScaledWithSign(double value, std::int32_t x, std::int32_t y, int unit) {
  DrawScaledValue(value, x, y, 5, 2, UnitChars[unit]);
  ReplaceEqualsSign(x, y, value < 0 ? '-' : '+');
}
void ScaledBlanked(double value, std::int32_t x, std::int32_t y, int unit) {
  DrawScaledValue(value, x, y, 5, 2, UnitChars[unit]);
  ReplaceEqualsSign(x, y, ' ');
}

float LoopR20() {
  // The reading covers both wires of the loop, so half of it belongs to one cable length; that
  // half is then brought to 20 degrees C to match the stored r.
  return CorrectResistanceTo20C(BridgeValues[0] / 2.0f, DmmCableValues[dmm_cable::kTemperature]);
}
float RAtTemperature() {
  return ResistanceAtTemperature(DmmCableValues[dmm_cable::kR], DmmCableValues[dmm_cable::kTemperature]);
}

// Choices 4 to 8 are the editable fields, and choice - 4 is the field's index in kCableRows. Other
// choices have no field to edit.
bool CableFieldOpen(std::uint8_t choice) { return choice >= 4 && choice <= 8; }

void DrawCableFrame(bool live) {
  SelectLcdFont(kFontNormal);
  SetTextPosition(kCableLabelX, 112);
  DrawTextIdCentered(kTextCableCalculation);
  SetTextPosition(kCableLabelX, kCableRows[dmm_cable::kTemperature]);
  DrawTextIdRight(kTextTemperatureEquals);
  SetTextPosition(kCableLabelX, kCableRows[dmm_cable::kLength]);
  DrawTextIdRight(kTextCableLengthEquals);
  SetTextPosition(kCableLabelX, kCableRows[dmm_cable::kDiameter]);
  DrawStringRight((std::string(kDiameter) + " =").c_str());
  SetTextPosition(kCableLabelX, kCableRows[dmm_cable::kR]);
  DrawStringRight("r =");
  SetTextPosition(kCableLabelX, kCableRows[dmm_cable::kInvR]);
  DrawStringRight("1/r =");
  if (live) DrawSoftKeyLabel(2, kTextDmmTempKey);
}

void DrawCableValues() {
  SelectLcdFont(kFontNormal);
  const float* c = DmmCableValues;
  const float t = c[dmm_cable::kTemperature];
  SetTextPosition(kCableValueX, kCableRows[dmm_cable::kTemperature]);
  // The sign is printed separately from the magnitude, so 8 appears as +8.0 and -3 as -3.0. The
  // trailing blanks, here and in the rows below, wipe the rest of a longer earlier value.
  LcdPrintf("%c%3.1f %s    ", t < 0 ? '-' : '+', std::fabs(static_cast<double>(t)), kCelsius);
  SetTextPosition(kCableValueX, kCableRows[dmm_cable::kLength]);
  LcdPrintf("%.0f %s      ", static_cast<double>(c[dmm_cable::kLength]), "m");
  SetTextPosition(kCableValueX, kCableRows[dmm_cable::kDiameter]);
  LcdPrintf("%4.2f %s%s    ", static_cast<double>(c[dmm_cable::kDiameter]), "m", "m");
  // Both r and 1/r are shown at the cable temperature, so they differ from the stored kR and kInvR
  // unless that temperature is 20 degrees C.
  const double r = RAtTemperature();
  // Decimals drop as the value grows, to keep the width nearly constant: 0.0953 has four, 1.234
  // three, 12.34 two. The limits stop short of the next power of ten, so a value just below 10
  // already takes the next format.
  const char* rFormat = r < 1.0 ? "%6.4f " : r <= 9.9999 ? "%5.3f " : r <= 99.999 ? "%5.2f " : "%5.1f ";
  SetTextPosition(kCableValueX, kCableRows[dmm_cable::kR]);
  LcdPrintf(rFormat, r);
  LcdPrintf("%s/m", kOhm);
  const double inverse = 1.0 / r;
  const char* inverseFormat = inverse <= 9.9999 ? "%5.3f " : inverse <= 99.999 ? "%6.3f " : "%5.1f ";
  SetTextPosition(kCableValueX, kCableRows[dmm_cable::kInvR]);
  LcdPrintf(inverseFormat, inverse);
  LcdPrintf("m/%s", kOhm);
}

// r (at 20 degrees C) given: 1/r, the copper diameter and the length follow.
void CableFromR(float r) {
  float* c = DmmCableValues;
  c[dmm_cable::kR] = r;
  c[dmm_cable::kInvR] = 1.0f / r;
  // The copper wire formula r = 4 * rho / (pi * d * d) solved for d; DmmCablePage uses it the
  // other way round when the diameter is typed.
  c[dmm_cable::kDiameter] = std::sqrt(4.0f * CopperResistivity / (Pi * r));
  // The length is the resistance of one wire at 20 degrees C divided by r, so both sides of the
  // division refer to the same temperature. With r = 0.1 and 50 ohms for one wire this gives 500
  // m.
  c[dmm_cable::kLength] = LoopR20() / r;
}

using page::BeginPage;

// The header after the page, and in the stored view the wait for Esc with
// the test's help on '!'.
void EndPage(TextId title, std::uint8_t stored, std::int32_t helpPage) {
  // A live page gets the PRESS START prompt and returns at once, leaving the keys to the caller;
  // only a stored page waits below.
  DrawDmmHeader(title, stored == 0);
  if (!stored) return;
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
    if (CurrentKey == kKeyHelp) ShowHelp(helpPage);
  }
}

}  // namespace

// The marker for an unmeasured value, 2e6, lies well beyond this limit, so no exact float
// comparison is needed. The insulation test works the same way with -2e12 against -1e12.
bool DmmVoltageMeasured(float value) { return value < 1e6f; }
bool DmmInsulationMeasured(float value) { return value > -1e12f; }

void DrawDmmHeader(TextId title, bool prompt) {
  SelectLcdFont(kFontNormal);
  CentredAt(title, 160, 10);
  CentredAt(kTextLineL2Header, 160, 24);
  if (prompt) CentredAt(kTextPressStart, 160, 200);
}

void DrawDmmVoltagePage() {
  static constexpr struct {
    std::int32_t row;
    // The value slots run AB, BE, AE while the screen reads AB, AE, BE from top to bottom, so each
    // entry carries its own row.
    const char* subscript;
    int value;
  } kRows[] = {{82, "AB", 0}, {118, "BE", 1}, {100, "AE", 2}};
  const std::string letter = TextOf(kTextDmmVoltageLetter);
  for (const auto& r : kRows) {
    const float v = BridgeValues[r.value];
    // A reading that was not taken leaves out its whole row, label included.
    if (!DmmVoltageMeasured(v)) continue;
    Label(r.row, letter.c_str(), r.subscript);
    ClearValue(kValueX, r.row);
    SetTextPosition(kValueX, r.row);
    const double magnitude = std::fabs(static_cast<double>(v));
    // The limits apply to the magnitude and their texts carry no sign: -230 V shows as above
    // 220.0V and 0.05 V as below 0.1V. Between them the sign replaces the equals sign, as in +48
    // or -48.
    if (magnitude > 220.0)
      LcdPrintf(" >%5.1f%s", 220.0, "V");
    else if (magnitude < 0.1)
      LcdPrintf(" <%5.1f%s", 0.1, "V");
    else
      ScaledWithSign(v, kValueX, r.row, unit_char::kVolt);
  }
  SelectLcdFont(kFontNormal);
}

void DrawDmmInsulationValue(double value, std::int32_t x, std::int32_t y) {
  const double limit = HiRes ? 1e12 : 1.1e9;
  // Only the magnitude is shown, so a negative reading above the not-measured limit appears
  // without its sign.
  const double v = std::fabs(value);
  SetTextPosition(x, y);
  if (v > limit) {
    const bool mega = limit <= 9.999e8;
    LcdPrintf(" >% 3.1f%s%s", mega ? limit / 1e6 : limit / 1e9, mega ? "M" : "G", kOhm);
    return;
  }
  if (v < kInsulationFloor) {
    LcdPrintf(" <% 3.1f%s%s", 100.0, "k", kOhm);
    return;
  }
  static constexpr const char* kPrefixes[] = {"", "k", "M", "G"};
  double shown = v;
  int step = 0;
  while (step < 3 && shown >= 1000.0) {
    shown /= 1000.0;
    ++step;
  }
  char number[40];
  std::snprintf(number, sizeof number, "%.1f", shown);
  const char* point = std::strchr(number, '.');
  // Rounding to one decimal can produce a fourth digit before the point. For example 999960 ohms
  // is 999.96 k, which prints as 1000.0; the extra step turns it into 1.0 M. At G there is no
  // larger prefix, so 1e12 stays 1000.0 G.
  if (step < 3 && point != nullptr && point - number > 3) {
    shown /= 1000.0;
    ++step;
    std::snprintf(number, sizeof number, "%.1f", shown);
  }
  LcdPrintf(" %s%s%c", number, kPrefixes[step], kOhm[0]);
}

void DrawDmmInsulationPage() {
  SelectLcdFont(kFontNormal);
  CentredAt(kTextTotalResistances, 160, 60);
  // These stand in the order of kDmmInsulationWires, a-b, a-earth, b-earth, because the loop uses
  // one index for both; reordering either table alone would mislabel the values.
  static constexpr TextId kSubscripts[3] = {kTextDmmInsulationAbSub, kTextDmmInsulationAeSub,
                                            kTextDmmInsulationBeSub};
  for (int k = 0; k < 3; ++k) {
    const DmmInsulationWire& w = kDmmInsulationWires[k];
    const float v = BridgeValues[w.value];
    if (!DmmInsulationMeasured(v)) continue;
    LabelIds(w.row, kTextDmmInsulationLetter, kSubscripts[k]);
    ClearValue(kValueX, w.row);
    DrawDmmInsulationValue(v, kValueX, w.row);
    const float code = BridgeValues[w.rangeCode];
    SetTextPosition(kRangeCodeX, w.row);
    // Only codes 5 to 10 are printed as numbers; anything else shows as an asterisk.
    if (code >= 5.0f && code <= 10.0f)
      LcdPrintf("(%d)", static_cast<int>(code));
    else
      LcdPrintf("(*)");
  }
  SelectLcdFont(kFontNormal);
}

void DrawDmmLoopValue(double ohms, std::int32_t x, std::int32_t y) {
  SetTextPosition(x, y);
  // Readings outside 1 to 2100 ohms show the limit instead of the value; both limits themselves
  // are still drawn as measured values.
  if (ohms < kLoopFloor)
    LcdPrintf(" <% 3.1f%s    ", 1.0, kOhm);
  else if (ohms > kLoopCeiling)
    LcdPrintf(" >% 3.1f%s%s", 2.1, "k", kOhm);
  else
    ScaledBlanked(ohms, x, y, unit_char::kOhm);
}

void DrawDmmLoopResistancePage() {
  std::int32_t row = kLoopRow;
  if (CableFieldOpen(DmmCableChoice)) {
    // With a cable field open the value moves up to row 70 to make room for the cable block. The
    // lines cleared here include the old value row and the PRESS START prompt at 200.
    row = kLoopCableRow;
    for (std::int32_t y : {100, 105, 200}) ClearLine(y);
  }
  Label(row, "R", TextOf(kTextDmmLoopSub).c_str());
  SelectLcdFont(kFontLarge);
  ClearValue(kValueX, row);
  DrawDmmLoopValue(BridgeValues[0], kValueX, row);
  SelectLcdFont(kFontNormal);
}

void DrawDmmCurrentPage() {
  Label(100, "I", "AB");
  ClearValue(kValueX, 100);
  SetTextPosition(kValueX, 100);
  const double magnitude = std::fabs(static_cast<double>(BridgeValues[0]));
  // The reading is in amperes, so the limits are 160 mA and 0.1 mA, compared without regard to
  // sign.
  if (magnitude > 0.16)
    LcdPrintf(" >%5.1f%s%s", 160.0, "m", "A");
  else if (magnitude < 0.0001)
    LcdPrintf(" <%5.1f%s%s", 0.1, "m", "A");
  else
    ScaledWithSign(BridgeValues[0], kValueX, 100, unit_char::kAmpere);
  SelectLcdFont(kFontNormal);
}

void DrawDmmCapacitanceValue(double farads, std::int32_t x, std::int32_t y) {
  // The limits sit where rounding would add a digit: 99.95 nF would print as 100.0 with one
  // decimal, so from there on it prints as 100 with none, and 9.995 nF becomes 10.0 rather than
  // 10.00.
  const int width = farads >= 9.995e-8 ? 3 : 4;
  const int decimals = farads >= 9.995e-8 ? 0 : farads >= 9.995e-9 ? 1 : 2;
  SetTextPosition(x, y);
  LcdPrintf("= %*.*f%s%s", width, decimals, farads * 1e9, "n", "F");
}

void DrawDmmCapacitancePage() {
  SelectLcdFont(kFontLarge);
  SetTextPosition(kLabelX, 95);
  LcdPrintf("C = ");
  ClearValue(kValueX, 95);
  DrawDmmCapacitanceValue(BridgeValues[0], kValueX, 95);
  SelectLcdFont(kFontNormal);
}

void DmmCablePage() {
  const std::uint8_t choice = DmmCableChoice;
  if (!CableFieldOpen(choice)) return;
  DrawDmmLoopResistancePage();
  DrawCableFrame(true);
  // The current values are drawn before the editor opens, and again after it so that the
  // recalculated fields show.
  DrawCableValues();
  float* c = DmmCableValues;
  const std::int32_t y = kCableRows[choice - 4];
  switch (choice) {
    case 4:
      c[dmm_cable::kTemperature] = EditFloat(c[dmm_cable::kTemperature], 2, 1, kCableValueX, y, -99.99f, 99.99f);
      // The new temperature must be stored first because LoopR20 reads it. The diameter and r at
      // 20 degrees C are properties of the wire and stay; only the length changes.
      c[dmm_cable::kLength] = LoopR20() / c[dmm_cable::kR];
      break;
    case 5: {
      const float length = EditFloat(c[dmm_cable::kLength], 5, 0, kCableValueX, y, 1.0f, 99999.0f);
      // A typed length fixes r, and CableFromR then arrives back at the same length while updating
      // 1/r and the diameter. The lower limit passed to the editor is above zero because the
      // length is a divisor.
      CableFromR(LoopR20() / length);
      break;
    }
    case 6: {
      const float d = EditFloat(c[dmm_cable::kDiameter], 1, 2, kCableValueX, y, 0.01f, 9.99f);
      CableFromR(4.0f * CopperResistivity / (Pi * d * d));
      break;
    }
    case 7: {
      const float typed = EditFloat(RAtTemperature(), 1, 4, kCableValueX, y, 0.00009f, 9.9999f);
      // The entry is r at the cable temperature, as displayed, so it is corrected to 20 degrees C
      // before being stored. The 1/r entry below is inverted first and then treated the same way.
      CableFromR(CorrectResistanceTo20C(typed, c[dmm_cable::kTemperature]));
      break;
    }
    default: {
      const float typed = EditFloat(1.0f / RAtTemperature(), 2, 3, kCableValueX, y, 0.0009f, 99.999f);
      CableFromR(CorrectResistanceTo20C(1.0f / typed, c[dmm_cable::kTemperature]));
      break;
    }
  }
  DrawCableValues();
}

void DrawDmmCableKeys() {
  DrawSoftKeyLabel(3, kTextLengthLabel);
  DrawSoftKeyLabel(4, kTextDiameterKey);
  DrawSoftKeyLabel(5, kTextOhmPerMetreKey);
  DrawSoftKeyLabel(6, kTextMetrePerOhmKey);
}

void DrawDmmCutShortMarks() {
  SelectLcdFont(kFontNormal);
  for (const DmmInsulationWire& w : kDmmInsulationWires) {
    SetTextPosition(kCutShortX, w.row);
    // A blank is printed when the flag is clear, which removes an E left from an earlier
    // measurement. The flags have their own order, hence w.flag rather than the loop position.
    LcdPrintf("%c", DmmInsulationFlags[w.flag] ? 'E' : ' ');
  }
}

bool AnyDmmInsulationValue() {
  for (const DmmInsulationWire& w : kDmmInsulationWires)
    if (DmmInsulationMeasured(BridgeValues[w.value])) return true;
  return false;
}

void DrawDmmMeasuringTimeNote() {
  SelectLcdFont(kFontNormal);
  ClearLine(136);
  // This reads the time belonging to the values shown, while DrawDmmTimeSetting reads the selected
  // setting, so the two lines may differ.
  CentredAt(DmmInsulationTime == 60000 ? kTextDmmMeasuringTime120 : kTextDmmMeasuringTime60, 160, 136);
}

void DrawDmmTimeSetting() {
  SelectLcdFont(kFontNormal);
  DrawSoftKeyLabel(3, kTextTShortKey);
  DrawSoftKeyLabel(4, kTextTLongKey);
  ClearLine(188);
  CentredAt(DmmInsulationTimeSetting == 60000 ? kTextDmmTimeSetting120 : kTextDmmTimeSetting60, 160, 188);
}

void ShowDmmDcVoltageResult(std::uint8_t stored) {
  BeginPage();
  DrawDmmVoltagePage();
  EndPage(kTextDcVoltage, stored, 2106);
}

void ShowDmmInsulationResult(std::uint8_t stored) {
  BeginPage();
  DrawDmmInsulationPage();
  DrawDmmCutShortMarks();
  // Without any measured value there is no measuring time to report, so the note is left out.
  if (AnyDmmInsulationValue()) DrawDmmMeasuringTimeNote();
  if (!stored) DrawDmmTimeSetting();
  EndPage(kTextInsulationResistance, stored, FirmwareLanguage == 2 ? 2110 : 2111);
}

void ShowDmmLoopResistanceResult(std::uint8_t stored) {
  // A stored result brings its own cable choice (its sub code); the live
  // one comes back when the view is left.
  const std::uint8_t liveChoice = DmmCableChoice;
  // The global is replaced, not just a local copy, because DrawDmmLoopResistancePage reads it to
  // choose the row.
  if (stored) DmmCableChoice = BridgeSubCode;
  const std::uint8_t choice = DmmCableChoice;
  BeginPage();
  DrawDmmLoopResistancePage();
  // Choices 0 and 9 show the loop resistance alone. They differ on the live page, where 0 still
  // offers the cable keys and 9 does not.
  if (choice != 0 && choice != 9) {
    DrawCableFrame(stored == 0);
    DrawCableValues();
  }
  if (!stored && choice != 9) DrawDmmCableKeys();
  EndPage(kTextLoopResistance, stored, 2116);
  // This has to follow EndPage, which returns only when the stored view is left.
  if (stored) DmmCableChoice = liveChoice;
}

void ShowDmmDcCurrentResult(std::uint8_t stored) {
  BeginPage();
  DrawDmmCurrentPage();
  EndPage(kTextDcCurrent, stored, 2114);
}

void ShowDmmCapacitanceResult(std::uint8_t stored) {
  BeginPage();
  DrawDmmCapacitancePage();
  EndPage(kTextDmmMutualCapacitance, stored, 2131);
}

}  // namespace firmware
