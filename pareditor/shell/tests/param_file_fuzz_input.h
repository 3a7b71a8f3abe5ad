// Parameter files from outside, read as the editor reads them. Byte 0
// steers the shape: bit 0 keeps the rest as the file, at its own length
// (mostly refused for its size); otherwise the rest is cut or padded to a
// whole file whose sum byte is made right, so every field is taken and can
// vary on its own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_blocks.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"

namespace param_file_fuzz {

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
    // The pump then takes the set into the working copy.
    pareditor::DataReady = 1;
    pareditor::NullProcTimerTimer();
    pareditor::DefaultName[0] = '\0';
    pareditor::DefaultSetFileName();
  }
  std::remove(path.c_str());
  return read;
}

}  // namespace param_file_fuzz
