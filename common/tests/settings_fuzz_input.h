// The inputs of the settings file fuzz target: bytes as the settings file: loading never reads or writes out of
// bounds; a save after it keeps every byte of the file the program does not
// own; the saved file is taken again by both programs and saved again byte
// for byte as it was; and the editor's save of it changes only the
// editor's fields.
//
// The first input byte steers the shape: bit 0 keeps the input's own length
// (mostly refused for its size), otherwise the rest is cut or padded to a
// full file, whose sum bit 1 corrects so the fields are taken; bits 0 and
// 1 together leave no file at all. The parameter editor reads the file as
// it lies first, then the transfer program loads and saves it, and the
// editor reads the saved one.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "common/file_blocks.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"

namespace settings_fuzz {

// A directory of its own for the run, removed at exit. Kept in a plain
// array, which outlives the exit handlers.
inline char fuzzDir[256];

inline const char* FuzzDir() {
  if (fuzzDir[0]) return fuzzDir;
  std::error_code error;
  const std::string base = std::filesystem::temp_directory_path(error).string();
  common::FormatText(fuzzDir, sizeof fuzzDir, "%s/vkt_settings_fuzz_XXXXXX", base.c_str());
  if (!mkdtemp(fuzzDir)) {
    fuzzDir[0] = '\0';
    return fuzzDir;
  }
  strncat(fuzzDir, "/", sizeof fuzzDir - strlen(fuzzDir) - 1);
  atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(fuzzDir, ignored);
  });
  return fuzzDir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = fopen(path.c_str(), "wb");
  if (!f) return;
  if (size) fwrite(data, 1, size, f);
  fclose(f);
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return bytes;
  uint8_t chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
  fclose(f);
  return bytes;
}

struct Range {
  size_t from, size;
};

// Bytes neither program uses, and the parameter editor's directory.
inline constexpr Range kNotOwned[] = {{10, 1}, {19, 18}, {102, 14}, {1158, 1042}, {2766, 99}};

inline bool SameIn(const uint8_t* a, const uint8_t* b, const Range& r) {
  return memcmp(a + r.from, b + r.from, r.size) == 0;
}

// What the editor's read of the file as the input left it returned.
inline int editorLoaded = 0;

// One input; true when the settings file was loaded.
inline bool RunSettingsInput(const uint8_t* data, size_t size) {
  if (size == 0 || !*FuzzDir()) return false;
  const uint8_t mode = data[0];
  std::vector<uint8_t> file(data + 1, data + size);
  if (!(mode & 1)) {
    file.resize(common::kSettingsFileSize, 0);
    if (mode & 2) file.back() = common::ByteSum(file.data(), common::kSettingsRecordSize);
  }

  common::InitCommon();
  common::CopyText(common::ProgramDir, FuzzDir());
  common::SetDefaultSettings();
  common::BuildSettingsPath();
  std::error_code ignored;
  std::filesystem::remove(common::SettingsPath, ignored);
  if ((mode & 3) != 3) WriteFile(common::SettingsPath, file.data(), file.size());
  char lastDir[common::kPathSize];
  editorLoaded = common::LoadEditorSettings(lastDir);
  const bool loaded = common::LoadSettings() == 1;
  if (!loaded) common::SetDefaultSettings();
  std::vector<uint8_t> image(common::SettingsRecord, common::SettingsRecord + common::kSettingsRecordSize);

  const bool fileRead = (mode & 3) != 3 && file.size() == common::kSettingsFileSize;
  if (common::SaveSettings() == 1) {
    const std::vector<uint8_t> saved = ReadFile(common::SettingsPath);
    if (saved.size() != common::kSettingsFileSize) __builtin_trap();
    for (const Range& r : kNotOwned) {
      if (!SameIn(common::SettingsRecord, image.data(), r)) __builtin_trap();
      // A file that was read, damaged or not, keeps them on disc too.
      if (fileRead && !SameIn(saved.data(), file.data(), r)) __builtin_trap();
    }
    // Read again, the saved file gives the same settings: both programs
    // take it, and the next save writes the same bytes.
    char editorDir[common::kPathSize];
    if (common::LoadEditorSettings(editorDir) != 1) __builtin_trap();
    common::SetDefaultSettings();
    if (common::LoadSettings() != 1 || common::SaveSettings() != 1) __builtin_trap();
    if (ReadFile(common::SettingsPath) != saved) __builtin_trap();
    // The editor's save keeps every byte but its port, language and directory.
    if (common::SaveEditorSettings(editorDir) != 1) __builtin_trap();
    const std::vector<uint8_t> edited = ReadFile(common::SettingsPath);
    constexpr Range kNotEditors[] = {{4, 1675}, {2200, 665}};
    for (const Range& r : kNotEditors) {
      if (edited.size() != saved.size() || !SameIn(edited.data(), saved.data(), r)) __builtin_trap();
    }
  }
  common::LoadEditorSettings(lastDir);
  return loaded;
}

}  // namespace settings_fuzz
