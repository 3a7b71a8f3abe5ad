// The settings file "DefaultPar.sdb" in the program directory, shared by
// vkt_transfer and vkt_pareditor: one 2865-byte record, little-endian,
// followed by its 8-bit sum byte. Each program reads the whole record at
// start and writes it back at exit with only its own fields replaced, so
// each keeps the other's settings and the bytes neither of them uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace common {

constexpr size_t kSettingsRecordSize = 2865;
constexpr size_t kSettingsFileSize = kSettingsRecordSize + 1;

// Offsets of the fields in the record.
namespace settings_offset {
constexpr size_t kPortChoice = 0;            // 16 bits, both programs
constexpr size_t kLangIndex = 2;             // 16 bits, both programs
constexpr size_t kLongResultOption = 4;      // 16 bits
constexpr size_t kGraphicsOption = 6;        // 32 bits
constexpr size_t kPicturesPerPageIndex = 11; // 16 bits
constexpr size_t kEconomyMode = 13;          // 32 bits
constexpr size_t kCsvDecimalSymbol = 17;
constexpr size_t kCsvListSeparator = 18;
constexpr size_t kGraphColors = 37;          // 14 x 32 bits, GraphColors[0..13]
constexpr size_t kGraphLineMode = 93;
constexpr size_t kTovaMarkerColor = 94;      // 32 bits
constexpr size_t kSingleRefResultColor = 98; // 32 bits
constexpr size_t kLoadDir = 116;
constexpr size_t kSaveDir = 637;
constexpr size_t kParamFileDir = 1679;       // vkt_pareditor's directory
constexpr size_t kExportDir = 2200;
constexpr size_t kDisplaySettings = 2721;    // 11 x 32 bits
constexpr size_t kTransferAllNaming = 2765;
}  // namespace settings_offset

// The in-memory image of the record, read once at start; it keeps the bytes
// the running program does not own (zero when no file was read).
extern uint8_t SettingsRecord[kSettingsRecordSize];
// Where the settings are written: "DefaultPar.sdb" in the program
// directory. They are read from the first copy ProgramFile finds, so that
// settings beside a read-only program are taken and then kept in the
// user's data folder.
extern std::string SettingsPath;

// LastErrorCode := 0, FileHandle := -1, SettingsPath from ProgramDir,
// LoadDir and SaveDir empty. Called once at start before LoadSettings.
void BuildSettingsPath();

// vkt_transfer's settings. LoadSettings returns 1 when the settings were
// taken or there is no usable file (wrong size, not openable: defaults,
// silently), 0 when the file is damaged (LastErrorCode 9); the caller then
// reports it and sets the defaults again. SaveSettings returns 1 when the
// file was replaced, else 0 with LastErrorCode 8 (cannot be created) or 10
// (not written); a failed save leaves the previous file as it was.
int LoadSettings();
int SaveSettings();

// vkt_pareditor's settings: it owns only the port, the language and its
// parameter-file directory (lastDir, kPathSize bytes). Failures leave 0x30
// (short record), 0x31 (no sum byte), 0x32 (wrong sum), 16 (cannot be
// created), 0x20 (record not written) or 0x21 (sum not written).
int LoadEditorSettings(char* lastDir);
int SaveEditorSettings(const char* lastDir);

}  // namespace common
