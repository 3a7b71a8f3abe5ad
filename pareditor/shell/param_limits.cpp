#include "pareditor/shell/param_limits.h"

#include <cstring>

#include "common/bounded_text.h"

namespace pareditor {

char LimitHintTexts[kLimitHintCount][kHintTextSize];
char CableLimitHintTexts[kCableLimitHintCount][kHintTextSize];
char LimitWidestTexts[kLimitHintCount][kWidestTextSize];
char CableLimitWidestTexts[kCableLimitHintCount][kWidestTextSize];

namespace {

using F = LimitFormat;
using common::MultiLangText;

// Defined before the table, which points at them.
const MultiLangText kDbmPerTone{"dBm/tone", "dBm/Ton", "дБм/тон"};
const MultiLangText kKbits{"kBit/s", " ", "кбит/с"};
const MultiLangText kDb{"dB", " ", "дБ"};
const MultiLangText kBpsHz{"bps/Hz", " ", "Бит/с/Гц"};
const MultiLangText kKhz{"kHz", " ", "кГц"};
const MultiLangText kDbm{"dBm", " ", "дБм"};
const MultiLangText kHz{"Hz", " ", "Гц"};
const MultiLangText kBits{"Bit/s", " ", "бит/с"};
const MultiLangText kOhm{"Ohm", " ", "Ом"};

constexpr int8_t kNone = -1;

ParamLimit System(int8_t hint, double min, double max, F format, const MultiLangText* unit, bool centi = false) {
  return {min, max, format, format, centi, unit, nullptr, hint, kNone};
}
ParamLimit Centi(int8_t hint, double min, double max, F format, const MultiLangText* unit) {
  return System(hint, min, max, format, unit, true);
}
ParamLimit Cable(int8_t hint, double min, double max, F format, const MultiLangText* unit, bool centi) {
  return {min, max, format, format, centi, unit, nullptr, kNone, hint};
}
ParamLimit CableFrequency(int8_t hint, double min, double max, const char* unit) {
  return {min, max, F::kFixed0, F::kFixed0, false, nullptr, unit, kNone, hint};
}
ParamLimit NoText(double max) { return {0.0, max, F::kNoText, F::kNoText, false, nullptr, nullptr, kNone, kNone}; }

// Loss, impedance minimum and maximum, balance and return loss of a cable
// page, its hints from the first one given.
#define CABLE_VALUES(hint, loss, balance, returnLoss)                                             \
  Cable(hint, 0, loss, F::kFixed1, &kDb, true), Cable(hint + 1, 0, 2400, F::kFixed0, &kOhm, false), \
      Cable(hint + 2, 0, 2400, F::kFixed0, &kOhm, false), Cable(hint + 3, 0, balance, F::kFixed1, &kDb, true), \
      Cable(hint + 4, 0, returnLoss, F::kFixed1, &kDb, true)

// Frequency minimum and maximum, level, bitrate, margin and gain of a DSL
// page; the one pair level prints two decimals at its upper end.
#define DSL_SYSTEM(hint, levelMaxFormat)                                                       \
  System(hint, 0, 2200, F::kFixed0, &kKhz), System(hint + 1, 0, 2200, F::kFixed0, &kKhz),      \
      ParamLimit{0, 1600, F::kFixed1, levelMaxFormat, true, &kDbm, nullptr, static_cast<int8_t>(hint + 2), kNone}, \
      System(hint + 3, 0, 30000, F::kInt, &kKbits), Centi(hint + 4, 0, 600, F::kFixed1, &kDb), \
      Centi(hint + 5, 0, 600, F::kFixed1, &kDb)

}  // namespace

const ParamLimit ParamLimits[kParamLimitCount] = {
    // ADSL system values; the tone limits' hints are ordered min down,
    // min up, max down, max up.
    System(0, 1, 511, F::kFixed0, nullptr),
    System(2, 1, 511, F::kFixed0, nullptr),
    System(1, 1, 70, F::kFixed0, nullptr),
    System(3, 1, 70, F::kFixed0, nullptr),
    Centi(4, -600, 0, F::kFixed2, &kDbmPerTone),
    Centi(5, -600, 0, F::kFixed2, &kDbmPerTone),
    System(6, 0, 30000, F::kInt, &kKbits),
    System(7, 0, 8192, F::kInt, &kKbits),
    Centi(8, 0, 2000, F::kFixed1, &kDb),
    System(9, 1, 16, F::kInt, &kBpsHz),
    Centi(10, 0, 600, F::kFixed1, &kDb),
    DSL_SYSTEM(11, F::kFixed2),
    DSL_SYSTEM(17, F::kFixed1),
    // VOICE FR. (32-bit values).
    System(23, 0, 5000, F::kFixed0, &kHz),
    System(24, 0, 5000, F::kFixed0, &kHz),
    Centi(25, -1600, 0, F::kFixed1, &kDbm),
    System(26, 0, 64000, F::kUnsigned, &kBits),
    Centi(27, 0, 600, F::kFixed1, &kDb),
    Centi(28, 0, 600, F::kFixed1, &kDb),
    // UK.
    {0, 100, F::kUnsigned, F::kUnsigned, false, nullptr, "Ohm/km", 29, kNone},
    System(30, 0, 100, F::kFixed1, &kOhm),
    // Cable columns: the ADSL tone hint has no unit but keeps its blank.
    CableFrequency(0, 1, 511, ""),
    Cable(1, 0, 18000, F::kFixed1, &kDb, true),
    Cable(2, 0, 2400, F::kFixed0, &kOhm, false),
    Cable(3, 0, 2400, F::kFixed0, &kOhm, false),
    Cable(4, 0, 5000, F::kFixed1, &kDb, true),
    Cable(5, 0, 4000, F::kFixed1, &kDb, true),
    CableFrequency(6, 1, 2200, "kHz"),
    CABLE_VALUES(7, 8000, 5000, 4000),
    CableFrequency(12, 1, 2200, "kHz"),
    CABLE_VALUES(13, 8000, 6000, 6000),
    Cable(18, 0, 8000, F::kFixed1, &kDb, true),
    Cable(19, 0, 8000, F::kFixed1, &kDb, true),
    CableFrequency(20, 200, 5000, "Hz"),
    CABLE_VALUES(21, 8000, 5000, 4000),
    // Loop resistance maximum and insulation minimum in Ohm: ADSL, DSL one
    // pair, DSL two pair, VOICE FR.
    NoText(10000.0),
    NoText(10000000.0),
    NoText(10000.0),
    NoText(10000000.0),
    NoText(10000.0),
    NoText(10000000.0),
    NoText(10000.0),
    NoText(10000000.0),
};

#undef CABLE_VALUES
#undef DSL_SYSTEM

namespace {

size_t FormatEnd(char* dst, size_t size, LimitFormat format, double value) {
  switch (format) {
    case F::kInt:
      return common::FormatText(dst, size, "%d", static_cast<int>(value));
    case F::kUnsigned:
      return common::FormatText(dst, size, "%u", static_cast<unsigned>(value));
    case F::kFixed0:
      return common::FormatText(dst, size, "%.0f", value);
    case F::kFixed1:
      return common::FormatText(dst, size, "%.1f", value);
    case F::kFixed2:
      return common::FormatText(dst, size, "%.2f", value);
    case F::kNoText:
      break;
  }
  return 0;
}

void FormatHint(const ParamLimit& limit, char (&hint)[kHintTextSize]) {
  const double scale = limit.centi ? 0.01 : 1.0;
  char min[kHintTextSize];
  char max[kHintTextSize];
  FormatEnd(min, sizeof min, limit.minFormat, limit.min * scale);
  FormatEnd(max, sizeof max, limit.maxFormat, limit.max * scale);
  const char* unit = limit.unit != nullptr ? common::GetLangText(*limit.unit) : limit.plainUnit;
  if (unit == nullptr) {
    common::FormatText(hint, sizeof hint, "%s - %s", min, max);
  } else {
    common::FormatText(hint, sizeof hint, "%s - %s %s", min, max, unit);
  }
}

// The pages show both ends as the lower end is printed: the one pair
// level's hint alone prints two decimals at its upper end. The longer end
// is the wider one; of two alike, the upper.
void FormatWidest(const ParamLimit& limit, char (&widest)[kWidestTextSize]) {
  const double scale = limit.centi ? 0.01 : 1.0;
  char min[kWidestTextSize];
  const size_t minLength = FormatEnd(min, sizeof min, limit.minFormat, limit.min * scale);
  const size_t maxLength = FormatEnd(widest, sizeof widest, limit.minFormat, limit.max * scale);
  if (minLength > maxLength) common::FormatText(widest, sizeof widest, "%s", min);
}

}  // namespace

void BuildLimitTexts() {
  for (const ParamLimit& limit : ParamLimits) {
    if (limit.systemHint >= 0) {
      FormatHint(limit, LimitHintTexts[limit.systemHint]);
      FormatWidest(limit, LimitWidestTexts[limit.systemHint]);
    }
    if (limit.cableHint >= 0) {
      FormatHint(limit, CableLimitHintTexts[limit.cableHint]);
      FormatWidest(limit, CableLimitWidestTexts[limit.cableHint]);
    }
  }
}

void InitLimitTexts() {
  std::memset(LimitHintTexts, 0, sizeof LimitHintTexts);
  std::memset(CableLimitHintTexts, 0, sizeof CableLimitHintTexts);
  std::memset(LimitWidestTexts, 0, sizeof LimitWidestTexts);
  std::memset(CableLimitWidestTexts, 0, sizeof CableLimitWidestTexts);
}

}  // namespace pareditor
