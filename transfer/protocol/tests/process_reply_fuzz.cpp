// Arbitrary replies handed to ProcessReply in every state a reply can meet.
#include <cstddef>
#include <cstdint>

#include "transfer/protocol/tests/reply_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reply_fuzz::RunReplyInput(data, size);
  return 0;
}
