/*
 * Switches service behaviour on and off through shared flags and runs the pages behind hidden
 * codes. TestModeSwitchKeys acts on CurrentKey, changes at most one switch and redraws the switch
 * row. ServiceCodePrompt compares the typed digits with a table of names and runs the first match,
 * whose result goes back to the caller. IdentificationPage shows the unit's identity, opens it for
 * editing only after its own code, and stores it only after a confirmed save. ServiceCodePrompt
 * and MenuTextBrowser change the language and the font, and put both back before they return.
 */
#include "firmware/core/test_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/core/battery_manager.h"
#include "firmware/core/card_config.h"
#include "firmware/core/core_screen_entries.h"
#include "firmware/core/demo_results.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/dmm_card_record.h"
#include "firmware/core/draw_helpers.h"
#include "firmware/core/dsp_port.h"
#include "firmware/core/entry_widgets.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/menu_tables.h"
#include "firmware/core/service_code_check.h"
#include "firmware/core/text_engine.h"
#include "firmware/xdsl/xdsl_entries.h"

namespace firmware {

std::uint8_t HiRes = 0;
std::uint8_t CalMode = 0;
std::uint8_t Dump = 0;
std::uint8_t DspDbg = 0;
std::uint8_t DspDbgPageFlag = 0;
std::uint8_t ServiceTestFlag = 0;
std::uint8_t TovaAccessGranted = 0;

void InitTestMode() {
  HiRes = 0;
  CalMode = 0;
  Dump = 0;
  DspDbg = 0;
  DspDbgPageFlag = 0;
  ServiceTestFlag = 0;
  TovaAccessGranted = 0;
}

namespace {

constexpr std::uint8_t kChargerAcknowledge = 67;
constexpr std::uint8_t kSwitchRow = 212;

TextId StateText(std::uint8_t flag) { return flag ? kTextOn : kTextOff; }

// Only asks whether a key is there, so the key that ends the wait stays queued for the next
// reader.
void WaitUntilKeyPending() { WaitUntil(KeyPending); }

// The typed digits as the decimal number they stand for.
void CanonicalDigits(const char* typed, char* out, std::size_t size) {
  // Leading zeros drop out, so 004711 becomes 4711, and an empty entry becomes 0; the code check
  // thus sees one form of each number.
  common::FormatText(out, size, "%lu", std::strtoul(typed, nullptr, 10));
}

}  // namespace

void DrawTestModeSwitches(bool receiving) {
  ClearLine(kSwitchRow);
  DrawSoftKeyLabel(1, kTextHiRes);
  DrawSoftKeyLabel(2, kTextCalMode);
  CentredAt(StateText(HiRes), 27, kSwitchRow);
  CentredAt(StateText(CalMode), 80, kSwitchRow);
  if (!receiving) return;
  CentredAt(kTextDump, 239, kSoftKeyRow);
  CentredAt(kTextDspDebug, 292, kSoftKeyRow);
  CentredAt(StateText(Dump), 239, kSwitchRow);
  CentredAt(StateText(DspDbg), 292, kSwitchRow);
}

void DrawReceivingSwitches() { DrawTestModeSwitches(true); }

std::uint8_t TestModeSwitchKeys() {
  switch (CurrentKey) {
    case kKeyF1:
      HiRes = !HiRes;
      // The setting is the inverse of the flag: 0 with HiRes on, 1 with it off.
      BridgeResolution = HiRes ? 0 : 1;
      break;
    case kKeyF2:
      CalMode = !CalMode;
      DspCommandBlock.command = kDspCalibrationMode;
      DspCommandBlock.circuit = CalMode;
      DspSendCommand(false);
      break;
    case kKeyF5:
      Dump = !Dump;
      break;
    case kKeyF6:
      DspDbg = !DspDbg;
      if (DspDbg) DspDbgPageFlag = 0;
      break;
    default:
      break;
  }
  // The receiving item is the first of the TEST MODE MENU.
  const MenuStackEntry& menu = MenuStack.entries[MenuStack.depth > 0 ? MenuStack.depth - 1 : 0];
  // The top menu entry decides whether the receiving switches are drawn too; with an empty stack,
  // entry 0 is read instead of index -1. Other keys also end here, so they redraw the row
  // unchanged.
  DrawTestModeSwitches(menu.table == kTestModeMenu && menu.cursor == 0);
  return 0;
}

namespace {

// Shares one flag with ToggleSecondServiceTest: this code turns 0 into 1 and both 1 and 2 into 0,
// while the second turns 0 and 1 into 2, and 2 into 0.
std::uint8_t ToggleServiceTest() {
  ServiceTestFlag = ServiceTestFlag == 0 ? 1 : 0;
  return 0;
}
std::uint8_t ToggleSecondServiceTest() {
  ServiceTestFlag = ServiceTestFlag == 2 ? 0 : 2;
  return 0;
}
std::uint8_t OpenTestModeMenu() { return RunMenu(kTestModeMenu); }
std::uint8_t OpenSecondTestMenu() { return RunMenu(kSecondTestMenu); }
std::uint8_t OpenTextMenu() { return RunMenu(kTextMenu); }
std::uint8_t ShowSoftwareInfo() {
  SoftwareInfoPage();
  CurrentKey = GetKey();
  return 0;
}
std::uint8_t RestampCalibrations() {
  RestampXdslCalibration();
  RestampBridgeCalibration();
  SoftwareInfoPage();
  DelayMs(2000);
  return 0;
}
std::uint8_t DischargeBattery() {
  DischargeBeforeDisconnect();
  return 0;
}
std::uint8_t ToggleHiResCode() {
  HiRes = !HiRes;
  return 0;
}
std::uint8_t ClearFactoryMarkers() {
  for (std::uint8_t& marker : FactoryDefaultMarkers) marker = 0;
  ChargerCommand(kChargerAcknowledge);
  WaitUntilKeyPending();
  return 0;
}
std::uint8_t StoreDemoResults() {
  LoadDemoResults();
  return 0;
}
template <std::uint8_t level>
std::uint8_t ToggleTovaAccess() {
  // A different level replaces the current one directly: at level 1 the code for level 2 gives 2,
  // and entering it again gives 0.
  TovaAccessGranted = TovaAccessGranted == level ? 0 : level;
  return 0;
}
std::uint8_t ToggleDebugKeys() {
  DebugFlag = !DebugFlag;
  return 0;
}

// The service codes by the names the code file gives them.
struct ServiceCode {
  const char* name;
  std::uint8_t (*effect)();
};
// The first name that matches the digits wins and ends the search; both restamp names lead to the
// same function.
constexpr ServiceCode kServiceCodes[] = {
    {"SERVICE_TEST", ToggleServiceTest},
    {"SERVICE_TEST_2", ToggleSecondServiceTest},
    {"TEST_MODE_MENU", OpenTestModeMenu},
    {"SECOND_TEST_MENU", OpenSecondTestMenu},
    {"TEXT_MENU", OpenTextMenu},
    {"SOFTWARE_INFO", ShowSoftwareInfo},
    {"RESTAMP_CALIBRATION", RestampCalibrations},
    {"RESTAMP_CALIBRATION_2", RestampCalibrations},
    {"BATTERY_DISCHARGE", DischargeBattery},
    {"HIRES", ToggleHiResCode},
    {"FACTORY_MARKERS", ClearFactoryMarkers},
    {"DEMO_RESULTS", StoreDemoResults},
    {"DEBUG_KEYS", ToggleDebugKeys},
    {"TOVA_LEVEL_1", ToggleTovaAccess<1>},
    {"TOVA_LEVEL_2", ToggleTovaAccess<2>},
};

}  // namespace

// Works in language 0 and selects the font again after each language change. A matched function
// also runs in language 0, because the old language returns only after it has finished.
std::uint8_t ServiceCodePrompt() {
  const std::uint8_t language = FirmwareLanguage;
  const std::uint8_t font = CurrentFontNumber;
  FirmwareLanguage = 0;
  SelectLcdFont(font);
  std::uint8_t result = 0;
  if (EditNumber(273, kSwitchRow, 6, kEditNumberMasked)) {
    char digits[16];
    CanonicalDigits(InputBuffer, digits, sizeof digits);
    for (const ServiceCode& code : kServiceCodes) {
      if (IsServiceCode(code.name, digits)) {
        result = code.effect();
        break;
      }
    }
  }
  // The typed digits are not kept.
  std::memset(InputBuffer, 0, sizeof InputBuffer);
  FirmwareLanguage = language;
  SelectLcdFont(font);
  return result;
}

namespace {

// The value points at the live text, not a copy, so an accepted edit changes it at once. Each
// buffer must hold kIdentityTextSize bytes, since EditIdentityFields copies with that limit.
struct IdentityField {
  TextId label;
  char* value;
};

constexpr std::int32_t kLabelX = 8;
constexpr std::int32_t kValueX = 160;
constexpr std::uint8_t kFirstRow = 36;
// Seven fields 12 rows apart start at rows 36 to 108, which makes 120 the next free one; an eighth
// would collide with the language.
constexpr std::uint8_t kLanguageRow = 120;
constexpr std::uint8_t kCodeRow = 150;

void DrawLanguageName() {
  // The old name is wiped first, since a shorter one would leave its tail.
  FillBox(kValueX, kLanguageRow, 130, CurrentFont.height, 0);
  SetTextPosition(kValueX, kLanguageRow);
  // The language number is an offset from kTextEnglish, so the ids of the language names must keep
  // that order.
  DrawTextId(kTextEnglish + DeviceIdentity.language);
}

void DrawIdentity(const IdentityField (&fields)[7]) {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  ClearLayer(kPlane2);
  CentredAt(kTextIdentification, 160, 12);
  std::uint8_t y = kFirstRow;
  for (const IdentityField& field : fields) {
    SetTextPosition(kLabelX, y);
    DrawTextId(field.label);
    TextX = kValueX;
    LcdPrintf("%s", field.value);
    y = static_cast<std::uint8_t>(y + 12);
  }
  SetTextPosition(kLabelX, kLanguageRow);
  DrawTextId(kTextLanguageLabel);
  DrawLanguageName();
}

void AcknowledgeAndWait() {
  ChargerCommand(kChargerAcknowledge);
  WaitUntilKeyPending();
}

// The seven text fields in turn; Enter takes a value and goes on.
void EditIdentityFields(const IdentityField (&fields)[7]) {
  std::uint8_t y = kFirstRow;
  for (const IdentityField& field : fields) {
    common::CopyText(InputBuffer, kIdentityTextSize, field.value);
    EditTextDigitsFirst(kValueX, y, kIdentityTextSize);
    // Any other key ends the editing: this field keeps its old text, while fields already taken
    // keep the new one.
    if (CurrentKey != kKeyEnter) return;
    common::CopyText(field.value, kIdentityTextSize, InputBuffer);
    y = static_cast<std::uint8_t>(y + 12);
  }
}

void SaveIdentity() {
  SetTextPosition(120, 170);
  DrawTextId(kTextPleaseWait);
  StoreIdentity();
  // With a DMM card the bridge card number is also kept in the card's own record, so a save
  // updates both.
  if (CardConfig == kCardDmm) {
    common::CopyText(DmmCardData.cardTypeText, DeviceIdentity.bridgeCardNumber);
    UpdateDmmCardRecord(static_cast<int>(dmm_card::kCardType));
  }
  AcknowledgeAndWait();
}

}  // namespace

std::uint8_t IdentificationPage() {
  GetDeviceName();
  const IdentityField fields[7] = {
      {kTextDeviceNameLabel, DeviceIdentity.deviceName},  {kTextSubversionLabel, DeviceIdentity.subversion},
      {kTextSerialNumberLabel, DeviceIdentity.serialNumber}, {kTextCpuCardLabel, DeviceIdentity.cpuCardNumber},
      {kTextTdrCardLabel, DeviceIdentity.tdrCardNumber},  {kTextBridgeCardLabel, DeviceIdentity.bridgeCardNumber},
      {kTextHardwareVersion, DeviceName},
  };
  DrawIdentity(fields);
  SetTextPosition(kLabelX, kCodeRow);
  DrawTextId(kTextEnterCode);
  const bool entered = EditNumber(kValueX, kCodeRow, 6, kEditNumberMasked);
  char digits[16];
  CanonicalDigits(InputBuffer, digits, sizeof digits);
  std::memset(InputBuffer, 0, sizeof InputBuffer);
  // Without the right code the page is for reading only. After Enter it stays up until the next
  // key; another key leaves at once.
  if (!entered || !IsServiceCode("IDENTIFICATION", digits)) {
    FillBox(kValueX, kCodeRow, 6 * 7, CurrentFont.height, 0);
    if (CurrentKey == kKeyEnter) AcknowledgeAndWait();
    GetDeviceName();
    return 0;
  }
  EditIdentityFields(fields);
  SetTextPosition(300, kLanguageRow);
  PutChar(26);
  for (;;) {
    const std::uint8_t key = WaitForKeys({kKeyRight, kKeyEnter, kKeyPower});
    if (key == kKeyRight) {
      DeviceIdentity.language = DeviceIdentity.language == 0 ? 2 : 0;
      DrawLanguageName();
      continue;
    }
    if (key == kKeyEnter) {
      SetTextPosition(120, kCodeRow);
      DrawTextId(kTextSaveQuestion);
      SetTextPosition(64, kSoftKeyRow);
      DrawTextId(kTextYes);
      TextX = 228;
      DrawTextId(kTextNo);
      // Only F2 stores; F5 and the power key leave without calling StoreIdentity.
      if (WaitForKeys({kKeyF2, kKeyF5, kKeyPower}) == kKeyF2) SaveIdentity();
    }
    break;
  }
  GetDeviceName();
  return 0;
}

std::uint8_t MenuTextBrowser() {
  const std::uint8_t language = FirmwareLanguage;
  const std::uint8_t font = CurrentFontNumber;
  int shown = 0;
  for (;;) {
    // Selected on each pass because the last key may have changed the language.
    SelectLcdFont(kFontNormal);
    DrawMenu(MenuList[shown]);
    CurrentKey = GetKey();
    if (CurrentKey == kKeyEsc || CurrentKey == kKeyPower) break;
    if (CurrentKey == kKeyDown && shown < kMenuListCount - 1) ++shown;
    if (CurrentKey == kKeyUp && shown > 0) --shown;
    if (CurrentKey == kKeyRight) FirmwareLanguage = 2;
    if (CurrentKey == kKeyLeft) FirmwareLanguage = 0;
  }
  FirmwareLanguage = language;
  SelectLcdFont(font);
  return 0;
}

std::uint8_t ShowPcControl() {
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  CentredAt(kTextPcControl, 160, 50);
  WaitForKeys({kKeyPower});
  return 0;
}

}  // namespace firmware
