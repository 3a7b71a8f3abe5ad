/*
 * Runs a bridge or DMM test as repeated passes and handles the keys on its result. RunBridgePasses
 * draws the frame and prompt, waits for Start, measures, and hands the status to a hold function,
 * from which a test can enter RunBridgeResultScreen. The two sides talk through BridgeScreenDone,
 * which asks for another pass, and BridgeScreenExit, where 2 lets that pass begin without a new
 * wait for Start. Saving packs the shared test state into the record image, stores it and then
 * draws the page of the saved kind.
 */
#include "firmware/bridge/bridge_result_screen.h"

#include <cstring>

#include "common/byte_order.h"
#include "firmware/bridge/attention_messages.h"
#include "firmware/bridge/bridge_self_calibration.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/cable_library_screens.h"
#include "firmware/bridge/capacitance_tests.h"
#include "firmware/bridge/dmm_pages.h"
#include "firmware/bridge/fault_location.h"
#include "firmware/bridge/insulation_test.h"
#include "firmware/bridge/measuring_banner.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/bridge/temperature_test.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/record_layouts.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t BridgeResultKind = 0;
std::uint8_t BridgeSubCode = 0;
std::uint8_t BridgeStatus = 0;
// Nonzero ends the result screen's key loop and makes RunBridgePasses go round again.
std::uint8_t BridgeScreenDone = 0;
// 2 skips the wait for Start and 0 keeps it; with 11, Start makes WaitBridgeStart return 2.
std::uint8_t BridgeScreenExit = 0;
std::uint8_t FilterUsed = 0;
std::uint8_t InsulationCutShort[3] = {};
std::uint8_t InsulationRunFlags[2] = {};
std::uint8_t InsulationValueMeasured = 0;
std::uint8_t FilterSwitchAllowed = 1;
std::uint8_t FilterOn = 0;
std::uint8_t ResistanceDifferenceMode = 2;
std::uint8_t DmmInsulationFlags[3] = {};
// The flags byte saved for tests other than the two insulation tests. Nonzero also makes
// EndBridgeTest bring back the saved correction values.
std::uint8_t StoredBridgeFlags = 0;
double LineLengthKm = 1.0;
double CapacitancePerKm = 100.0;
std::uint8_t CalibrationState = 0;
std::uint8_t CalibrationModeByte = 1;
std::uint16_t DmmInsulationTimeSetting = 0;
std::uint16_t DmmInsulationTime = 0;
float DmmCableValues[kDmmCableValueCount] = {};
// 4 to 8 select a cable field, 0 means none chosen yet, and 9 blocks the cable page.
std::uint8_t DmmCableChoice = 0;
// 1 makes the result screen of a DMM test act as if F1 had been pressed.
std::uint8_t DmmSaveRequested = 0;
float BridgeCorrectionValues[4] = {};
float SavedBridgeCorrectionValues[4] = {};
std::uint8_t LoopResistanceSubPage = 0;
float LibraryResistanceArgument = 0.0f;

namespace {

constexpr std::uint8_t kKept = 0;  // the save leaves the test's sub code

struct BridgeTestEntry {
  BridgeTestCode test;
  std::uint8_t kind;
  std::uint8_t subCode;  // kKept or the code the save writes
  std::int32_t helpPage;  // 0: none
};

// Several tests may share a kind and differ by sub code: 22 and 30 both save kind 43, with 100 and
// 101. Tests 24 and 25 have kind 0, for which no page is drawn.
constexpr BridgeTestEntry kBridgeTests[] = {
    {1, 50, kKept, 2125},  {2, 49, kKept, 2126},  {3, 44, kKept, 2121},  {4, 44, kKept, 2121},
    {9, 41, kKept, 2122},  {12, 47, kKept, 2128}, {13, 48, kKept, 2127}, {14, 48, kKept, 2127},
    {15, 42, kKept, 2124}, {17, 76, kKept, 2077}, {19, 46, kKept, 2129}, {21, 40, kKept, 2119},
    {22, 43, 100, 2123},   {23, 51, kKept, 0},    {24, 0, kKept, 0},     {25, 0, kKept, 0},
    {26, 52, 100, 0},      {27, 53, 100, 0},      {28, 54, kKept, 0},    {29, 45, 100, 2120},
    {30, 43, 101, 2078},   {31, 77, 100, 2079},   {40, 60, 100, 2106},   {41, 61, 100, 2111},
    {42, 62, kKept, 2116}, {43, 63, 100, 2114},   {45, 73, 100, 2131},
};

constexpr BridgeTestCode kInsulationTest = 9;
constexpr BridgeTestCode kLoopResistanceTest = 15;
constexpr BridgeTestCode kResistance2WireTest = 17;
constexpr BridgeTestCode kDmmInsulationTest = 41;
constexpr BridgeTestCode kDmmLoopResistanceTest = 42;
constexpr BridgeTestCode kMutualCapacitanceTest = 4;
constexpr BridgeTestCode kTemperatureTest = 29;

const BridgeTestEntry* FindTest(BridgeTestCode test) {
  for (const BridgeTestEntry& entry : kBridgeTests)
    if (entry.test == test) return &entry;
  return nullptr;
}

bool IsDmmTest(BridgeTestCode test) { return test == 40 || test == 41 || test == 42 || test == 43 || test == 45; }

// Packs one bit per flag. In the insulation test a used filter gives bit 0 and
// InsulationCutShort[0] bit 3, so the two together give 9; DMM flags 1, 0, 1 give 5.
std::uint8_t FlagsByte(BridgeTestCode test) {
  if (test == kInsulationTest)
    return static_cast<std::uint8_t>((FilterUsed & 1) | (InsulationCutShort[0] & 1) << 3 |
                                     (InsulationCutShort[1] & 1) << 2 | (InsulationCutShort[2] & 1) << 1);
  if (test == kDmmInsulationTest)
    return static_cast<std::uint8_t>((DmmInsulationFlags[0] & 1) << 2 | (DmmInsulationFlags[1] & 1) << 1 |
                                     (DmmInsulationFlags[2] & 1));
  return StoredBridgeFlags;
}

// The DMM loop-resistance screen's own soft keys: each picks a cable field
// (4-8) and shows the cable page, unless the result has no cable page.
bool DmmCableKey(BridgeTestCode test, std::uint8_t choice, BridgePageFunction page2, bool needsPage = false) {
  // For the DMM loop resistance test this returns true even when no page is shown, so that the
  // caller skips its other uses of the key. With needsPage, F2 does nothing until another key has
  // made a first choice.
  if (test != kDmmLoopResistanceTest) return false;
  if (DmmCableChoice != 9 && !(needsPage && DmmCableChoice == 0)) {
    DmmCableChoice = choice;
    page2();
  }
  return true;
}

// F3 and F4 of the DMM insulation test: the measuring time, shown at once.
void SetDmmTimeSetting(std::uint16_t time) {
  DmmInsulationTimeSetting = time;
  DrawDmmTimeSetting();
}

void DrawResultSoftKeys(BridgeTestCode test) {
  if (ResistanceWithinRange(test)) DrawCableSoftKeys(test != kResistance2WireTest);
}

// The screen after a visit to the cable library.
void RedrawAfterLibrary(BridgeTestCode test, BridgePageFunction page1, std::uint8_t status, int lengthShown) {
  // Visiting the library replaces the screen, so the plane is cleared and the page that was open
  // is drawn again: the length page if lengthShown, otherwise the main one. The 2-wire test draws
  // its frame separately from page1.
  ClearLayer(kPlane0);
  if (test == kLoopResistanceTest && lengthShown)
    RedrawLoopResistanceLengthPage();
  else if (IsFaultLocationTest(test))
    RedrawFaultLocationPage(test, lengthShown != 0);
  else if (test == kResistance2WireTest) {
    DrawResistance2WireFrame();
    page1();
  } else {
    page1();
  }
  if (status == 1) DrawResultSoftKeys(test);
}

}  // namespace

// These values repeat the initialisers above, so a changed default has to be changed in both
// places.
void InitBridgeResultScreen() {
  BridgeResultKind = 0;
  BridgeSubCode = 0;
  BridgeStatus = 0;
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  FilterUsed = 0;
  std::memset(InsulationCutShort, 0, sizeof InsulationCutShort);
  std::memset(InsulationRunFlags, 0, sizeof InsulationRunFlags);
  InsulationValueMeasured = 0;
  FilterSwitchAllowed = 1;
  FilterOn = 0;
  ResistanceDifferenceMode = 2;
  std::memset(DmmInsulationFlags, 0, sizeof DmmInsulationFlags);
  StoredBridgeFlags = 0;
  LineLengthKm = 1.0;
  CapacitancePerKm = 100.0;
  CalibrationState = 0;
  CalibrationModeByte = 1;
  DmmInsulationTimeSetting = 0;
  DmmInsulationTime = 0;
  std::memset(DmmCableValues, 0, sizeof DmmCableValues);
  DmmCableChoice = 0;
  DmmSaveRequested = 0;
  std::memset(BridgeCorrectionValues, 0, sizeof BridgeCorrectionValues);
  std::memset(SavedBridgeCorrectionValues, 0, sizeof SavedBridgeCorrectionValues);
  LoopResistanceSubPage = 0;
  LibraryResistanceArgument = 0.0f;
  InitBridgeResultPages();
}

// StoredBridgeFlags is cleared together with the saved correction values, so a later EndBridgeTest
// does not copy the zeros over BridgeCorrectionValues.
void ResetBridgeTestState() {
  LengthEntryLocked = 0;
  FarEndAuto = 0;
  FilterUsed = 0;
  StoredBridgeFlags = 0;
  LoopResistanceSubPage = 0;
  std::memset(SavedBridgeCorrectionValues, 0, sizeof SavedBridgeCorrectionValues);
  ResetInsulationState();
  ClearTestLeadResistances();
}

void SetBridgeDefaults() {
  BridgeResolution = 1;
  LineLengthKm = 1.0;
  CapacitancePerKm = 100.0;
  CableTemperature = 20.0;
  CalibrationModeByte = 1;
  ContextSaved = 0;
}

// Collects the test's results and settings in BridgeBodyImage. Kind, sub code and BridgeValues
// must be final before they are written to the body, which is why the special cases for single
// tests come first.
void FillBridgeRecord(BridgeTestCode test) {
  std::uint8_t* body = BridgeBodyImage;
  // A test without a table entry keeps the kind already in the image.
  if (const BridgeTestEntry* entry = FindTest(test)) {
    BridgeEntryImage[0] = entry->kind;
    body[bridge_body::kKind] = entry->kind;
    if (entry->subCode != kKept) BridgeSubCode = entry->subCode;
  }
  // Read back from the body, because the save key uses BridgeResultKind to choose the page.
  BridgeResultKind = body[bridge_body::kKind];
  if (test == kInsulationTest) body[bridge_body::kInsulationSequence] = 1;
  // One group of four bits per byte, lowest first: 0x1234 is stored as 4, 3, 2, 1.
  if (test == kDmmInsulationTest) {
    for (int k = 0; k < 4; ++k)
      body[bridge_body::kTimeDigits + static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>((DmmInsulationTime >> (4 * k)) & 0x0F);
  }
  // This test saves its cable choice as the sub code and its cable values from BridgeValues[2] on,
  // leaving the first two slots to the measurement.
  if (test == kDmmLoopResistanceTest) {
    BridgeSubCode = DmmCableChoice;
    for (int i = 0; i < kDmmCableValueCount; ++i) BridgeValues[2 + i] = DmmCableValues[i];
  }
  body[bridge_body::kSubCode] = BridgeSubCode;
  for (int i = 0; i < kBridgeValueSlots; ++i)
    common::WriteF32LE(body + bridge_body::kReadings + 4 * static_cast<std::size_t>(i), BridgeValues[i]);
  common::WriteF32LE(body + bridge_body::kCableTemperature, static_cast<float>(CableTemperature));
  std::memcpy(body + bridge_body::kCable, CurrentCable, current_cable::kSize);
  body[bridge_body::kResolution] = BridgeResolution;
  body[bridge_body::kFlags] = FlagsByte(test);
  common::WriteF32LE(body + bridge_body::kLineLength, static_cast<float>(LineLengthKm));
  common::WriteF32LE(body + bridge_body::kCapacitancePerKm, static_cast<float>(CapacitancePerKm));
  body[bridge_body::kCalibrationState] = CalibrationState;
  body[bridge_body::kCalibrationMode] = CalibrationModeByte;
}

// page1 redraws the main result and page2 the length page, or the cable page of the DMM loop
// resistance test. A tempY or cableY of 0 means there is no such field to edit. BridgeScreenDone
// must be 0 on entry, or no key is read.
void RunBridgeResultScreen(BridgeTestCode test, BridgePageFunction page1, BridgePageFunction page2,
                           std::uint8_t status, std::int32_t tempX, std::int32_t tempY, std::int32_t cableX,
                           std::int32_t cableY, std::uint8_t singleCableOnly, std::uint8_t canSave) {
  // lengthMode is set by F5 and cleared by F4, and decides what is redrawn after a temperature
  // change. lengthShown tells whether the length page is on the screen.
  int lengthMode = 0, lengthShown = 0;
  const bool cableTest = test == kLoopResistanceTest || singleCableOnly == 0;
  while (BridgeScreenDone == 0) {
    // With status 3 just one key is handled and then a new pass begins at its prompt. The flags
    // are set before the key is read so that Start can still change the exit code to 2.
    if (status == 3) {
      BridgeScreenDone = 1;
      BridgeScreenExit = 0;
    }
    std::uint8_t key;
    // The request is cleared before it is used, so it saves once.
    if (DmmSaveRequested == 1 && IsDmmTest(test)) {
      DmmSaveRequested = 0;
      key = kKeyF1;
    } else {
      WaitUntil(KeyPending);
      key = CurrentKey = GetKey();
    }
    switch (key) {
      case kKeyPower:
      // BridgeScreenDone stays 0 here unless the status is 3, so RunBridgePasses ends the test.
      case kKeyEsc: return;
      case kKeyHelp: ShowBridgeHelp(test); break;
      case kKeyStartStop:
        BridgeScreenDone = 1;
        BridgeScreenExit = 2;
        break;
      case kKeyF1:
        if (!canSave) break;
        // Filling comes first because it sets both the image to be saved and the BridgeResultKind
        // shown afterwards.
        FillBridgeRecord(test);
        SaveBridgeResult();
        ShowBridgeResultPage(BridgeResultKind, 0);
        DrawSoftKeyLabel(1, kTextSaveKey);
        break;
      case kKeyF2:
        if (DmmCableKey(test, 4, page2, true)) break;
        // F2 opens the library with LibraryResistanceArgument, and just while the length page is
        // open.
        if (test == kLoopResistanceTest && canSave && LoopResistanceSubPage && lengthShown) {
          ShowCableLibrary(CurrentCableGroup(), CurrentCableIndex(), 1, singleCableOnly, 1, 0.0f,
                           LibraryResistanceArgument);
          RedrawAfterLibrary(test, page1, status, lengthShown);
        }
        if (test == kMutualCapacitanceTest) ShowTwoPolePictureUntilEsc(1);
        break;
      case kKeyF3:
        if (DmmCableKey(test, 5, page2)) break;
        if (test == kDmmInsulationTest) SetDmmTimeSetting(30000);
        // Tests with singleCableOnly 0 ignore the temperature key while their length page is
        // shown.
        if ((cableTest || test == kResistance2WireTest) && canSave && tempY != 0 &&
            !(singleCableOnly == 0 && lengthShown)) {
          EditCableTemperature(tempX, tempY);
          // After F5 the cable is worked out again from the length, since the new temperature
          // affects it; otherwise the main page is redrawn.
          if (test == kLoopResistanceTest && lengthMode == 1)
            ShowCableFromLength(1);
          else
            page1();
        }
        if (test == kTemperatureTest && canSave) TakeOverProbeTemperature();
        if (test == kInsulationTest && FilterSwitchEnabled()) {
          FilterOn ^= 1;
          DrawFilterState();
        }
        if (test == kMutualCapacitanceTest) ShowTwoPolePictureUntilEsc(2);
        break;
      case kKeyF4:
        if (DmmCableKey(test, 6, page2)) break;
        if (test == kDmmInsulationTest) SetDmmTimeSetting(60000);
        if (cableTest && canSave) {
          lengthMode = 0;
          if (cableY == 0) break;
          // The main page has to be back before the picker draws in it. lengthShown is 0 or 1, so
          // the decrement closes the length page.
          if (lengthShown) {
            page1();
            --lengthShown;
          }
          CablePicker(cableX, cableY, singleCableOnly, page1);
        } else if (test == kResistance2WireTest && canSave) {
          CablePicker(cableX, cableY, singleCableOnly, page1);
          page1();
        } else if (test == 3 || test == 4) {
          page1();
        }
        break;
      case kKeyF5: {
        if (DmmCableKey(test, 7, page2)) break;
        const bool lengthTest =
            cableTest || test == kInsulationTest || test == 23 || test == 1 || test == 2 || test == 3 || test == 4;
        if (!canSave || !lengthTest) break;
        // F5 does nothing for a cable of several sections.
        if (cableTest && CurrentCableIsMultiSection()) break;
        if (test == kInsulationTest && InsulationValueMeasured == 0) break;
        lengthMode = 1;
        // Set for cable tests alone, because the temperature, cable and library keys look at it to
        // decide which page to redraw.
        if (cableTest && lengthShown == 0) lengthShown = 1;
        page2();
        break;
      }
      case kKeyF6:
        if (DmmCableKey(test, 8, page2)) break;
        if ((cableTest || test == kResistance2WireTest) && canSave) {
          ShowCableLibrary(CurrentCableGroup(), CurrentCableIndex(), 1, singleCableOnly, 0, 0.0f, 0.0f);
          RedrawAfterLibrary(test, page1, status, lengthShown);
        }
        break;
      default: break;
    }
  }
}

// Returns 1 or 2 for Start and 3 for Esc or power. If BridgeScreenExit is already 2, as after
// Start on a result, it returns 1 without reading a key. Start and Esc are cleared from
// CurrentKey, but the power key stays for PoweredOff.
std::uint8_t WaitBridgeStart(BridgeTestCode test) {
  while (BridgeScreenExit != 2) {
    WaitUntil(KeyPending);
    CurrentKey = GetKey();
    switch (CurrentKey) {
      case kKeyHelp: ShowBridgeHelp(test); break;
      case kKeyStartStop:
        CurrentKey = 0;
        if (BridgeScreenExit == 11) return 2;
        BridgeScreenExit = 2;
        break;
      case kKeyEsc: CurrentKey = 0; return 3;
      case kKeyPower: return 3;
      case kKeyF3:
        if (test == kDmmInsulationTest) SetDmmTimeSetting(30000);
        if (test == kInsulationTest && FilterSwitchEnabled()) {
          FilterOn ^= 1;
          DrawFilterState();
        }
        break;
      case kKeyF4:
        if (test == kDmmInsulationTest) SetDmmTimeSetting(60000);
        break;
      default: break;
    }
  }
  return 1;
}

void ShowBridgeHelp(BridgeTestCode test) {
  const BridgeTestEntry* entry = FindTest(test);
  // Tests whose help page is 0, such as 23, ignore the Help key.
  if (entry == nullptr || entry->helpPage == 0) return;
  ShowHelp(test == kDmmInsulationTest && FirmwareLanguage == 2 ? 2110 : entry->helpPage);
}

// Return values 1 and 2 of the wait both count as a start.
bool StartBridgePass(BridgeTestCode test, BridgePageFunction frame, BridgePageFunction prompt) {
  ClearLayer(kPlane0);
  DrawBatteryGauge();
  frame();
  prompt();
  return WaitBridgeStart(test) != 3;
}

// Setting BridgeScreenDone keeps the result screen from reading keys, and exit code 0 makes the
// next pass wait for Start.
void AbortBridgePass() {
  ShowAttention();
  BridgeScreenDone = 1;
  BridgeScreenExit = 0;
}

bool PoweredOff() { return CurrentKey == kKeyPower; }

// After power-off it returns before touching the attention rows or BridgeScreenDone. Otherwise it
// clears BridgeScreenDone, which a repeated pass still has at 1 from the key that asked for it.
int MeasureBridgePass(std::uint8_t code) {
  const int status = RunBridgeMeasurement(code);
  if (PoweredOff()) return kPoweredOff;
  ClearAttentionRows();
  BridgeScreenDone = 0;
  return status;
}

// The measure function has to leave BridgeScreenDone at 0, as MeasureBridgePass does; left at 1 it
// would start pass after pass.
void RunBridgePasses(BridgeTestCode test, BridgePageFunction frame, BridgePageFunction prompt,
                     const std::function<int()>& measure, const std::function<void(std::uint8_t status)>& hold) {
  BridgeScreenDone = 0;
  BridgeScreenExit = 0;
  do {
    if (!StartBridgePass(test, frame, prompt)) break;
    const int status = measure();
    if (status == kPoweredOff) break;
    // hold is still called after an abort, with status 2 and BridgeScreenDone already set.
    if (status == 2) AbortBridgePass();
    BridgeStatus = static_cast<std::uint8_t>(status);
    hold(BridgeStatus);
    if (PoweredOff()) break;
  } while (BridgeScreenDone);
  // Reached from every way out of the loop, so changed correction values are put back after Esc
  // and power-off too.
  EndBridgeTest();
}

void EndBridgeTest() {
  // A zero flag means there is nothing to restore; clearing it below makes a second call do
  // nothing.
  if (StoredBridgeFlags == 0) return;
  StoredBridgeFlags = 0;
  std::memcpy(BridgeCorrectionValues, SavedBridgeCorrectionValues, sizeof BridgeCorrectionValues);
  LoopResistanceSubPage = 0;
}

}  // namespace firmware
