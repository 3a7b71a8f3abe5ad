// The settings that vkt_transfer keeps in the settings file, with their
// start-up defaults. The parts of the program that use them (port manager,
// report output, colour dialog, display check, transfer of all entries)
// read and change these globals; the settings file loads and saves them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace common {

// Paths and directories live in fixed buffers of this size.
constexpr size_t kPathSize = 521;

// 0 none, 1 to 4 COM1 to COM4, 5 the USB box: the port of this session,
// 0 also when the chosen one could not be opened or its device went away.
extern uint16_t PortChoice;
// The chosen port whose device could not be opened or went away in this
// session (0 none). It is still the user's choice: the settings file keeps
// it for the next start unless the user chooses again in the port dialog.
extern uint16_t AbsentPortChoice;
// The session's port is gone, its device absent: PortChoice 0, the choice
// kept in AbsentPortChoice.
void LosePort();
// The port the settings file is to keep: PortChoice, or the absent port
// while the session runs without one.
uint16_t PortChoiceToSave();

// Report options.
extern uint16_t LongResultOption;      // 0 short, 1 long reports
extern uint32_t GraphicsOption;        // 1: graphs in printed, RTF and PDF reports
extern uint16_t PicturesPerPageIndex;  // printed graphs per page: 0 one, 1 two, 2 four
extern uint32_t EconomyMode;           // 1: graphs on a white background
extern char CsvDecimalSymbol;          // decimal symbol of CSV exports
extern char CsvListSeparator;          // field separator of CSV exports

// Graph colours, Windows colour values 0x00BBGGRR, in the order the
// settings file keeps them.
enum GraphColorIndex : size_t {
  kAutoFirstTraceColor,   // "Remote or Master or Tova 1"
  kAutoSecondTraceColor,  // "Central or Slave or Tova 2"
  kAutoUpperToleranceColor,
  kAutoLowerToleranceColor,
  kAutoCursorColor,
  kSingleResultColor,
  kSingleCursorColor,
  kTdrResult1Color,
  kTdrResult2Color,
  kTdrResult3Color,
  kTdrResult4Color,
  kTdrResult5Color,
  kTdrCursorColor,
  kTdrMarkerColor,
  kTovaMarkerColor,
  kSingleRefResultColor,  // "Ref. result"
  kGraphColorCount
};
extern uint32_t GraphColors[kGraphColorCount];
extern uint8_t GraphLineMode;  // 0 "Linear", 1 "Stairs"

// Last directories of the result load, result save and export dialogs, each
// with its trailing '/', empty at first.
extern char LoadDir[kPathSize];
extern char SaveDir[kPathSize];
extern char ExportDir[kPathSize];

// The display-mode choice: don't-show-again flag, width, height, refresh
// frequency, bits per pixel, mode index, 5 words not used.
constexpr size_t kDisplaySettingsCount = 11;
extern uint32_t DisplaySettings[kDisplaySettingsCount];

// Transfer of all entries: 0 ask a name for every result, 1 ask once.
extern uint8_t TransferAllNaming;

// LangIndex from the user's locale: German 2, Russian 1, otherwise English 0.
void DetectLanguage();
// Report options at their defaults, the CSV characters from the user's locale.
void SetDefaultPrintOptions();
void SetDefaultColors();
// Clears the six words of DisplaySettings that are in use.
void ClearDisplaySettings();
// Every setting above at its start-up default: port COM1, the locale's
// language, print options, colours, display settings, naming 0.
void SetDefaultSettings();

}  // namespace common
