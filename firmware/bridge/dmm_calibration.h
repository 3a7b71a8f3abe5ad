// The DMM card's yearly calibration: the card checks, the menus of its nine
// ranges and its capacitance, the ten-reading step that proposes a new
// factor, the functions that make it the card's, and the pages of the saved
// records (ResultKind 64-72, 74, 75).
#pragma once

#include <cstdint>

namespace firmware {

// Flags of the ranges 200 mV, 2 V, 3 V, 10 V, 100 V, 180 V and of 100 nF:
// set by STORE since DMM YEARLY CALIBRATION was opened.
inline constexpr int kDmmVoltageFlagCount = 6;
inline constexpr int kDmm100nFFlag = 6;
extern std::uint8_t DmmCalibratedFlags[7];

void InitDmmCalibration();

// The menu action "DMM YEARLY CALIBRATION".
std::uint8_t RunDmmYearlyCalibration();
std::uint8_t RunDmmCalibrationStep(std::uint8_t index, float nominal, float& factor, std::uint8_t digits,
                                   std::uint8_t decimals);
std::uint8_t RunDmmCapacitanceCalibrationStep(std::uint8_t index, float& factor, std::uint8_t digits,
                                              std::uint8_t decimals);
// The factor a range proposes; false when the mean gives none (0, or for the
// 500 nF offset at most 100 nF).
bool DmmNewFactor(int index, double reference, double mean, double previous, float& result);

// STORE of index 5-15, and the factor it changes.
void ApplyDmmCalibration(int index, float value);
float* DmmCalibrationFactor(int index);
void WriteDmmCapacitanceCalibration(int index, float value, int a, int b);

// The page of a saved DMM calibration record (the kind in BridgeResultKind).
void ShowDmmCalibrationResult(std::uint8_t stored);

}  // namespace firmware
