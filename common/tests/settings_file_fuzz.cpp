// Arbitrary bytes as the settings file, loaded and saved again.
#include <cstddef>
#include <cstdint>

#include "common/tests/settings_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  settings_fuzz::RunSettingsInput(data, size);
  return 0;
}
