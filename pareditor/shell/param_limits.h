// The (minimum, maximum) pairs of every value the editor pages check, in
// block units, the range texts built from them that the pages show as
// hints, and the widest value of each range as the pages show it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/lang_text.h"

namespace pareditor {

// How one end of a range is printed: "%d", "%u", "%.0f", "%.1f", "%.2f";
// kNoText for the pairs that have no hint here.
enum class LimitFormat : uint8_t { kNoText, kInt, kUnsigned, kFixed0, kFixed1, kFixed2 };

struct ParamLimit {
  double min;
  double max;
  LimitFormat minFormat;
  LimitFormat maxFormat;
  bool centi;                         // both ends printed times 0.01
  const common::MultiLangText* unit;  // in the language of the build
  const char* plainUnit;              // the same in every language
  int8_t systemHint;                  // the LimitHintTexts entry, or -1
  int8_t cableHint;                   // the CableLimitHintTexts entry, or -1
};

inline constexpr size_t kParamLimitCount = 65;
inline constexpr size_t kLimitHintCount = 31;
inline constexpr size_t kCableLimitHintCount = 26;
inline constexpr size_t kHintTextSize = 50;
inline constexpr size_t kWidestTextSize = 16;

// Entries by number: 0 to 10 ADSL, 11 to 16 DSL one pair, 17 to 22 DSL two
// pair, 23 to 28 VOICE FR., 29 and 30 UK, 31 to 36 ADSL cable, 37 to 42
// DSL one pair cable, 43 to 50 DSL two pair cable, 51 to 56 VOICE FR.
// cable, 57 to 64 loop resistance and insulation of the four families.
extern const ParamLimit ParamLimits[kParamLimitCount];

extern char LimitHintTexts[kLimitHintCount][kHintTextSize];
extern char CableLimitHintTexts[kCableLimitHintCount][kHintTextSize];
// By hint entry: the longer of the range's two ends with the decimals the
// page shows a value with, so that an edit can be sized for every value
// its range lets in.
extern char LimitWidestTexts[kLimitHintCount][kWidestTextSize];
extern char CableLimitWidestTexts[kCableLimitHintCount][kWidestTextSize];

// Fills the hint tables in the current language (they keep it until the
// next build) and the widest texts beside them.
void BuildLimitTexts();

void InitLimitTexts();

}  // namespace pareditor
