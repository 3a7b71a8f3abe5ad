// Arbitrary replies of the instrument to the parameter memory reply handler
// in every state it can wait in.
#include <cstddef>
#include <cstdint>

#include "pareditor/shell/tests/reply_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  param_reply_fuzz::RunReplyInput(data, size);
  return 0;
}
