/*
 * Brings the simulated instrument from power-on to its main menu. InitFirmware resets the modules
 * and fills IdentitySet; FirmwareMain then runs once per power-on, where LoadIdentity derives the
 * device type, bandwidth and options from the card numbers. Those results steer the steps after
 * it: LEDs, model picture, battery check and start-up checks, several of which differ for a slave
 * unit. The functions work together through globals such as DeviceIdentity, SlaveUnitMode,
 * DrawPlane and CurrentKey, so their order matters. The main menu is run again until CurrentKey is
 * the power key.
 */
#include "firmware/core/power_on.h"

#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_board_defaults.h"
#include "firmware/bridge/bridge_calibration.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/dmm_calibration.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/measuring_banner.h"
#include "firmware/bridge/reflectometer.h"
#include "firmware/bridge/resistance_tests.h"
#include "firmware/bridge/value_entry.h"
#include "firmware/core/acoustic_pair_detection.h"
#include "firmware/core/battery_manager.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/clock.h"
#include "firmware/core/demo_results.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/dsp_simulation.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/key_pending.h"
#include "firmware/core/menu_interpreter.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/result_storage.h"
#include "firmware/core/settings_page.h"
#include "firmware/core/shell_state.h"
#include "firmware/core/startup_pictures.h"
#include "firmware/core/stored_results.h"
#include "firmware/core/switch_adapter.h"
#include "firmware/core/test_mode.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/single_test_results.h"
#include "firmware/xdsl/single_test_runner.h"
#include "firmware/xdsl/single_test_settings.h"
#include "firmware/xdsl/auto_test_program.h"
#include "firmware/xdsl/test_sequence.h"
#include "firmware/xdsl/xdsl_calibration.h"

namespace firmware {

IdentitySetFields IdentitySet{};
std::uint8_t BuzzerByte = 0;

namespace {

// With this set LoadIdentity takes the 6451 branch: the CPU card sets CpuVariantFlag, and the TDR
// card gives a TxLevelLimit of 500 and the suffix "/5dBm".
constexpr IdentitySetFields kDemoIdentity = {"VKT2+", "6451/B5", "6428/B", "6439/I1"};
constexpr std::uint8_t kRemoteLedBit = 0x08;
constexpr std::uint8_t kNormalUnitBit = 0x40;

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }
bool Contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }
bool IsSlaveUnit() { return SlaveUnitMode != 0; }

void ClearThreePlanes() {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  ClearLayer(kPlane2);
}

// Ten rounds of beeps under the message, or fewer when a key is pressed; the
// key is taken so that it does not reach the next screen.
void ShowWrongCardId() {
  ClearThreePlanes();
  DrawPlane = kPlane0;
  SetTextPosition(80, 100);
  DrawTextId(kTextWrongCardId);
  // The key is looked at once per round, so a press can take about 700 ms to act; without one the
  // message stays for about 7 seconds.
  for (int round = 0; round < 10; ++round) {
    if (KeyPending()) {
      GetKey();
      break;
    }
    BuzzerByte = 3;
    DelayMs(200);
    BuzzerByte = 3;
    DelayMs(500);
  }
  ClearThreePlanes();
}

// The units with the transmit-level and 965-ohm options.
void SetLevelOptionUnit() {
  ImpedanceChoiceMax = 5;
  UserImpedance = 965;
  TxLevelLimit = 500;
  common::CopyText(SoftwareVersionSuffix, "REN ");
}

void SetDtUnit(std::int32_t bandwidth) {
  common::CopyText(DeviceIdentity.deviceType, "VKT2DT");
  XdslVariant = 1;
  Bandwidth = BoardBandwidth = bandwidth;
  AutoSlotCount = 50;
  TdrSlotCount = 0;
}

// Applies what depends on the CPU card, the serial number and the revision of a 6451 card. The
// device type set here lasts only if the identity has no device name, because LoadIdentity copies
// that name over it afterwards.
void SetCard6451() {
  const char* cpu = DeviceIdentity.cpuCardNumber;
  if (StartsWith(cpu, "6439/E") || StartsWith(cpu, "6439/F") || StartsWith(cpu, "6439/I1")) CpuVariantFlag = 1;
  const char* serial = DeviceIdentity.serialNumber;
  if (std::strcmp(serial, "73M2810") == 0 || std::strcmp(serial, "73M2811") == 0)
    common::CopyText(DeviceIdentity.deviceType, "VKT2+");
  const char* t = DeviceIdentity.tdrCardNumber;
  if (Contains(t, "6451/B3")) SetLevelOptionUnit();
  if (Contains(t, "6451/B4")) {
    AutoSlotCount = 42;
    TdrSlotCount = 15;
    ImpedanceChoiceMax = 5;
    UserImpedance = 1200;
    TxLevelLimit = 0;
    common::CopyText(SoftwareVersionSuffix, "UK  ");
  }
  if (Contains(t, "6451/B5")) {
    TxLevelLimit = 500;
    common::CopyText(VersionSuffix, "/5dBm");
  }
}

// Needs the device type, so LoadIdentity must have run. Types containing "DT" are tested first and
// split by card number; "VKT2+" must match in full, and other types get the general picture.
void DrawModelPicture() {
  const char* type = DeviceIdentity.deviceType;
  ModelPicture model = kModelOther;
  if (Contains(type, "DT"))
    model = StartsWith(DeviceIdentity.tdrCardNumber, "A6472") ? kModelDtA6472 : kModelDt;
  else if (std::strcmp(type, "VKT2+") == 0)
    model = kModelPlus;
  DrawImage(ModelPictureImage(model), 0, kModelPictureRow, kPlane0);
}

void SetCardConfig() {
  // Cleared first, so that a value from an earlier power-on does not outlive a change of
  // ShellConfigIndex.
  DmmCardFitted = 0;
  switch (ShellConfigIndex) {
    case 1:
      CardConfig = kCardDmm;
      DmmCardFitted = 1;
      break;
    case 2: CardConfig = kCardBridge; break;
    default: CardConfig = kCardNone; break;
  }
}

void DrawVersionLines() {
  char version[kIdentityTextSize];
  FormatSoftwareVersion(version);
  DrawPlane = kPlane0;
  SetTextPosition(175, 185);
  DrawTextIdRight(kTextSoftwareVersion);
  SetTextPosition(190, 185);
  LcdPrintf("%s", version);
  SetTextPosition(175, 200);
  DrawTextIdRight(kTextHardwareVersion);
  SetTextPosition(190, 200);
  LcdPrintf("%s", DeviceName);
  // The suffix is left out when the device name already carries "+5DBM"; the comparison is
  // case-sensitive.
  if (VersionSuffix[0] && !Contains(DeviceName, "+5DBM")) LcdPrintf("%s", VersionSuffix);
}

// Brings the band into 0 to 6 and the impedance into 0 to 4, then makes the two agree. Band 9
// becomes band 6 with impedance 1; band 0 with impedance 2 becomes impedance 4; band 3 with
// impedance 4 becomes impedance 1.
void RepairSequenceSettings() {
  if (SequenceBand < 0 || SequenceBand > 6) {
    SequenceBand = 6;
    SequenceImpedance = 1;
  } else if (SequenceImpedance < 0 || SequenceImpedance > 4) {
    SequenceImpedance = 1;
  }
  // 600 ohm belongs to the voice band and the voice band to 600 ohm.
  if (SequenceBand == 0)
    SequenceImpedance = 4;
  else if (SequenceImpedance == 4)
    SequenceImpedance = 1;
}

// A '#' after each group of checks, the marks following each other from
// (138, 60).
class CheckMarks {
 public:
  // Sets plane and position anew each time, so a mark lands in its row whatever the checks in
  // between left behind. TextX after the character is where the next mark starts.
  void Mark() {
    DrawPlane = kPlane0;
    SetTextPosition(x_, 60);
    PutChar('#');
    x_ = TextX;
  }

 private:
  std::int32_t x_ = 138;
};

void RunStartupChecks() {
  CheckMarks marks;
  CheckSingleTestSettings();
  marks.Mark();
  InitBridgeBoard();
  SelectDefaultXdslCable();
  // PowerOnScreen copies DebugFlag to HiRes before the checks, so the resolution follows that
  // flag.
  BridgeResolution = HiRes ? 0 : 1;
  marks.Mark();
  ValidateName(OperatorName, kOperatorNameSize);
  ValidateName(ObjectName, kObjectNameSize);
  RepairSequenceSettings();
  ValidateAutoDirectory();
  marks.Mark();
  ValidateSingleResults();
  marks.Mark();
  ValidateTdrResults();
  marks.Mark();
  ValidateBridgeDirectory();
  marks.Mark();
  BusySpinner(0);
  DrawPlane = kPlane0;
  SetTextPosition(160, 90);
  DrawTextIdCentered(kTextPassed);
  DelayMs(2000);
}

// Adds a bit to the kept image and writes the whole byte, so LEDs lit earlier stay lit. Bits are
// never cleared here.
void SetLedPortBit(std::uint8_t bit) {
  LedPortImage |= bit;
  WritePort(kLedPort, LedPortImage);
}

}  // namespace

void InitPowerOn() {
  IdentitySet = kDemoIdentity;
  BuzzerByte = 0;
}

// Has to run before the first FirmwareMain, since InitPowerOn fills the IdentitySet that
// LoadIdentity copies.
void InitFirmware() {
  InitHardwareLayer();
  InitDspSimulation();
  InitDspPort();
  InstallKeyPending();
  InitResultStorage();
  InitDeviceIdentity();
  InitClock();
  InitBridgeSimulation();
  InitDmmCardRecord();
  InitTextEngine();
  InitDrawHelpers();
  InitEntryWidgets();
  InitMenuInterpreter();
  InitTestMode();
  InitCardConfig();
  InitSettingsPage();
  InitStoredResults();
  InitSingleTestSettings();
  InitSingleTestRunner();
  InitTestSequence();
  InitAutoTests();
  InitBridgeEntries();
  InitMeasuringBanner();
  InitDmmCardData();
  InitPowerOn();
  InitAcousticPairDetection();
  InitReceivingTest();
  InitBatteryManager();
  InitReflectometer();
  InitCableLibrary();
  InitBridgeBoardDefaults();
  InitValueEntry();
  InitResistanceTests();
  InitBridgeResultScreen();
  InitBridgeCalibration();
  InitDmmCalibration();
  InitXdslCalibrationState();
}

// Settles the device type in stages: "VKT2" at first, then what the card branch sets, and last the
// device name if there is one. The slave test comes after that, on the final type. A card number
// that fits no branch shows the warning, and power-on then continues with the defaults.
void LoadIdentity() {
  DeviceIdentityFields& id = DeviceIdentity;
  common::CopyText(id.deviceName, IdentitySet.deviceName);
  common::CopyText(id.tdrCardNumber, IdentitySet.tdrCardNumber);
  common::CopyText(id.bridgeCardNumber, IdentitySet.bridgeCardNumber);
  common::CopyText(id.cpuCardNumber, IdentitySet.cpuCardNumber);
  id.subversion[0] = '\0';
  common::CopyText(id.deviceType, "VKT2");
  // Runs before the card branches, so that the values they set are the ones that stand.
  SetIdentityDefaults();
  std::uint8_t wireLabelStyle = 2;
  const char* t = id.tdrCardNumber;
  if (StartsWith(t, "6417") || StartsWith(t, "A6417")) {
    XdslVariant = 0;
    CpuVariantFlag = 1;
    Bandwidth = BoardBandwidth = t[0] == 'A' ? 2200 : 2000;
    MaxLevel = 0;
    wireLabelStyle = 1;
  } else if (StartsWith(t, "6472")) {
    SetDtUnit(2100);
    if (Contains(t, "6472/D1")) SetLevelOptionUnit();
  } else if (StartsWith(t, "A6472")) {
    SetDtUnit(2200);
    if (Contains(t, "A6472/D1")) SetLevelOptionUnit();
    if (Contains(t, "A6472/D3")) {
      TxLevelLimit = 500;
      common::CopyText(VersionSuffix, "/5dBm");
    }
  } else if (StartsWith(t, "6451")) {
    SetCard6451();
  } else {
    ShowWrongCardId();
  }
  SetWireLabelStyle(wireLabelStyle);
  // In the demo this makes the type "VKT2+", the one DrawModelPicture tests for.
  if (id.deviceName[0]) common::CopyText(id.deviceType, id.deviceName);
  if (std::strcmp(id.deviceType, "VKT2S") == 0) {
    SlaveUnitMode = 1;
    Bandwidth = BoardBandwidth = 2200;
  }
}

// Called again by FirmwareMain after the battery check, because clearing the plane erases the
// line.
void SelfTestLine() {
  SetTextPosition(160, 25);
  DrawTextIdCentered(kTextSelftest);
  if (!IsSlaveUnit()) {
    SpinnerX = 125;
    SpinnerY = 60;
  }
}

void PowerOnScreen() {
  SetCardConfig();
  DrawVersionLines();
  InitXdslCalibration();
  // Any nonzero setting becomes 1, and a slave unit gets 1 in every case; on a normal unit 0 stays
  // 0.
  if (KeySoundSetting != 0 || IsSlaveUnit()) KeySoundSetting = 1;
  HiRes = DebugFlag;
  ServiceDisplay = DebugFlag;
  if (!IsSlaveUnit()) RunStartupChecks();
}

void PowerOnBoardHook() {}

void FirmwareMain() {
  // LoadIdentity sets this flag but never clears it, so it must start at 0 here. Until
  // LoadIdentity has run, IsSlaveUnit answers false, which is why the first LED test below
  // compares the device name.
  SlaveUnitMode = 0;
  GetDeviceName();
  // Only English and German have texts; any other language starts English.
  if (LanguageSetting != 0 && LanguageSetting != 2) LanguageSetting = 0;
  FirmwareLanguage = LanguageSetting;
  SelectLcdFont(kFontNormal);
  BatterySync();
  CheckPowerOffTime();
  ResetKeyState();
  // A slave unit lights its REMOTE LED before anything else is known.
  if (std::strcmp(DeviceIdentity.deviceName, "VKT2S") == 0) SetLedPortBit(kRemoteLedBit);
  BacklightState = 1;
  ApplyBacklight();
  ClearDebugFlag();
  DrawPlane = kPlane0;
  DrawImage(StartupPicture(), 0, 0, kPlane0);
  InitTdrHardware();
  // Must come before the LED choice, the model picture and the other IsSlaveUnit tests, which use
  // its results.
  LoadIdentity();
  SendXdslBoardSetup();
  SetLedPortBit(IsSlaveUnit() ? kRemoteLedBit : kNormalUnitBit);
  DrawModelPicture();
  DelayMs(1500);
  // The menu loop below ends with the power key in CurrentKey; clearing it keeps the last
  // power-off from counting in this power-on.
  CurrentKey = 0;
  WritePort(kBoardPort, IsType6472() ? 0 : 1);
  PowerOnBoardHook();
  ReadBatteryCapacity();
  ReadBatteryStatus();
  SetHardwareVersion();
  DrawStatusLineFrame(kPlane1);
  PowerOnHardwareHook();
  BatteryLevel = 96;
  BatteryFull = 100;
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelfTestLine();
  if (IsSlaveUnit()) {
    SlaveBatteryCheck();
  } else if (!BatteryStartupCheck()) {
    ClearLayer(kPlane0);
    SelfTestLine();
  }
  ResetBatteryState(250);
  SelfTestLine();
  // A result of 0 puts the board port at 1, also for a 6472 type, which was given 0 above.
  if (SetSwitchAdapterRelays(0, 1) == 0) WritePort(kBoardPort, 1);
  PowerOnScreen();
  // Comes after PowerOnScreen, so the start-up checks have gone over the stored results before the
  // demo results are loaded.
  LoadDemoResults();
  // The menu runs at least once; leaving it with any other key starts it again. Returning hands
  // control back to the shell for the next power cycle.
  do {
    RunMainMenu();
  } while (CurrentKey != kKeyPower);
}

}  // namespace firmware
