// Arbitrary exchanges over the master-slave link: a block as the slave's
// processor delivers it (first byte even), or a reply as the master receives
// it from the far end (first byte odd).
#include <cstddef>
#include <cstdint>

#include "firmware/xdsl/tests/link_exchange_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] & 1)
    link_exchange_fuzz::FarEndReply(data + 1, size - 1);
  else
    link_exchange_fuzz::SlaveBlock(data + 1, size - 1);
  return 0;
}
