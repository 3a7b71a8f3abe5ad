// The inputs of the Tova codes file fuzz target: bytes as "TovaCodes.txt"
// in the program directory, their first line also the entry typed into the
// access query. The code the file grants the entry must be the one its
// text grants: the file is read whole, as far as the reader reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/program_dir.h"
#include "testing/fuzz_files/scratch_file.h"
#include "transfer/shell/tova_access_codes.h"

namespace tova_codes_file_fuzz {

struct CodesRun {
  bool kept = true;
  int level = 0;
};

inline CodesRun RunCodesFileInput(const uint8_t* data, size_t size) {
  static const vkt_testing::ScratchFile file(transfer::kTovaCodesFileName);
  static const bool placed = common::SetProgramDirOf((file.dir() + "/vkt_transfer").c_str()) == 1;
  if (!placed || !file.Write(data, size)) std::abort();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view entry = text.substr(0, text.find('\n'));
  CodesRun run;
  run.level = transfer::CheckTovaAccessCode(entry);
  run.kept = run.level == transfer::MatchTovaCode(transfer::ParseTovaCodes(text), entry);
  return run;
}

}  // namespace tova_codes_file_fuzz
