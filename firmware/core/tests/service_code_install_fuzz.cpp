// Arbitrary bytes as the service-code file, installed from its path (see
// service_code_install_input.h).
#include <cstddef>
#include <cstdint>

#include "firmware/core/tests/service_code_install_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!service_code_install_fuzz::RunInstallInput(data, size).kept) __builtin_trap();
  return 0;
}
