// The insulation resistance test of the BRIDGE TESTS menu: the Rins, RAE and
// RBE sequence with cable discharge and the skip by Enter, the declaration
// of the line filter whose own resistances are taken off, and the pages of
// the insulation and the voltage & insulation results.
#pragma once

#include <cstdint>

namespace firmware {

// By BridgeValues index (0 RAE, 1 RBE, 2 Rins): a reading of the value was
// taken in this run.
extern std::uint8_t InsulationPresent[3];

void InitInsulationTest();
// The per-start reset of the sequence's flags.
void ResetInsulationState();

// The board measures insulation with the Rins/RAE/RBE sequence.
bool BridgeInsulationSupported();
bool FilterSwitchEnabled();
// The filter's own resistance off one reading (index as BridgeValues).
void CorrectForFilter(int index);
void DischargeCable();
void DrawFilterState();
void ClearFilterState();
void DrawFilterNote();
// 'E' beside the values cut short: rows 0 all, 1 RAE and RBE, 2 Rins,
// 3 Rins and RAE.
void DrawCutShortMarks(int rows);
// The busy spinner moved beside the value being measured.
void SetRowMarker(std::int32_t x, std::int32_t y);

int MeasureInsulationAB();
int MeasureInsulationA0();
int MeasureInsulationB0();
// 1, 2 aborted, 3 stopped or nothing measured, 8 Enter on the last value.
int RunInsulationSequence();

void DrawInsulationFrame();
void DrawInsulationValues();
void InsulationLengthPage();
void ShowBridgeInsulationResult(std::uint8_t stored);

void DrawVoltageInsulationFrame();
void DrawVoltageInsulationValues();
void VoltageInsulationLengthPage();
void ShowVoltageInsulationResult(std::uint8_t stored);

}  // namespace firmware
