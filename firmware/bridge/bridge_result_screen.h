// The bridge context that the bridge and DMM tests, their result pages and
// the saved records share, and the result page of each ResultKind. The
// pages come with the bridge result pages; until then showing one returns
// at once.
#pragma once

#include <cstdint>

namespace firmware {

// The kind and sub code of the result shown (body bytes 30 and 31).
extern std::uint8_t BridgeResultKind;
extern std::uint8_t BridgeSubCode;
// Insulation switches: line filter used, and a-b, a-ground, b-ground values
// cut short by Enter.
extern std::uint8_t FilterUsed;
extern std::uint8_t InsulationCutShort[3];
// The DMM insulation flags a, ab and b.
extern std::uint8_t DmmInsulationFlags[3];
// The flags of every other kind, set only while a stored result is shown.
extern std::uint8_t StoredBridgeFlags;
extern double LineLengthKm;
extern double CapacitancePerKm;  // nF/km
// 1 yearly calibration, 0 first calibration.
extern std::uint8_t CalibrationModeByte;
// The DMM insulation measuring time (30000 or 60000).
extern std::uint16_t DmmInsulationTimeSetting;
// The DMM loop-resistance cable page: temperature, length, diameter, r, 1/r.
inline constexpr int kDmmCableValueCount = 5;
extern float DmmCableValues[kDmmCableValueCount];

void InitBridgeResultScreen();

// The page of a bridge or DMM ResultKind (40-77); stored 1 shows a result
// loaded from the directory, 0 the live result after a save.
void ShowBridgeResultPage(std::uint8_t kind, std::uint8_t stored);

}  // namespace firmware
