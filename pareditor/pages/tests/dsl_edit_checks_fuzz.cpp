// Arbitrary blocks and typed edits through the exit checks of the DSL and
// voice pages and the capability check of a save (see
// dsl_edit_checks_input.h).
#include <cstddef>
#include <cstdint>

#include "pareditor/pages/tests/dsl_edit_checks_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!dsl_edit_checks_fuzz::RunEditChecksInput(data, size).kept) __builtin_trap();
  return 0;
}
