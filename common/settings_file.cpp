/*
 * Keeps the settings of two programs in one shared record: a load reads the file into
 * SettingsRecord, checks its sum and copies the fields out to the globals; a save copies the
 * globals back in and writes the whole record with a fresh sum. BuildSettingsPath comes first,
 * then a load, then a save, because the save also writes the bytes the load left in SettingsRecord
 * for fields the program does not own. Each Take function mirrors a Put function over the same
 * offsets. Failures are told through LastErrorCode, with separate codes for the two programs.
 */
#include "common/settings_file.h"

#include <sys/stat.h>

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/file_replacement.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_values.h"
#include "common/system_locale.h"

namespace common {

uint8_t SettingsRecord[kSettingsRecordSize] = {};
std::string SettingsPath;

namespace {

namespace off = settings_offset;

constexpr char kSettingsFileName[] = "DefaultPar.sdb";

// GraphColors[0..13] lie back to back from offset 37; the last two came later.
constexpr size_t kColorsInOrder = kTovaMarkerColor;

// The error codes each program reports for the steps of reading and
// writing the file.
struct SettingsCodes {
  uint16_t shortRecord;
  uint16_t missingSum;
  uint16_t wrongSum;
  uint16_t cannotCreate;
  uint16_t recordNotWritten;
  uint16_t sumNotWritten;
};
// Filled by position, in the order of the fields above. The three read failures share 9 and the
// last two write failures share 10, while the editor's six codes all differ.
constexpr SettingsCodes kTransferCodes = {9, 9, 9, 8, 10, 10};
constexpr SettingsCodes kEditorCodes = {0x30, 0x31, 0x32, 16, 0x20, 0x21};

// Absent and Damaged are kept apart because both load functions return 1 for the first and 0 for
// the second.
enum class ImageRead { Absent, Damaged, Taken };

// Reads the file into SettingsRecord. Absent: no file of the right size
// that could be opened, nothing read. Damaged: cut short or a wrong sum,
// LastErrorCode set, the record holding what was read.
ImageRead ReadSettingsImage(const SettingsCodes& codes) {
  // The path comes from ProgramFile, not from SettingsPath, so the copy read may lie in another
  // folder than the one written. ReadFileBlock works on the global FileHandle, which is why the
  // handle is kept there.
  FileHandle = OpenFileForRead(ProgramFile(kSettingsFileName).c_str());
  if (FileHandle == -1) return ImageRead::Absent;
  struct stat st;
  ImageRead result = ImageRead::Absent;
  // Only a file of exactly 2866 bytes is read; a shorter or longer one stays Absent and sets no
  // error code here.
  if (fstat(FileHandle, &st) == 0 && st.st_size == static_cast<off_t>(kSettingsFileSize)) {
    result = ImageRead::Damaged;
    if (!ReadBlock(FileHandle, SettingsRecord, kSettingsRecordSize)) {
      LastErrorCode = codes.shortRecord;
    } else {
      // Copied before the next read, since a complete ReadFileBlock sets LastBlockSum to the sum
      // of its own single byte.
      const uint8_t recordSum = LastBlockSum;
      if (ReadFileBlock(&StoredSum, 1, codes.missingSum)) {
        if (recordSum != StoredSum) {
          LastErrorCode = codes.wrongSum;
        } else {
          result = ImageRead::Taken;
        }
      }
    }
  }
  CloseFileHandle(FileHandle);
  FileHandle = -1;
  return result;
}

// Writes SettingsRecord and its sum in place of the file; the old file
// stays until both were written.
int WriteSettingsImage(const SettingsCodes& codes) {
  FileReplacement file(SettingsPath.c_str());
  FileHandle = file.Handle();
  if (FileHandle == -1) {
    LastErrorCode = codes.cannotCreate;
    return 0;
  }
  int result = 0;
  if (!WriteBlock(FileHandle, SettingsRecord, kSettingsRecordSize)) {
    LastErrorCode = codes.recordNotWritten;
  } else {
    const uint8_t sum = LastBlockSum;
    result = WriteFileBlock(&sum, 1, codes.sumNotWritten);
    // Commit comes only after both writes succeeded; without it the destructor of file drops the
    // temporary file and the old settings stay. A failed Commit reports the same code as an
    // unwritten sum.
    if (result && !file.Commit()) {
      LastErrorCode = codes.sumNotWritten;
      result = 0;
    }
  }
  // The handle belongs to file, so it is forgotten here and not closed.
  FileHandle = -1;
  return result;
}

// A directory field: at most kPathSize - 1 characters and its terminator;
// the bytes after the terminator keep what was read.
void PutDirectory(size_t offset, const char* dir) {
  // n is at most 520, so the terminator stays inside the field: for LoadDir at 116 it lands at
  // byte 636 at the furthest, and SaveDir starts at 637.
  const size_t n = strnlen(dir, kPathSize - 1);
  memcpy(SettingsRecord + offset, dir, n);
  SettingsRecord[offset + n] = 0;
}

void TakeDirectory(size_t offset, char* dir) {
  ReadFixedText(SettingsRecord + offset, kPathSize, dir, kPathSize);
}

void PutSharedFields() {
  // With PortChoice 0 and AbsentPortChoice 5 this stores 5, so a session that lost its port does
  // not erase the user's choice.
  WriteU16LE(SettingsRecord + off::kPortChoice, PortChoiceToSave());
  WriteU16LE(SettingsRecord + off::kLangIndex, LangIndex);
}

void TakeSharedFields() {
  PortChoice = ReadU16LE(SettingsRecord + off::kPortChoice);
  // The low byte comes first in the record, so this one byte holds any index below 256.
  LangIndex = SettingsRecord[off::kLangIndex];
}

void TakeTransferFields() {
  const uint8_t* r = SettingsRecord;
  TakeSharedFields();
  LongResultOption = ReadU16LE(r + off::kLongResultOption);
  GraphicsOption = ReadU32LE(r + off::kGraphicsOption);
  PicturesPerPageIndex = ReadU16LE(r + off::kPicturesPerPageIndex);
  EconomyMode = ReadU32LE(r + off::kEconomyMode);
  CsvDecimalSymbol = static_cast<char>(r[off::kCsvDecimalSymbol]);
  CsvListSeparator = static_cast<char>(r[off::kCsvListSeparator]);
  // Colours 0 to 13 fill bytes 37 to 92, right up to GraphLineMode at 93, so the last two need
  // offsets of their own.
  for (size_t i = 0; i < kColorsInOrder; ++i) GraphColors[i] = ReadU32LE(r + off::kGraphColors + 4 * i);
  GraphLineMode = r[off::kGraphLineMode];
  GraphColors[kTovaMarkerColor] = ReadU32LE(r + off::kTovaMarkerColor);
  GraphColors[kSingleRefResultColor] = ReadU32LE(r + off::kSingleRefResultColor);
  TakeDirectory(off::kLoadDir, LoadDir);
  TakeDirectory(off::kSaveDir, SaveDir);
  TakeDirectory(off::kExportDir, ExportDir);
  for (size_t i = 0; i < kDisplaySettingsCount; ++i) {
    DisplaySettings[i] = ReadU32LE(r + off::kDisplaySettings + 4 * i);
  }
  TransferAllNaming = r[off::kTransferAllNaming];
}

// A field added to TakeTransferFields must be added here at the same offset, else a save writes
// back the value that was read and the user's change is lost.
void PutTransferFields() {
  uint8_t* r = SettingsRecord;
  PutSharedFields();
  WriteU16LE(r + off::kLongResultOption, LongResultOption);
  WriteU32LE(r + off::kGraphicsOption, GraphicsOption);
  WriteU16LE(r + off::kPicturesPerPageIndex, PicturesPerPageIndex);
  WriteU32LE(r + off::kEconomyMode, EconomyMode);
  r[off::kCsvDecimalSymbol] = static_cast<uint8_t>(CsvDecimalSymbol);
  r[off::kCsvListSeparator] = static_cast<uint8_t>(CsvListSeparator);
  for (size_t i = 0; i < kColorsInOrder; ++i) WriteU32LE(r + off::kGraphColors + 4 * i, GraphColors[i]);
  r[off::kGraphLineMode] = GraphLineMode;
  WriteU32LE(r + off::kTovaMarkerColor, GraphColors[kTovaMarkerColor]);
  WriteU32LE(r + off::kSingleRefResultColor, GraphColors[kSingleRefResultColor]);
  PutDirectory(off::kLoadDir, LoadDir);
  PutDirectory(off::kSaveDir, SaveDir);
  PutDirectory(off::kExportDir, ExportDir);
  for (size_t i = 0; i < kDisplaySettingsCount; ++i) {
    WriteU32LE(r + off::kDisplaySettings + 4 * i, DisplaySettings[i]);
  }
  r[off::kTransferAllNaming] = TransferAllNaming;
}

// Files written before the CSV characters and the last two colours existed
// hold zero there.
void FillUnsetTransferFields() {
  if (CsvDecimalSymbol == 0) CsvDecimalSymbol = SystemDecimalSeparator();
  if (CsvListSeparator == 0) CsvListSeparator = SystemListSeparator();
  // These two values repeat the last two entries of kDefaultGraphColors in settings_values.cpp; a
  // new default has to be entered in both places.
  if (GraphColors[kTovaMarkerColor] == 0) GraphColors[kTovaMarkerColor] = 0x008000;
  if (GraphColors[kSingleRefResultColor] == 0) GraphColors[kSingleRefResultColor] = 0xFF0000;
}

}  // namespace

void BuildSettingsPath() {
  LastErrorCode = 0;
  FileHandle = -1;
  SettingsPath = ProgramFileToWrite(kSettingsFileName);
  LoadDir[0] = '\0';
  SaveDir[0] = '\0';
}

int LoadSettings() {
  switch (ReadSettingsImage(kTransferCodes)) {
    // Nothing was copied to the globals, so the defaults must already be in place before the call.
    case ImageRead::Absent:
      return 1;
    // No field of a damaged record reaches the globals; only those still zero are filled in.
    case ImageRead::Damaged:
      FillUnsetTransferFields();
      return 0;
    case ImageRead::Taken:
      TakeTransferFields();
      // Has to follow the Take step, which can bring zeros from an older file into the globals.
      FillUnsetTransferFields();
      return 1;
  }
  return 0;
}

int SaveSettings() {
  PutTransferFields();
  return WriteSettingsImage(kTransferCodes);
}

int LoadEditorSettings(char* lastDir) {
  switch (ReadSettingsImage(kEditorCodes)) {
    case ImageRead::Absent:
      return 1;
    case ImageRead::Damaged:
      return 0;
    case ImageRead::Taken:
      TakeSharedFields();
      TakeDirectory(off::kParamFileDir, lastDir);
      return 1;
  }
  return 0;
}

int SaveEditorSettings(const char* lastDir) {
  PutSharedFields();
  PutDirectory(off::kParamFileDir, lastDir);
  return WriteSettingsImage(kEditorCodes);
}

}  // namespace common
