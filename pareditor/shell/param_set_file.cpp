/*
 * Saves and loads one parameter set as a file of fixed layout, 4 + 439 + 94 + 1 = 538 bytes, and
 * keeps the directory, proposed name and settings that go with it. Writing and reading share the
 * globals SetType, SetRecordBuffer and InstrumentInfo, and build an 8-bit sum block by block that
 * the last byte holds. The steps leave their error numbers in LastErrorCode, so one report at the
 * end names the one that failed. BuildSettingsPath belongs before LoadSettings, which falls back
 * on the language set by then.
 */
#include "pareditor/shell/param_set_file.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "common/file_replacement.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "pareditor/shell/error_messages.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {

char LastDir[common::kPathSize];
char DefaultName[common::kPathSize];

namespace {

using common::LastBlockSum;
using common::LastErrorCode;

const common::MultiLangText kFilter{"VKT2Plus parameter files (*.Vkt2PPar)|*.Vkt2PPar|All files (*.*)|*",
                                    "VKT2Plus Parameter Datei (*.Vkt2PPar)|*.Vkt2PPar|Alle Dateie (*.*)|*",
                                    "Файлы пар. VKT2Plus (*.Vkt2PPar)|*.Vkt2PPar|Все файлы (*.*)|*"};
const common::MultiLangText kSaveTitle{"Save results to disc", "Messergebnisse speichern an der Festplatte",
                                       "Сохранить рез. на диске"};
const common::MultiLangText kOpenTitle{"Load results from disc", "Messergebnisse laden von der Festplatte",
                                       "Загрузить рез. с диска"};

// The path goes into ErrorDetailText before the report is made, and LastErrorCode ends at 0 to
// show that nothing is left to report.
void ReportFileOpenError(const char* path) {
  common::CopyText(ErrorDetailText, path);
  ReportError(kErrorFileOpen);
  LastErrorCode = 0;
}

// The size of the open file, -1 when it cannot be measured.
long long FileSize(int handle) {
  struct stat st;
  if (fstat(handle, &st) != 0) return -1;
  return st.st_size;
}

// The range test also keeps NUL away from strchr, which would find it at the end of the list.
// Bytes from 0x80 up pass, so non-ASCII names survive.
bool NameCharacterAllowed(unsigned char c) {
  return c >= 0x20 && c != 0x7F && !std::strchr(".:<>/\\*?\"|", c);
}

// Reads one block, adding its sum; false (LastErrorCode := code) when short.
bool ReadSummed(void* data, size_t n, uint16_t code, uint8_t& sum) {
  LastErrorCode = code;
  if (!common::ReadBlock(common::FileHandle, data, n)) return false;
  // The sum wraps at 256: 0xF0 plus a block sum of 0x20 leaves 0x10.
  sum = static_cast<uint8_t>(sum + LastBlockSum);
  return true;
}

bool WriteSummed(const void* data, size_t n, uint16_t code, uint8_t& sum) {
  LastErrorCode = code;
  if (!common::WriteBlock(common::FileHandle, data, n)) return false;
  sum = static_cast<uint8_t>(sum + LastBlockSum);
  return true;
}

}  // namespace

int WriteParamSetFile(const char* path) {
  common::FileReplacement file(path);
  common::FileHandle = file.Handle();
  if (common::FileHandle == -1) {
    ReportFileOpenError(path);
    return 0;
  }
  uint8_t type[4];
  common::WriteU32LE(type, static_cast<uint32_t>(SetType));
  uint8_t sum = 0;
  // The chain stops at the first block that fails, with its number in LastErrorCode. The sum byte
  // goes last, because sum is complete only after the other three.
  bool ok = WriteSummed(type, sizeof type, 0x40, sum) && WriteSummed(SetRecordBuffer, kParamSetRecordSize, 0x41, sum) &&
            WriteSummed(InstrumentInfo, kInstrumentInfoSize, 0x43, sum) && common::WriteFileBlock(&sum, 1, 0x42);
  // A file that cannot be put in place of the old one is a sum byte that
  // never reached the disc.
  if (ok && !file.Commit()) {
    LastErrorCode = 0x42;
    ok = false;
  }
  common::FileHandle = -1;
  if (!ok) {
    ReportError(LastErrorCode);
    return 0;
  }
  EditorModified = 0;
  return 1;
}

int ReadParamSetFile(const char* path) {
  RememberDir(path);
  common::FileHandle = common::OpenFileForRead(path);
  if (common::FileHandle == -1) {
    ReportFileOpenError(path);
    return 0;
  }
  const long long size = FileSize(common::FileHandle);
  bool ok = false;
  // Tested before the first read, so a file of the wrong size leaves SetType and both buffers
  // untouched; a size of -1 fails here too.
  if (size != static_cast<long long>(kParamFileSize)) {
    LastErrorCode = kErrorParamFileSize;
  } else {
    uint8_t sum = 0;
    uint8_t type[4] = {};
    const bool typeRead = ReadSummed(type, sizeof type, 0x60, sum);
    // The set type takes what was read, also when the rest fails.
    if (typeRead) SetType = common::ReadS32LE(type);
    if (typeRead && ReadSummed(SetRecordBuffer, kParamSetRecordSize, 0x61, sum) &&
        ReadSummed(InstrumentInfo, kInstrumentInfoSize, 0x64, sum) &&
        common::ReadFileBlock(&common::StoredSum, 1, 0x62)) {
      ok = common::StoredSum == sum;
      // The reads have all succeeded here, so the number for a wrong sum has to be set by hand.
      if (!ok) LastErrorCode = 0x63;
    }
  }
  common::CloseFileHandle(common::FileHandle);
  common::FileHandle = -1;
  if (!ok) {
    ReportError(LastErrorCode);
    return 0;
  }
  return 1;
}

// Expects DefaultName empty or without its extension, as a dot in it becomes '-' too: "a/b.c"
// turns into "a-b-c.Vkt2PPar".
void DefaultSetFileName() {
  if (DefaultName[0] == '\0') {
    common::ReadFixedText(SetRecordBuffer + record_offset::kSystemName, kSystemNameSize, DefaultName,
                          sizeof DefaultName);
  }
  for (char* p = DefaultName; *p; ++p) {
    if (!NameCharacterAllowed(static_cast<unsigned char>(*p))) *p = '-';
  }
  // DefaultName is an input of the format, so the result is built beside it and copied back.
  char name[common::kPathSize];
  common::FormatText(name, sizeof name, "%s.%s", DefaultName, kParamFileExtension);
  common::CopyText(DefaultName, name);
}

void RememberDir(const char* path) {
  const char* slash = path ? std::strrchr(path, '/') : nullptr;
  if (!slash) {
    LastDir[0] = '\0';
    return;
  }
  const size_t length = static_cast<size_t>(slash - path) + 1;
  // One byte stays free for the NUL; "/tmp/a" has length 5 and keeps "/tmp/".
  const size_t kept = length < sizeof LastDir - 1 ? length : sizeof LastDir - 1;
  std::memcpy(LastDir, path, kept);
  LastDir[kept] = '\0';
}

void UseProgramDirWhenNoLastDir() {
  if (LastDir[0] == '\0') common::CopyText(LastDir, common::ProgramDir);
}

const char* ParamFileFilter() { return common::GetLangText(kFilter); }
const char* SaveDialogTitle() { return common::GetLangText(kSaveTitle); }
const char* OpenDialogTitle() { return common::GetLangText(kOpenTitle); }

void BuildSettingsPath() {
  common::BuildSettingsPath();
  LastDir[0] = '\0';
  common::DetectLanguage();
}

int LoadSettings() {
  // Taken before the load, which may put a stored value out of range, such as 7, into LangIndex.
  const uint8_t systemLanguage = common::LangIndex;
  const int result = common::LoadEditorSettings(LastDir);
  if (common::LangIndex > 2) common::LangIndex = systemLanguage;
  if (common::PortChoice > 5) common::PortChoice = 0;
  return result;
}

int SaveSettings() {
  if (common::SaveEditorSettings(LastDir)) return 1;
  // Only the open failure is reported here; other codes stay in LastErrorCode for the caller.
  if (LastErrorCode == kErrorFileOpen) ReportFileOpenError(common::SettingsPath.c_str());
  return 0;
}

void InitParamSetFile() {
  LastDir[0] = '\0';
  DefaultName[0] = '\0';
}

}  // namespace pareditor
