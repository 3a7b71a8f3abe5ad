#include "firmware/xdsl/single_test_results.h"

namespace firmware {

void ValidateSingleResults() {}
std::uint8_t ShowStoredSingleResult() { return 0; }

}  // namespace firmware
