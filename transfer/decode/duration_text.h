// Durations as the result windows show them: a number and its unit.
#pragma once

#include <cstddef>

#include "common/lang_text.h"

namespace transfer {

// The unit of whole minutes, "min" in the current language.
extern const common::MultiLangText kMinuteUnit;

// Seconds as "59" "sec" below a minute, else started minutes "2" "min".
void FormatDuration(int seconds, char* number, size_t size, const char** unit);

}  // namespace transfer
