// The bridge's yearly calibration: its menu, the CALIBRATION CODE item it
// shares with the DMM menu, the five procedures that measure a reference,
// the common measure-compare-store step of the bridge and DMM procedures,
// the three plain measure items and the pages of their records.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr std::uint8_t kCalibrationNoCode = 10;
inline constexpr std::uint8_t kCalibrationEnabled = 20;
inline constexpr std::uint8_t kCalibrationDisabled = 30;
// The calibration record's sub code.
inline constexpr std::uint8_t kCalibrationSubCode = 104;
// The name of the calibration code in the host's code file.
inline constexpr char kCalibrationCodeName[] = "CALIBRATION_USER";

// Cleared when the bridge menu opens.
extern std::uint8_t ResistanceCalibrated;
extern std::uint8_t DcVoltageCalibrated;

void InitBridgeCalibration();

// The menu action "BRIDGE YEARLY CALIBRATION".
std::uint8_t RunBridgeYearlyCalibration();
// "CALIBRATION CODE": sets CalibrationState to 20 or 30.
std::uint8_t EnterCalibrationCode();
// The result page's keys for calibration index 0-15: 0 leave, 1 measure
// again (Start), 2 record saved (A).
std::uint8_t RunCalibrationStep(int index, float newValue, float previous, bool storeAllowed, bool applyAllowed);
// The ResultKind of a calibration index, 0 for none.
std::uint8_t CalibrationResultKind(int index);

std::uint8_t CalibrateResistance();
std::uint8_t CalibrateCapacitance();
std::uint8_t CalibrateAcVoltage();
std::uint8_t CalibrateDcVoltage();
std::uint8_t CalibrateCommonDcVoltage();
std::uint8_t MeasureResistanceForCalibration();
std::uint8_t MeasureCapacitanceForCalibration();
std::uint8_t MeasureVoltageForCalibration();

// The pages of kinds 52-59; stored 1 waits for Esc.
void ShowMeasureResistanceResult(std::uint8_t stored);
void ShowMeasureCapacitanceResult(std::uint8_t stored);
void ShowMeasureVoltageResult(std::uint8_t stored);
void ShowBridgeCalibrationResult(std::uint8_t stored);

// The two attention rows by a CalibrationState (10 missing, 20 enabled, 30
// disabled).
void ShowCalibrationStateLine(std::uint8_t state);

}  // namespace firmware
