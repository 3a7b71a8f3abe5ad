// Parameter files from outside, read as the editor reads them. Byte 0
// steers the shape: bit 0 keeps the rest as the file, at its own length
// (mostly refused for its size); otherwise the rest is cut or padded to a
// whole file whose sum byte is made right, so every field is taken and can
// vary on its own. A set that was read and taken into the working copy is
// packed as the editor's save to disc packs it and saved: the saved file
// reads back as that set, with the name, the text and the blocks that were
// read, and the name proposed for it steers no path.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_blocks.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/pump.h"
#include "common/byte_order.h"
#include "pareditor/shell/param_memory.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"
#include "pareditor/shell/slot_list.h"

namespace param_file_fuzz {

inline bool SameText(const uint8_t* a, const uint8_t* b, size_t size) {
  const size_t n = strnlen(reinterpret_cast<const char*>(a), size);
  return n == strnlen(reinterpret_cast<const char*>(b), size) && std::memcmp(a, b, n) == 0 &&
         std::all_of(b + n, b + size, [](uint8_t c) { return c == 0; });
}

// The set that was read, packed and saved, then read again.
inline void CheckSavedSet(const std::string& path, const uint8_t* read) {
  using namespace pareditor;
  const WorkingBlocks blocks = WorkingBlocksOf(SetType);
  if (!blocks.system) return;
  common::WriteU16BE(SetRecordBuffer + record_offset::kCommand, kParamSlotWrite);
  common::WriteU16BE(SetRecordBuffer + record_offset::kSlot, 0);
  ComposeWorkingRecord(SetType);
  uint8_t packed[kParamSetRecordSize];
  std::memcpy(packed, SetRecordBuffer, sizeof packed);
  const int32_t type = SetType;
  uint8_t info[kInstrumentInfoSize];
  std::memcpy(info, InstrumentInfo, sizeof info);
  if (WriteParamSetFile(path.c_str()) != 1) __builtin_trap();
  std::memset(SetRecordBuffer, 0, sizeof SetRecordBuffer);
  std::memset(InstrumentInfo, 0, sizeof InstrumentInfo);
  SetType = 0;
  if (ReadParamSetFile(path.c_str()) != 1 || SetType != type ||
      std::memcmp(SetRecordBuffer, packed, sizeof packed) != 0 ||
      std::memcmp(InstrumentInfo, info, sizeof info) != 0) {
    __builtin_trap();
  }
  using namespace record_offset;
  if (!SameText(read + kSystemName, SetRecordBuffer + kSystemName, kSystemNameSize) ||
      !SameText(read + kSecondText, SetRecordBuffer + kSecondText, kSecondTextSize) ||
      std::memcmp(read + kSystemBlock, SetRecordBuffer + kSystemBlock, blocks.systemSize) != 0 ||
      std::memcmp(read + kCableBlock, SetRecordBuffer + kCableBlock, kCableBlockSize) != 0) {
    __builtin_trap();
  }
}

// The name proposed for the set: a file name in the dialog's directory.
inline void CheckDefaultName() {
  const char* name = pareditor::DefaultName;
  const size_t length = strnlen(name, sizeof pareditor::DefaultName);
  const size_t extension = std::strlen(".Vkt2PPar");
  if (length == sizeof pareditor::DefaultName || length < extension ||
      std::strcmp(name + length - extension, ".Vkt2PPar") != 0 ||
      std::strpbrk(std::string(name, length - extension).c_str(), "/.:<>") != nullptr) {
    __builtin_trap();
  }
}

// Whether the file was read.
inline bool RunParamFileInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vkt_param_fuzz_" + std::to_string(getpid()) + ".Vkt2PPar")).string();
  if (size == 0) return false;
  std::vector<uint8_t> file(data + 1, data + size);
  if (!(data[0] & 1)) {
    file.resize(pareditor::kParamFileSize, 0);
    file.back() = common::ByteSum(file.data(), file.size() - 1);
  }
  pareditor::InitEditorShell();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  if (!file.empty()) std::fwrite(file.data(), 1, file.size(), f);
  std::fclose(f);
  const bool read = pareditor::ReadParamSetFile(path.c_str()) == 1;
  if (read) {
    uint8_t record[pareditor::kParamSetRecordSize];
    std::memcpy(record, pareditor::SetRecordBuffer, sizeof record);
    // The pump then takes the set into the working copy.
    pareditor::DataReady = 1;
    pareditor::NullProcTimerTimer();
    pareditor::DefaultName[0] = '\0';
    pareditor::DefaultSetFileName();
    CheckDefaultName();
    CheckSavedSet(path, record);
  }
  std::remove(path.c_str());
  return read;
}

}  // namespace param_file_fuzz
