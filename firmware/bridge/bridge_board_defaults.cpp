/*
 * Puts the shared state of the bridge and DMM side in place. InitBridgeBoard is the entry: it
 * writes the factory defaults if the signature is missing, starts the session, and then loads the
 * calibration that belongs to the fitted card. The order matters, because the calibration notices
 * draw text and the DMM session starts after its gain and offset are set. InitBridgeBoardDefaults
 * clears the variables, signature included, so a following InitBridgeBoard writes the factory
 * defaults again.
 */
#include "firmware/bridge/bridge_board_defaults.h"

#include <cstring>

#include "common/bounded_text.h"
#include "firmware/bridge/bridge_entries.h"
#include "firmware/bridge/bridge_result_pages.h"
#include "firmware/bridge/bridge_result_screen.h"
#include "firmware/bridge/cable_library.h"
#include "firmware/bridge/dmm_card_data.h"
#include "firmware/bridge/measuring_banner.h"
#include "firmware/core/bridge_simulation.h"
#include "firmware/core/card_config.h"
#include "firmware/core/device_identity.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

std::uint8_t DefaultsSignature[2] = {};
BridgeCalibrationValues BridgeCalibrationSet{};
float DmmCapacitanceGain = 1.0f;
float DmmCapacitanceOffset = 0.0f;
std::uint8_t DmmCapacitanceNotice = 0;
char MonthNames[12][4] = {};
std::uint8_t DmmRangeSet[2] = {};
std::uint8_t UnitChars[unit_char::kCount] = {};
char FrequencyUnitText[3] = {};
char CelsiusText[3] = {};
char FahrenheitText[3] = {};
std::uint8_t PrefixChars[kPrefixCount] = {};

namespace {

constexpr std::uint8_t kOhmGlyph = 130;
constexpr std::uint8_t kMicroGlyph = 128;
constexpr char kDegreeGlyph = static_cast<char>(134);

// The DMM cards whose missing capacitance calibration is known and left
// silent, and those that only raise the notice. The demo's loader never
// fails, and no serial numbers are known for either list.
constexpr const char* kQuietDmmSerials[] = {nullptr};
constexpr const char* kNoticeDmmSerials[] = {nullptr};

// The list ends at its nullptr entry, which must stay last. A list holding nothing else matches no
// serial number.
bool SerialListed(const char* const* list) {
  for (; *list != nullptr; ++list)
    if (std::strcmp(*list, DeviceIdentity.serialNumber) == 0) return true;
  return false;
}

void WriteFactoryDefaults() {
  SetStandardCables();
  SetDefaultLocalCables1();
  SetDefaultLocalCables2();
  SetUserCables();
  // The instrument had a hook here for a customer library; the demo has none.
  SetDefaultCurrentCable();
  SetBridgeDefaults();
  if (CardConfig == kCardDmm) SetDmmDefaults();
  // The signature is written last, so a run cut short before this point leaves it incomplete and
  // the defaults are written again at the next start.
  DefaultsSignature[0] = 'K';
  DefaultsSignature[1] = 'Z';
}

// A 10-second notice on a cleared screen, ended early by a key.
void ShowCalibrationNotice(void (*draw)()) {
  // Text position and font are kept and put back, so the caller can go on drawing as before. The
  // screen contents are not brought back.
  const std::int32_t x = TextX;
  const std::uint8_t y = TextY, font = CurrentFontNumber;
  ClearLayer(kPlane0);
  SetTextPosition(160, 108);
  draw();
  // The notice comes up during start-up, so the backlight is switched on to make it readable; it
  // is left on.
  BacklightState = 1;
  ApplyBacklight();
  DelayMs(10000);
  ClearLine(108);
  SetTextPosition(x, y);
  SelectLcdFont(font);
}

void LoadDmmCalibrationOrReport() {
  if (LoadDmmCapacitanceCalibration()) return;
  // Without a calibration the neutral pair applies: gain 1 and offset 0 leave a capacitance
  // reading unchanged.
  DmmCapacitanceGain = 1.0f;
  DmmCapacitanceOffset = 0.0f;
  if (SerialListed(kQuietDmmSerials)) return;
  if (SerialListed(kNoticeDmmSerials)) {
    // Returns before the date text is touched, so a card on this list raises the flag without the
    // no-calibration mark.
    DmmCapacitanceNotice = 1;
    return;
  }
  // Compares the first four characters only, so the rest of the card number does not matter. Other
  // cards get no notice page but still receive the date mark below.
  if (std::strncmp(DeviceIdentity.bridgeCardNumber, "6483", 4) == 0)
    ShowCalibrationNotice([] { DrawTextIdCentered(kTextCapacitanceNotCalibrated); });
  common::CopyText(BridgeCalibrationSet.date, "NO CAL!!!");
}

}  // namespace

void InitBridgeBoardDefaults() {
  std::memset(DefaultsSignature, 0, sizeof DefaultsSignature);
  BridgeCalibrationSet = {};
  DmmCapacitanceGain = 1.0f;
  DmmCapacitanceOffset = 0.0f;
  DmmCapacitanceNotice = 0;
  std::memset(MonthNames, 0, sizeof MonthNames);
  std::memset(DmmRangeSet, 0, sizeof DmmRangeSet);
  std::memset(UnitChars, 0, sizeof UnitChars);
  std::memset(PrefixChars, 0, sizeof PrefixChars);
  FrequencyUnitText[0] = CelsiusText[0] = FahrenheitText[0] = '\0';
}

bool InitBridgeBoard() {
  if (DefaultsSignature[0] != 'K' || DefaultsSignature[1] != 'Z') WriteFactoryDefaults();
  StartBridgeSession();
  // Cleared at each start, since only a failed load in this run may raise it.
  DmmCapacitanceNotice = 0;
  if (XdslVariant != 0 && CardConfig != kCardBridge) LoadDmmCalibrationOrReport();
  if (CardConfig == kCardDmm) StartDmmSession();
  if (CardConfig == kCardBridge && !LoadBridgeCalibration())
    ShowCalibrationNotice([] { DrawTextIdCentered(kTextBridgeCalibrationMissing); });
  return true;
}

void StartBridgeSession() {
  if (ContextSaved == 1) {
    // Power was lost while a stored result was shown: the live cable and
    // temperature come back before anything else.
    CableTemperature = SavedCableTemperature;
    std::memcpy(CurrentCable, SavedCurrentCable, sizeof CurrentCable);
    BridgeResolution = 1;
    // Cleared once the values are back, so a later session start does not overwrite the live cable
    // with the saved one again.
    ContextSaved = 0;
  }
  ResetBridgeTestState();
  Pi = 3.1415927f;
  TemperatureCoefficient = 0.00393f;
  CopperResistivity = 0.0176f;
  // The texts follow FirmwareLanguage, so it is set to 0 while the month names are fetched and put
  // back afterwards. Leaving in between would leave the instrument in the wrong language.
  const std::uint8_t language = FirmwareLanguage;
  FirmwareLanguage = 0;
  // Relies on the twelve month ids following one another from kTextJan. A field of 4 holds three
  // letters and the terminator.
  for (int m = 0; m < 12; ++m) GetTextById(kTextJan + static_cast<TextId>(m), MonthNames[m], sizeof MonthNames[m]);
  FirmwareLanguage = language;
  // The order must follow the unit_char indexes. Kilometres have a capital M of their own, which
  // keeps them apart from the m of metres.
  const std::uint8_t units[unit_char::kCount] = {kOhmGlyph, 'F', 'V', 'm', '%', 'M', ' ', 'A'};
  std::memcpy(UnitChars, units, sizeof UnitChars);
  common::CopyText(FrequencyUnitText, "Hz");
  const char celsius[] = {kDegreeGlyph, 'C', '\0'};
  const char fahrenheit[] = {kDegreeGlyph, 'F', '\0'};
  common::CopyText(CelsiusText, celsius);
  common::CopyText(FahrenheitText, fahrenheit);
  // Steps of 1000 in rising order, with the blank for no prefix at index 5: index 6 is k for 10^3
  // and index 3 is micro for 10^-6. Moving an entry would shift the scale of displayed values.
  const std::uint8_t prefixes[kPrefixCount] = {'f', 'p', 'n', kMicroGlyph, 'm', ' ', 'k', 'M', 'G', 'T'};
  std::memcpy(PrefixChars, prefixes, sizeof PrefixChars);
  SelectDmmRangeSet(2);
  SetBridgeSwitch(1);
  InsulationRunFlags[0] = InsulationRunFlags[1] = 0;
  ResistanceDifferenceMode = 2;
  FilterSwitchAllowed = 1;
  FilterOn = 0;
}

std::uint8_t LoadBridgeCalibration() {
  // The numbers are assigned by position, so they must keep the field order of
  // BridgeCalibrationValues. The date text has 11 characters and with its terminator just fills
  // date[12].
  BridgeCalibrationSet = {10000.0f, 11.0f, 1000.0f, 1385.0f, 5.686352f, 13.33f, 19.5f, {}};
  common::CopyText(BridgeCalibrationSet.date, "07-JAN-2002");
  return 1;
}

std::uint8_t LoadDmmCapacitanceCalibration() {
  DmmCapacitanceGain = 1.0f;
  DmmCapacitanceOffset = 0.0f;
  // The DMM has no date field of its own: its date goes into the bridge set and replaces what
  // stood there.
  common::CopyText(BridgeCalibrationSet.date, "05-MAY-2003");
  return 1;
}

void SelectDmmRangeSet(std::uint8_t set) {
  if (set == 1) {
    DmmRangeSet[0] = 2;
    DmmRangeSet[1] = 4;
  } else if (set == 2) {
    DmmRangeSet[0] = 3;
    DmmRangeSet[1] = 5;
  }
}

}  // namespace firmware
