// Parameter files from outside: any bytes, read as the editor reads them.
#include <cstddef>
#include <cstdint>

#include "pareditor/shell/tests/param_file_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  param_file_fuzz::RunParamFileInput(data, size);
  return 0;
}
