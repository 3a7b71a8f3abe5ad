#include "firmware/xdsl/single_test_results.h"

namespace firmware {

void ValidateSingleResults() {}

}  // namespace firmware
