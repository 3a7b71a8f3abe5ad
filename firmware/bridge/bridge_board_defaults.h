// The bridge/DMM side's start-up: the one-time factory defaults of the
// cable library and the bridge, and at every start the test state, the unit
// and prefix characters, the constants and the calibration of the fitted
// measurement card.
#pragma once

#include <cstdint>

namespace firmware {

// 'K', 'Z' once the defaults have been written.
extern std::uint8_t DefaultsSignature[2];

struct BridgeCalibrationValues {
  float resistanceFactor;
  float capacitanceFactor;
  float probeR0;   // temperature probe resistance at 0 degrees C
  float probeR100;  // and at 100 degrees C
  float acVoltageFactor;
  float dcVoltageFactor;
  float commonDcVoltage;
  char date[12];
};
extern BridgeCalibrationValues BridgeCalibrationSet;
extern float DmmCapacitanceGain;
extern float DmmCapacitanceOffset;
extern std::uint8_t DmmCapacitanceNotice;
// "JAN" .. "DEC", always English.
extern char MonthNames[12][4];
// The two values of the DMM line switching.
extern std::uint8_t DmmRangeSet[2];

// The unit codes DrawScaledValue takes, by their place in UnitChars.
namespace unit_char {
inline constexpr int kOhm = 0;
inline constexpr int kFarad = 1;
inline constexpr int kVolt = 2;
inline constexpr int kMetre = 3;
inline constexpr int kPercent = 4;
inline constexpr int kKilometre = 5;  // metres shown in kilometres
inline constexpr int kNone = 6;       // no unit, the caller's format
inline constexpr int kAmpere = 7;
inline constexpr int kCount = 8;
}  // namespace unit_char
extern std::uint8_t UnitChars[unit_char::kCount];
extern char FrequencyUnitText[3];
extern char CelsiusText[3];
extern char FahrenheitText[3];
// f p n micro m (none) k M G T.
inline constexpr int kPrefixCount = 10;
extern std::uint8_t PrefixChars[kPrefixCount];

void InitBridgeBoardDefaults();

// True (always).
bool InitBridgeBoard();
void StartBridgeSession();
// 1 when the calibration was put in place.
std::uint8_t LoadBridgeCalibration();
std::uint8_t LoadDmmCapacitanceCalibration();
// Set 1 gives (2, 4), set 2 (3, 5); others change nothing.
void SelectDmmRangeSet(std::uint8_t set);

}  // namespace firmware
