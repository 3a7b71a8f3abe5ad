// Parameter files from outside: any bytes, read as the editor reads them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/pump.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_init.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vkt_param_fuzz_" + std::to_string(getpid()) + ".Vkt2PPar")).string();
  pareditor::InitEditorShell();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  if (pareditor::ReadParamSetFile(path.c_str()) == 1) {
    // The pump then takes the set into the working copy.
    pareditor::DataReady = 1;
    pareditor::NullProcTimerTimer();
    pareditor::DefaultName[0] = '\0';
    pareditor::DefaultSetFileName();
  }
  return 0;
}
