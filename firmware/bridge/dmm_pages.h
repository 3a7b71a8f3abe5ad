// The pages of the DMM tests: the values of each test as the live screen and
// the stored view draw them, the loop resistance's cable page that turns the
// loop resistance into a length or a wire size, and the insulation test's
// measuring-time lines.
#pragma once

#include <cstdint>

#include "firmware/core/text_ids.h"

namespace firmware {

// The readings on line L2 (BridgeValues): a DC voltage from 1e6 up and an
// insulation value from -1e12 down were not measured.
inline constexpr float kDmmVoltageNotMeasured = 2e6f;
inline constexpr float kDmmInsulationNotMeasured = -2e12f;
bool DmmVoltageMeasured(float value);
bool DmmInsulationMeasured(float value);
// The insulation readings in the order they are measured (wires 1-3: a-b,
// a-earth, b-earth): the value and range-code slots of BridgeValues, the
// row, and the cut-short flag in DmmInsulationFlags (a-earth, a-b, b-earth).
struct DmmInsulationWire {
  int value;
  int rangeCode;
  std::int32_t row;
  int flag;
};
inline constexpr DmmInsulationWire kDmmInsulationWires[3] = {{0, 4, 82, 1}, {2, 6, 100, 0}, {1, 5, 118, 2}};

// The header of a DMM test: title, "LINE: L2" and, with prompt, PRESS START.
void DrawDmmHeader(TextId title, bool prompt);

void DrawDmmVoltagePage();
void DrawDmmInsulationPage();
void DrawDmmLoopResistancePage();
void DrawDmmCurrentPage();
void DrawDmmCapacitancePage();
// The cable page of the loop resistance for the field in DmmCableChoice
// (4 temperature, 5 length, 6 diameter, 7 r, 8 1/r): edits it and works out
// the others from it and the loop resistance.
void DmmCablePage();

// The cable keys of a loop resistance with a cable page: LENGTH, the
// diameter, ohm/m and m/ohm.
void DrawDmmCableKeys();

// An insulation resistance in ohms as the DMM shows it: " <100.0k" below
// 100 kohm, " >" and the limit above it, else one decimal and a prefix.
void DrawDmmInsulationValue(double value, std::int32_t x, std::int32_t y);
// A capacitance in nF with the DMM's widths: "= 100nF", "= 10.0nF", "= 1.00nF".
void DrawDmmCapacitanceValue(double farads, std::int32_t x, std::int32_t y);
// A loop resistance: " < 1.0", " > 2.1k" or the scaled value, '=' blanked.
void DrawDmmLoopValue(double ohms, std::int32_t x, std::int32_t y);

// The 'E' beside each insulation value cut short by Enter.
void DrawDmmCutShortMarks();
// "( MEASURING TIME ... )" of the measurement shown, by DmmInsulationTime.
void DrawDmmMeasuringTimeNote();
// The measuring-time setting line and the soft keys TSHORT and TLONG.
void DrawDmmTimeSetting();
bool AnyDmmInsulationValue();

// The DMM result pages of ResultKind 60-63 and 73: stored 1 shows a loaded
// result until Esc, 0 redraws the live screen after a save.
void ShowDmmDcVoltageResult(std::uint8_t stored);
void ShowDmmInsulationResult(std::uint8_t stored);
void ShowDmmLoopResistanceResult(std::uint8_t stored);
void ShowDmmDcCurrentResult(std::uint8_t stored);
void ShowDmmCapacitanceResult(std::uint8_t stored);

}  // namespace firmware
