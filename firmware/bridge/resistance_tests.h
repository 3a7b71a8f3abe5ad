// The voltage, loop resistance and resistance 2 wire & ground tests of the
// BRIDGE TESTS menu (their entries are in bridge_entries.h): frames, value
// drawing, and the loop resistance's length page that identifies the wire.
#pragma once

#include <cstdint>

namespace firmware {

// 1 until the voltage page has drawn one set of values.
extern std::uint8_t VoltageUnsaved;

void InitResistanceTests();

// The readings of a test that measures until Start: the screen follows each
// reading, and a Start during a later measurement keeps the reading before
// it. accept (may be empty) checks a reading and may stop the measuring.
struct ContinuousReading {
  std::uint8_t test;
  std::uint8_t code;
  int keptValues;
  void (*frame)();
  bool (*accept)(std::uint8_t test);
  void (*values)();
};
// The last status, or kPoweredOff when a measurement read the power key.
int MeasureContinuously(const ContinuousReading& reading);

void DrawVoltageFrame();
void DrawVoltageValues();
// Completes one voltage reading after measurement 11 gave status: the
// common mode is measured only below 4 V a-b. Returns the status.
int CompleteVoltageReading(int status);

// Layout 0 the plain frame, 100 with the cable block, 110 with the length row.
void DrawLoopResistanceFrame(int layout);
void DrawLoopResistanceValues();
// F5: the length page, asking for the line length unless LengthEntryLocked.
void LoopResistanceLengthPage();
// The wire identified from the loop resistance and LineLengthKm; with offer
// 1 a copper diameter of 0.29 to 1.4 mm offers to store it as a cable.
void ShowCableFromLength(std::uint8_t offer);
// The length page as the controller redraws it after the cable library.
void RedrawLoopResistanceLengthPage();

void DrawResistance2WireFrame();
void DrawResistance2WireValues();

// Whether the readings of a resistance test (15, or 17 by its pair sums)
// lie within what the bridge measures through a strap: 11000 ohms.
bool ResistanceWithinRange(std::uint8_t test);

// A current cable without a valid r is replaced by the next library cable
// that has one.
void SelectCableWithR();

}  // namespace firmware
