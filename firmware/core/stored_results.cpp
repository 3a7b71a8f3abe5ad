#include "firmware/core/stored_results.h"

namespace firmware {

char ObjectName[kObjectNameSize] = {};

void InitStoredResults() { ObjectName[0] = '\0'; }

void ValidateAutoDirectory() {}

void ValidateBridgeDirectory() {}

}  // namespace firmware
