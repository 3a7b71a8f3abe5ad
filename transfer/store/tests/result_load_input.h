// The inputs of the result file load fuzz target: bytes as a result file,
// written to a regular file and loaded by its path as the program opens a
// file. A file the load takes must give the record that reading the same
// bytes from an open file gives, and report nothing; a file it refuses
// must leave CurrentRecord as it was and report the one read error.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/common_init.h"
#include "common/file_blocks.h"
#include "testing/fuzz_files/scratch_file.h"
#include "transfer/record/result_record.h"
#include "transfer/store/result_file.h"
#include "transfer/store/shell_hooks.h"

namespace result_load_fuzz {

struct LoadRun {
  bool kept = true;
  bool loaded = false;
};

inline std::vector<transfer::ErrorCode> Reported;

// What reading the bytes from an open file gives: 1 and the record, or 0.
inline int ReadOpenFile(const std::string& path, size_t size, transfer::ResultRecord& record) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd == -1) std::abort();
  common::FileHandle = fd;
  const int read = transfer::ReadResultFile(size);
  common::FileHandle = -1;
  close(fd);
  record = transfer::CurrentRecord;
  return read;
}

inline LoadRun RunLoadInput(const uint8_t* data, size_t size) {
  static const vkt_testing::ScratchFile file("result.Vkt2PRes");
  if (!file.Write(data, size)) std::abort();
  common::InitCommon();
  transfer::ResetShellHooks();
  transfer::Shell.ReportError = [](transfer::ErrorCode code) { Reported.push_back(code); };
  // A record that no file gives, to see that a refused file leaves it.
  for (size_t i = 0; i < transfer::kResultRecordSize; ++i) transfer::CurrentRecord[i] = static_cast<uint8_t>(i * 7 + 3);
  const transfer::ResultRecord before = transfer::CurrentRecord;
  transfer::ResultRecord read{};
  const int readable = ReadOpenFile(file.path(), size, read);
  transfer::CurrentRecord = before;
  Reported.clear();
  LoadRun run;
  run.loaded = transfer::LoadResultFromFile(file.path().c_str()) == 1;
  run.kept = run.loaded == (readable == 1) &&
             (run.loaded ? Reported.empty() && transfer::CurrentRecord == read
                         : Reported == std::vector<transfer::ErrorCode>{transfer::kErrorResultFileRead} &&
                               transfer::CurrentRecord == before);
  transfer::ResetShellHooks();
  return run;
}

}  // namespace result_load_fuzz
