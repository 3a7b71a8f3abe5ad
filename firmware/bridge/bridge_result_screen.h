// The bridge context that the bridge and DMM tests, their result pages and
// the saved records share; the controller that holds a result on the screen
// and serves its soft keys; the codes that tie a test screen to its record,
// help page and result page; and the small routines every test uses.
#pragma once

#include <cstdint>
#include <functional>

namespace firmware {

// The code of a bridge or DMM result screen (not the code of a measurement).
using BridgeTestCode = std::uint8_t;
using BridgePageFunction = void (*)();

// The kind and sub code of the result shown (body bytes 30 and 31).
extern std::uint8_t BridgeResultKind;
extern std::uint8_t BridgeSubCode;
// 1 measured, 2 aborted by the instrument, 3 Start while measuring, 8 Enter.
extern std::uint8_t BridgeStatus;
// Set to leave the controller; the tests loop while it is set.
extern std::uint8_t BridgeScreenDone;
// 2: Start on the result screen, measure at once; 11: the Kuepfmueller
// test's own state; 0 otherwise.
extern std::uint8_t BridgeScreenExit;
// Insulation switches: line filter used, and a-b, a-ground, b-ground values
// cut short by Enter.
extern std::uint8_t FilterUsed;
extern std::uint8_t InsulationCutShort[3];
extern std::uint8_t InsulationRunFlags[2];
// At least one insulation value of the result was measured.
extern std::uint8_t InsulationValueMeasured;
extern std::uint8_t FilterSwitchAllowed;
extern std::uint8_t FilterOn;
extern std::uint8_t ResistanceDifferenceMode;
// The DMM insulation flags a, ab and b.
extern std::uint8_t DmmInsulationFlags[3];
// The flags of every other kind, set only while a stored result is shown.
extern std::uint8_t StoredBridgeFlags;
extern double LineLengthKm;
extern double CapacitancePerKm;  // nF/km
// 10, 20 or 30, and 1 yearly calibration, 0 first calibration.
extern std::uint8_t CalibrationState;
extern std::uint8_t CalibrationModeByte;
// The DMM insulation measuring time chosen with F3/F4 (30000 or 60000), and
// the one taken for the running measurement (saved with the result).
extern std::uint16_t DmmInsulationTimeSetting;
extern std::uint16_t DmmInsulationTime;
// The DMM loop-resistance cable page: temperature (degrees C), length (m),
// diameter (mm), r at 20 degrees C (ohm/m) and 1/r (m/ohm).
inline constexpr int kDmmCableValueCount = 5;
namespace dmm_cable {
inline constexpr int kTemperature = 0;
inline constexpr int kLength = 1;
inline constexpr int kDiameter = 2;
inline constexpr int kR = 3;
inline constexpr int kInvR = 4;
}  // namespace dmm_cable
extern float DmmCableValues[kDmmCableValueCount];
// The DMM loop-resistance cable field edited last (0 none, 4-8, 9 no page),
// and the DMM tests' one automatic save (F1 ended a measurement).
extern std::uint8_t DmmCableChoice;
extern std::uint8_t DmmSaveRequested;
// The bridge's four correction values and the copy a test restores.
extern float BridgeCorrectionValues[4];
extern float SavedBridgeCorrectionValues[4];
// Set by the loop-resistance length page when it offers to store the
// identified cable, with the r it computed.
extern std::uint8_t LoopResistanceSubPage;
extern float LibraryResistanceArgument;

void InitBridgeResultScreen();
// The per-start reset of the bridge tests' state.
void ResetBridgeTestState();
// The bridge defaults of empty memory.
void SetBridgeDefaults();

// The page of a bridge or DMM ResultKind (40-77); stored 1 shows a result
// loaded from the directory, 0 the live result after a save.
void ShowBridgeResultPage(std::uint8_t kind, std::uint8_t stored);

// Holds the result until Esc, Start or (status 3) one key. page1 redraws the
// values, page2 draws the length page; (tempX, tempY) place the cable
// temperature field (tempY 0 none), (cableX, cableY) the cable field.
void RunBridgeResultScreen(BridgeTestCode test, BridgePageFunction page1, BridgePageFunction page2,
                           std::uint8_t status, std::int32_t tempX, std::int32_t tempY, std::int32_t cableX,
                           std::int32_t cableY, std::uint8_t singleCableOnly, std::uint8_t canSave);
// 1 Start, 2 Start while BridgeScreenExit is 11, 3 Esc.
std::uint8_t WaitBridgeStart(BridgeTestCode test);
void ShowBridgeHelp(BridgeTestCode test);
void EndBridgeTest();
// The start of a pass of a test: the cleared screen with its frame and
// prompt, then WaitBridgeStart; false when the test ends there.
bool StartBridgePass(BridgeTestCode test, BridgePageFunction frame, BridgePageFunction prompt);
// A measurement aborted by the instrument: the attention message, and the
// controller hands back to the test's prompt.
void AbortBridgePass();
// The power key ended what ran last.
bool PoweredOff();
// The status of a pass that the power key ended.
inline constexpr int kPoweredOff = 0;
// The measurement of a pass: its status with the attention rows cleared for
// the outcome, or kPoweredOff.
int MeasureBridgePass(std::uint8_t code);
// The passes of a bridge test until its prompt or result screen ends it:
// each starts with the test's frame and prompt; measure measures and draws
// the outcome, returning its status or kPoweredOff; a measurement aborted by
// the instrument shows its message; hold draws the soft keys and holds the
// result screen with the status. Start on the result screen measures again.
void RunBridgePasses(BridgeTestCode test, BridgePageFunction frame, BridgePageFunction prompt,
                     const std::function<int()>& measure, const std::function<void(std::uint8_t status)>& hold);

// Fills the entry and body images as a save of the test's result does.
void FillBridgeRecord(BridgeTestCode test);

}  // namespace firmware
