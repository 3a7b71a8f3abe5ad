/*
 * Picks seconds or started minutes for a duration and hands back the matching unit word in the
 * current language.
 */
#include "transfer/decode/duration_text.h"

#include "common/bounded_text.h"

namespace transfer {
namespace {

const common::MultiLangText kSecondUnit{"sec", "Sek", "сек"};

}  // namespace

const common::MultiLangText kMinuteUnit{"min", "Min", "мин"};

void FormatDuration(int seconds, char* number, size_t size, const char** unit) {
  if (seconds < 60) {
    common::FormatText(number, size, "%d", seconds);
    *unit = common::GetLangText(kSecondUnit);
  } else {
    // Adding 59 rounds up: 60 gives 1, 61 and 120 give 2.
    common::FormatText(number, size, "%d", (seconds + 59) / 60);
    *unit = common::GetLangText(kMinuteUnit);
  }
}

}  // namespace transfer
