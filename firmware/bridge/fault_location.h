// Fault location with the bridge: the FAULT LOCATION menu, the Murray and
// Kuepfmueller loop methods for a leakage of one wire, the capacitive
// methods for a broken wire without and with leakage, the pages of stored
// 3-point results, and the distances of a fault on a single or a
// multi-section cable.
#pragma once

#include <cstdint>

#include "firmware/core/menu_interpreter.h"

namespace firmware {

extern const MenuItem kFaultLocationMenu[];

struct SectionPosition {
  int index;        // the slot the fault lies in; count + 1 beyond them all
  double distance;  // metres from the instrument
};
// Where a wire resistance of r ohms ends on the multi-section cable.
SectionPosition LocateInSections(double r);
// The DTF and DTS rows from the resistances up to the fault and to the
// strap; on a single cable the DTS distance becomes the line length.
void DrawFaultDistances(std::int32_t x1, std::int32_t y1, double r1, std::int32_t x2, std::int32_t y2, double r2);

// The controller's redraw after the cable library for the tests 12, 13, 14
// and 19: the frame, then the length page's rows or the values.
bool IsFaultLocationTest(std::uint8_t test);
void RedrawFaultLocationPage(std::uint8_t test, bool lengthShown);

// The fault marker beside wire a or b of the connection picture.
void DrawWireMarker(bool wireB);

void RunMurrayTest();
void RunKuepfmuellerTest();
void RunBreakTest();
void RunBreakLeakageTest();

void DrawMurrayFrame();
void DrawMurrayFaultRows();
void DrawMurrayValues();
void MurrayLengthPage();
// variant 110 the far ends open, 122 joined.
void DrawKuepfmuellerFrame(int variant);
void DrawKuepfmuellerFaultRows();
void DrawKuepfmuellerValues();
void KuepfmuellerLengthPage();
void DrawThreePointFrame();
void DrawThreePointFaultRows();
void DrawThreePointValues();
void ThreePointLengthPage();
void DrawBreakFrame();
void DrawBreakValues();
void BreakLengthPage();
void DrawBreakLeakageFrame();
void DrawBreakLeakageValues();
void BreakLeakageLengthPage();

void ShowMurrayResult(std::uint8_t stored);
void ShowThreePointResult(std::uint8_t stored);
void ShowKuepfmuellerResult(std::uint8_t stored);
void ShowBreakWithoutLeakagePage(std::uint8_t stored);
void ShowBreakWithLeakageResult(std::uint8_t stored);

}  // namespace firmware
