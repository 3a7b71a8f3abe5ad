/*
 * Holds the settings as plain globals, zero until defaults or a settings file fill them, and
 * supplies the defaults. SetDefaultSettings calls the smaller default functions in turn, and the
 * language and the CSV characters come from the user's locale. LosePort and PortChoiceToSave work
 * as a pair on PortChoice and AbsentPortChoice.
 */
#include "common/settings_values.h"

#include <algorithm>

#include "common/lang_text.h"
#include "common/system_locale.h"

namespace common {

uint16_t PortChoice = 0;
uint16_t AbsentPortChoice = 0;
uint16_t LongResultOption = 0;
uint32_t GraphicsOption = 0;
uint16_t PicturesPerPageIndex = 0;
uint32_t EconomyMode = 0;
char CsvDecimalSymbol = 0;
char CsvListSeparator = 0;
uint32_t GraphColors[kGraphColorCount] = {};
uint8_t GraphLineMode = 0;
char LoadDir[kPathSize] = {};
char SaveDir[kPathSize] = {};
char ExportDir[kPathSize] = {};
uint32_t DisplaySettings[kDisplaySettingsCount] = {};
uint8_t TransferAllNaming = 0;

namespace {

// One entry for each GraphColorIndex, in that order. Red is the low byte, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr uint32_t kDefaultGraphColors[kGraphColorCount] = {
    0x0000FF, 0xFF0000, 0xFFFF00, 0xFFFF00, 0x000000,            // automatic
    0x0000FF, 0x000000,                                          // single
    0x0000FF, 0xFF0000, 0xFFFF00, 0x808000, 0xFF00FF, 0x000000,  // TDR results, cursor
    0x000000,                                                    // TDR marker
    0x008000,                                                    // TOVA marker
    0xFF0000,                                                    // single reference result
};

}  // namespace

void DetectLanguage() {
  switch (PrimaryLocaleLanguage()) {
    case LocaleLanguage::German:
      LangIndex = 2;
      break;
    case LocaleLanguage::Russian:
      LangIndex = 1;
      break;
    case LocaleLanguage::Other:
      LangIndex = 0;
      break;
  }
}

void SetDefaultPrintOptions() {
  LongResultOption = 0;
  GraphicsOption = 0;
  PicturesPerPageIndex = 2;
  EconomyMode = 1;
  CsvDecimalSymbol = SystemDecimalSeparator();
  CsvListSeparator = SystemListSeparator();
}

void SetDefaultColors() {
  std::copy(std::begin(kDefaultGraphColors), std::end(kDefaultGraphColors), GraphColors);
  GraphLineMode = 0;
}

// Words 6 to 10 keep their values, so a later save writes them back unchanged.
void ClearDisplaySettings() { std::fill(DisplaySettings, DisplaySettings + 6, 0u); }

void LosePort() {
  // The test lets a repeated call do no harm: with the port already 0, the choice remembered by
  // the first call stays.
  if (PortChoice != 0) AbsentPortChoice = PortChoice;
  PortChoice = 0;
}

uint16_t PortChoiceToSave() { return PortChoice != 0 ? PortChoice : AbsentPortChoice; }

// The directories and AbsentPortChoice are left as they are.
void SetDefaultSettings() {
  PortChoice = 1;
  DetectLanguage();
  SetDefaultPrintOptions();
  SetDefaultColors();
  ClearDisplaySettings();
  TransferAllNaming = 0;
}

}  // namespace common
