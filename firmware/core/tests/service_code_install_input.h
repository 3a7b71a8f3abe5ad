// The inputs of the service-code file install fuzz target: bytes as the
// service-code file beside the program, installed from its path as the
// demo installs it at start. The count installed must be the number of
// codes the text holds, and the firmware's question "is this the code of
// that name" must be answered as the text answers it, for the name of the
// file's first code and for a name no file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "firmware/core/service_code_check.h"
#include "firmware/core/service_code_file.h"
#include "testing/fuzz_files/scratch_file.h"

namespace service_code_install_fuzz {

struct InstallRun {
  bool kept = true;
  int codes = 0;
  bool accepted = false;  // 1234 is the first code's
};

inline constexpr const char* kDigits = "1234";

inline InstallRun RunInstallInput(const std::uint8_t* data, std::size_t size) {
  static const vkt_testing::ScratchFile file(firmware::kServiceCodeFileName);
  if (!file.Write(data, size)) std::abort();
  const auto codes = firmware::ParseServiceCodes(std::string_view(reinterpret_cast<const char*>(data), size));
  InstallRun run;
  run.codes = firmware::InstallServiceCodeFile(file.path());
  const char* name = codes.empty() ? "SERVICE_TEST" : codes.front().name.c_str();
  run.accepted = firmware::IsServiceCode(name, kDigits);
  run.kept = run.codes == static_cast<int>(codes.size()) &&
             run.accepted == firmware::MatchServiceCode(codes, name, kDigits) &&
             !firmware::IsServiceCode("NO SUCH NAME", kDigits);
  return run;
}

}  // namespace service_code_install_fuzz
