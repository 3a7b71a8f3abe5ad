/*
 * Finds the page function for a result kind in one table and calls it, and supplies the drawing
 * helpers that several pages share. The values come from shared state such as BridgeValues,
 * CableTemperature and the current cable, so a caller has to fill these before it asks for a page.
 * A loop resistance page with a length part redraws the length page under LengthEntryLocked, which
 * keeps EditLineLength from asking for digits.
 */
#include "firmware/bridge/bridge_result_pages.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_calibration.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/capacitance_tests.h"
#include "firmware/bridge/dmm_calibration.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/fault_location.h"
#include "firmware/bridge/insulation_test.h"
#include "firmware/bridge/page_drawing.h"
#include "firmware/bridge/resistance_difference.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/bridge/temperature_test.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t LengthEntryLocked = 0;

namespace {

constexpr std::uint8_t kBlank8 = 8;
constexpr char kDiameterSign[] = "\x84";


void BlankGlyphs(std::int32_t x, std::int32_t y, int count) {
  SetTextPosition(x, y);
  for (int i = 0; i < count; ++i) PutChar(kBlank8);
}

// The digits before the point of a number's text.
long IntegerDigits(const char* number) {
  // Text without a point counts in full, so "1000.0" and "1000" both give 4.
  const char* point = std::strchr(number, '.');
  return point ? point - number : static_cast<long>(std::strlen(number));
}

// The limits lie just under 10 and 100 because printf rounds: 9.9997 with three decimals would
// print as 10.000, so it already takes the two-decimal format and prints as 10.00.
const char* ResistivityFormat(float r) {
  if (r < 1.0f) return "=%6.4f%s/m";
  if (r <= 9.9995f) return "=%5.3f%s/m";
  if (r <= 99.995f) return "=%5.2f%s/m";
  return "=%5.1f%s/m";
}

// Up to 99.995 both formats give three decimals; above that one is left, so 250 prints as 250.0.
const char* InverseFormat(float inverse) {
  if (inverse <= 9.9995f) return "=%5.3fm/%s";
  if (inverse <= 99.995f) return "=%6.3fm/%s";
  return "=%5.1fm/%s";
}

using page::BeginPage;

// A live page returns to its caller's key loop, while a stored page has to hold the screen itself.
void EndPage(std::uint8_t stored) {
  if (stored) WaitForEsc();
}

void ShowBridgeVoltageResult(std::uint8_t stored) {
  BeginPage();
  DrawVoltageFrame();
  DrawVoltageValues();
  EndPage(stored);
}

void ShowBridgeLoopResistanceResult(std::uint8_t stored) {
  // Sub code 100 is the loop value alone. Any other code adds a second frame, the value in
  // BridgeValues[0] and the length page.
  const std::uint8_t subCode = BridgeSubCode;
  BeginPage();
  DrawLoopResistanceFrame(100);
  DrawLoopResistanceValues();
  if (subCode != 100) {
    DrawLoopResistanceFrame(110);
    DrawScaledValue(BridgeValues[0], 234, 107, 5, 2, UnitChars[unit_char::kOhm]);
    DrawLengthPageLocked(LoopResistanceLengthPage);
    // A stored page answers just Esc and the power key, so key 2 must not carry a label.
    if (stored) ClearSoftKeyLabel(2);
  }
  if (!stored) DrawCableSoftKeys(true);
  EndPage(stored);
}

void ShowBridgeResistance2WireResult(std::uint8_t stored) {
  BeginPage();
  DrawResistance2WireFrame();
  DrawResistance2WireValues();
  if (!stored) DrawCableSoftKeys(false);
  EndPage(stored);
}

struct KindPage {
  std::uint8_t kind;
  void (*show)(std::uint8_t stored);
};

// A new kind needs a row here. Kinds that share a function reach it with the stored argument
// alone, so the kind itself is not passed on.
constexpr KindPage kKindPages[] = {
    {40, ShowBridgeVoltageResult},
    {41, ShowBridgeInsulationResult},
    {42, ShowBridgeLoopResistanceResult},
    {43, ShowBridgeResistanceDifferenceResult},
    {44, ShowBridgeMutualCapacitanceResult},
    {45, ShowBridgeTemperatureResult},
    {46, ShowMurrayResult},
    {47, ShowThreePointResult},
    {48, ShowKuepfmuellerResult},
    {49, ShowBreakWithoutLeakagePage},
    {50, ShowBreakWithLeakageResult},
    {51, ShowVoltageInsulationResult},
    {52, ShowMeasureResistanceResult},
    {53, ShowMeasureCapacitanceResult},
    {54, ShowMeasureVoltageResult},
    {55, ShowBridgeCalibrationResult},
    {56, ShowBridgeCalibrationResult},
    {57, ShowBridgeCalibrationResult},
    {58, ShowBridgeCalibrationResult},
    {59, ShowBridgeCalibrationResult},
    {60, ShowDmmDcVoltageResult},
    {61, ShowDmmInsulationResult},
    {62, ShowDmmLoopResistanceResult},
    {63, ShowDmmDcCurrentResult},
    {64, ShowDmmCalibrationResult},
    {65, ShowDmmCalibrationResult},
    {66, ShowDmmCalibrationResult},
    {67, ShowDmmCalibrationResult},
    {68, ShowDmmCalibrationResult},
    {69, ShowDmmCalibrationResult},
    {70, ShowDmmCalibrationResult},
    {71, ShowDmmCalibrationResult},
    {72, ShowDmmCalibrationResult},
    {73, ShowDmmCapacitanceResult},
    {74, ShowDmmCalibrationResult},
    {75, ShowDmmCalibrationResult},
    {76, ShowBridgeResistance2WireResult},
    {77, ShowBridgeCapacitiveUnbalanceResult},
};

}  // namespace

void InitBridgeResultPages() { LengthEntryLocked = 0; }

// The flag is cleared afterwards, not put back to its earlier value, so a length page must not
// call this again from inside.
void DrawLengthPageLocked(void (*lengthPage)()) {
  LengthEntryLocked = 1;
  lengthPage();
  LengthEntryLocked = 0;
}

// With the lock set this returns before EditFloat, so a redraw does not stop for input.
void EditLineLength(std::int32_t x, std::int32_t y) {
  if (LengthEntryLocked) return;
  const float length = EditFloat(static_cast<float>(LineLengthKm), 2, 3, x, y, 0.001f, 99.999f);
  if (length >= 0.001f) LineLengthKm = length;
}

// A kind without a row, such as 0, draws nothing and returns at once, even with stored set.
void ShowBridgeResultPage(std::uint8_t kind, std::uint8_t stored) {
  for (const KindPage& page : kKindPages)
    if (page.kind == kind) page.show(stored);
}

// The label numbers match the F keys that RunBridgeResultScreen answers for the resistance tests;
// F2 is left out because it acts just while the length page is open.
void DrawCableSoftKeys(bool withLength) {
  DrawSoftKeyLabel(1, kTextSaveKey);
  DrawSoftKeyLabel(3, kTextTempKey);
  DrawSoftKeyLabel(4, kTextCableLabel);
  if (withLength) DrawSoftKeyLabel(5, kTextLengthLabel);
  DrawSoftKeyLabel(6, kTextLibraryKey);
}

// Other keys are read and dropped. The key that ends the wait stays in CurrentKey, where
// PoweredOff can find it.
void WaitForEsc() {
  for (;;) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) return;
  }
}

// Leaves out the row at y, because the temperature text ends in three spaces that cover a longer
// old value.
void BlankCableBlockRows(std::int32_t y) {
  BlankGlyphs(98, y + 12, 27);
  BlankGlyphs(224, y + 24, 12);
  BlankGlyphs(208, y + 36, 14);
}

void DrawTemperatureRow(std::int32_t y) {
  SetTextPosition(98, y);
  DrawTextId(kTextTemperatureLabel);
  SetTextPosition(232, y);
  DrawStringRight("T");
  SetTextPosition(234, y);
  const float t = static_cast<float>(CableTemperature);
  const char sign = SignCharacter(t);
  // The number is printed as a magnitude and the sign separately; a space as sign is dropped so
  // that the digits follow the equals sign directly.
  if (sign == ' ')
    LcdPrintf("=%3.1f%s   ", std::fabs(CableTemperature), CelsiusText);
  else
    LcdPrintf("=%c%3.1f%s   ", sign, std::fabs(CableTemperature), CelsiusText);
}

void DrawResistivityRows(std::int32_t y, float r) {
  const char ohm[] = {static_cast<char>(UnitChars[unit_char::kOhm]), '\0'};
  SetTextPosition(232, y);
  DrawStringRight("r");
  SetTextPosition(234, y);
  LcdPrintf(ResistivityFormat(r), static_cast<double>(r), ohm);
  // r has to be nonzero here; 0.2 gives 5.000 in the second row.
  const float inverse = 1.0f / r;
  SetTextPosition(232, y + 12);
  DrawStringRight("1/r");
  SetTextPosition(234, y + 12);
  LcdPrintf(InverseFormat(inverse), static_cast<double>(inverse), ohm);
}

// The old rows are blanked first because a new name or number may be shorter than the one it
// replaces. The wire resistance is converted to CableTemperature before r and 1/r are drawn, so
// both change with the temperature.
void DrawCableBlock(std::int32_t y) {
  BlankCableBlockRows(y);
  DrawTemperatureRow(y);
  char name[current_cable::kNameSize + 1];
  CurrentCableName(name);
  SetTextPosition(98, y + 12);
  DrawTextId(kTextCableLabel);
  LcdPrintf("  %s", name);
  SetTextPosition(232, y + 12);
  DrawStringRight(kDiameterSign);
  SetTextPosition(234, y + 12);
  LcdPrintf("=%3.2f", static_cast<double>(CurrentCableDiameter()));
  DrawResistivityRows(y + 24, ResistanceAtTemperature(CurrentCableR(), static_cast<float>(CableTemperature)));
}

// Works on the magnitude, so the sign of the input is lost: -50000 shows as 50k.
void DrawInsulationValue(double value, std::int32_t x, std::int32_t y) {
  const char ohm = static_cast<char>(UnitChars[unit_char::kOhm]);
  double v = std::fabs(value);
  SetTextPosition(x, y);
  if (v < 10000.0) {
    LcdPrintf("<10k%c", ohm);
    return;
  }
  // Resolution 1 stops at 20 G; in high resolution values go on to the 999 G limit below.
  if (v > 20e9 && BridgeResolution == 1) {
    LcdPrintf(">20%c%c", 'G', ohm);
    return;
  }
  if (v >= 999e9) {
    LcdPrintf(">999G%c", ohm);
    return;
  }
  static constexpr const char* kPrefixes[] = {"", "k", "M", "G"};
  int step = 0;
  // Stops at G, so 500e9 stays 500.0 with prefix G.
  while (step < 3 && v / 1000.0 >= 1.0) {
    v /= 1000.0;
    ++step;
  }
  char number[40];
  std::snprintf(number, sizeof number, "%.1f", v);
  // Rounding can add a digit after the prefix is chosen: 999960 becomes 999.96 k and prints as
  // 1000.0, so it moves on one step and shows as 1.0M.
  if (step < 3 && IntegerDigits(number) >= 4) {
    v /= 1000.0;
    ++step;
    std::snprintf(number, sizeof number, "%.1f", v);
  }
  // Two-digit k values lose their decimal, so 47300 shows as 47k. A text of 100.0 is shortened to
  // 100 with any prefix.
  if (step == 1 && IntegerDigits(number) == 2)
    std::snprintf(number, sizeof number, "%.0f", v);
  else if (std::strcmp(number, "100.0") == 0)
    std::snprintf(number, sizeof number, "%.0f", v);
  LcdPrintf("=%s%s%c", number, kPrefixes[step], ohm);
}

}  // namespace firmware
