// What the firmware keeps about the DMM option card: its defaults, the
// per-start set-up, the card data read from its record, and the card's
// self calibration, EEPROM page and hardware test (their entries are in
// bridge_entries.h).
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr int kDmmRangeCount = 9;

struct DmmCardDataFields {
  std::uint8_t recordStatus;     // 0 no card data, 1 valid, 0xFF checksum error
  char identityText[7];          // "DMM1.0" for a valid card
  char cardTypeText[17];         // e.g. "6483/A"
  char dateText[11];             // date of the last calibration
  std::uint8_t dataMissing;
};
extern DmmCardDataFields DmmCardData;
// Calibration factors of the ranges 200 mV, 2 V, 3 V, 10 V, 100 V, 180 V,
// current, loop resistance and insulation.
extern float DmmRangeFactors[kDmmRangeCount];

void InitDmmCardData();

// The DMM defaults of empty memory: the loop resistance's cable data.
void SetDmmDefaults();
// At every start with the DMM card.
void StartDmmSession();
// The card's record into DmmCardData and DmmRangeFactors; the demo reads no
// card and installs the default card data.
void LoadDmmCardRecord();
// Reads a fitted card over what the loader installed: the demo's card has no
// reader and keeps the default data; a test stands in another card with it.
using DmmCardReader = void (*)();
void SetDmmCardReader(DmmCardReader reader);
// Switches the MEAS LED off after the yearly calibration's readings.
void DmmMeasLedOff();

}  // namespace firmware
