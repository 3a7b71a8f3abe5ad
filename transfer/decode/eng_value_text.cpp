/*
 * Turns measured values into short texts of a number, an SI prefix and a unit word. FormatEngValue
 * is the general path and scales by EngPrefixTable; the insulation, capacitance and
 * resistance-per-metre formatters use thresholds of their own. The prefix letters live in that one
 * global table, so RefreshEngPrefixes has to run before any formatting that shows a prefix. Until
 * then the letters are 0 and the prefix is simply missing from the text. Unit words are looked up
 * at the moment of formatting.
 */
#include "transfer/decode/eng_value_text.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"

namespace transfer {

const common::MultiLangText kUnitOhm{"Ohm"};
const common::MultiLangText kUnitFarad{"F"};
const common::MultiLangText kUnitVoltsAc{"VAC"};
const common::MultiLangText kUnitVoltsDc{"VDC"};
const common::MultiLangText kUnitMetre{"m"};
const common::MultiLangText kUnitVolt{"V"};
const common::MultiLangText kUnitAmpere{"A"};
const common::MultiLangText kUnitCelsius{"C"};
const common::MultiLangText kUnitHertz{"Hz"};
const common::MultiLangText kUnitPerMetre{"/m"};
const common::MultiLangText kUnitPerOhm{"/Ohm"};
const common::MultiLangText kUnitPerKm{"/km"};

// The order must match EngPrefixIndex, and the factors must rise, because FormatEngValue climbs
// the table until the next factor is too large.
EngPrefix EngPrefixTable[kEngPrefixCount] = {
    {1e-12f, 0}, {1e-9f, 0}, {1e-6f, 0}, {1e-3f, 0}, {1.0f, 0}, {1e3f, 0}, {1e6f, 0}, {1e9f, 0}, {1e12f, 0},
};

namespace {

const common::MultiLangText kPrefixTexts[kEngPrefixCount] = {
    common::MultiLangText{"p", " ", "п"}, common::MultiLangText{"n", " ", "н"}, common::MultiLangText{"µ", " ", "µ"},
    common::MultiLangText{"m", " ", "м"}, common::MultiLangText{" ", " ", " "}, common::MultiLangText{"k", " ", "к"},
    common::MultiLangText{"M", " ", "М"}, common::MultiLangText{"G", " ", "Г"}, common::MultiLangText{"T", " ", "Т"},
};
const common::MultiLangText kFemtoPrefix{"f"};

// Resistances above this are "> 10 G" when the record's range flag asks.
constexpr float kRangeLimitOhm = 1e10f;

// A character of 0 makes an empty tail, so an unset prefix letter appends nothing.
void AppendChar(EngText& text, char c) {
  const char tail[2] = {c, '\0'};
  AppendText(text, tail);
}

// The word of a unit code; the kilometre unit is shown as the kilo prefix
// before this "m".
const char* UnitWord(EngUnit unit) {
  switch (unit) {
    case EngUnit::Ohm: return common::GetLangText(kUnitOhm);
    case EngUnit::Farad: return common::GetLangText(kUnitFarad);
    case EngUnit::VoltsAc: return common::GetLangText(kUnitVoltsAc);
    case EngUnit::VoltsDc: return common::GetLangText(kUnitVoltsDc);
    case EngUnit::Metre:
    case EngUnit::Kilometre: return common::GetLangText(kUnitMetre);
    case EngUnit::Volt: return common::GetLangText(kUnitVolt);
    case EngUnit::Ampere: return common::GetLangText(kUnitAmpere);
    case EngUnit::None:
    case EngUnit::Number: break;
  }
  return "";
}

// The number of digits a printed number begins with.
size_t LeadingDigits(const char* text) {
  size_t n = 0;
  while (text[n] >= '0' && text[n] <= '9') ++n;
  return n;
}

}  // namespace

void AppendText(EngText& text, const char* tail) {
  // The count stops at 31, so CopyText is given room for at least one character even when the text
  // is full.
  const size_t used = strnlen(text.Text, sizeof text.Text - 1);
  common::CopyText(text.Text + used, sizeof text.Text - used, tail);
}

// Changes the letters for texts formatted from now on; a finished EngText holds its own copy.
void RefreshEngPrefixes() {
  for (int i = 0; i < kEngPrefixCount; ++i) EngPrefixTable[i].Prefix = common::GetLangText(kPrefixTexts[i])[0];
}

void InitEngPrefixTable() {
  for (auto& entry : EngPrefixTable) entry.Prefix = 0;
}

EngText FormatEngValue(float value, EngUnit unit, bool sign, uint8_t rangeFlag, int width, int decimals) {
  EngText out{};
  if (sign) AppendChar(out, value > 0 ? '+' : value < 0 ? '-' : ' ');
  // The number is printed from the magnitude, so a minus shows only through the sign character
  // above.
  const float v = std::fabs(value);

  if (v <= 0.01f * EngPrefixTable[kPrefixPico].Factor) {
    AppendText(out, "< 0.01 ");
    AppendChar(out, PrefixLetter(kPrefixPico));
  } else if (unit == EngUnit::Ohm && v > kRangeLimitOhm && rangeFlag == 1) {
    // Without the range flag such a value takes the normal path: 2e10 ohm becomes "20.00 GOhm".
    AppendText(out, "> 10 ");
    AppendChar(out, PrefixLetter(kPrefixGiga));
  } else if (v > EngPrefixTable[kPrefixTera].Factor) {
    AppendText(out, "> 999 ");
    AppendChar(out, PrefixLetter(kPrefixGiga));
  } else {
    // Finds the largest prefix whose factor does not exceed v; values below 1e-12 stay at pico.
    // The unit may then override it: 250 m as Kilometre gives "0.250 km".
    int i = kPrefixPico;
    while (i < kPrefixTera && v >= EngPrefixTable[i + 1].Factor) ++i;
    if (unit == EngUnit::Kilometre) {
      i = kPrefixKilo;
    } else if (unit == EngUnit::Number) {
      i = kPrefixNone;
    } else if (unit == EngUnit::Metre && i <= kPrefixMilli) {
      i = kPrefixNone;  // short lengths stay in metres
    }
    if (unit != EngUnit::Number) {
      // A value that would round to 1000.0 moves up one prefix: 999.96 ohm becomes "1.000 kOhm"
      // instead of losing its last digit to the width of 5.
      if (i < kPrefixTera && v / EngPrefixTable[i].Factor > 999.94998) ++i;
      const float x = v / EngPrefixTable[i].Factor;
      // The bounds lie just under the rounding points, which keeps the number at five characters:
      // 9.9996 prints as "10.00" and 99.996 as "100.0".
      decimals = x > 99.994999 ? 1 : x > 9.9994998 ? 2 : 3;
      width = 5;
    }
    char number[64];
    common::FormatText(number, sizeof number, "%*.*f", width, decimals, v / EngPrefixTable[i].Factor);
    size_t kept = strlen(number);
    // A plain number too long for its field is cut, not rounded again: 1234.5 with width 5 and 3
    // decimals prints "1234.500", is cut to "1234." and ends as "1234 ". A negative width means no
    // cut.
    if (width >= 0 && kept > static_cast<size_t>(width)) kept = static_cast<size_t>(width);
    number[kept] = '\0';
    if (kept > 0 && number[kept - 1] == '.') number[kept - 1] = ' ';
    AppendText(out, number);
    AppendChar(out, ' ');
    // The letter for no prefix is itself a blank and would double the one just added.
    if (i != kPrefixNone) AppendChar(out, EngPrefixTable[i].Prefix);
  }
  AppendText(out, UnitWord(unit));
  return out;
}

EngText InsulationText(float value, uint8_t rangeFlag) {
  EngText out{};
  const char* ohm = common::GetLangText(kUnitOhm);
  const double v = std::fabs(value);
  if (v < 10000.0) {
    common::FormatText(out.Text, sizeof out.Text, "<10 %s%s", PrefixString(kPrefixKilo).Text, ohm);
    return out;
  }
  if (v > 2e10 && rangeFlag == 1) {
    common::FormatText(out.Text, sizeof out.Text, ">20 %s%s", PrefixString(kPrefixGiga).Text, ohm);
    return out;
  }
  if (v > 9.99e11) {
    common::FormatText(out.Text, sizeof out.Text, ">999 %s%s", PrefixString(kPrefixGiga).Text, ohm);
    return out;
  }
  double x = v;
  int n = 0;
  // Divides by 1000 at most three times, so giga is the largest prefix reached.
  while (x * 0.001 >= 1.0 && n < 3) {
    x *= 0.001;
    ++n;
  }
  char first[48];
  common::FormatText(first, sizeof first, "%.1f", x);
  const size_t firstDigits = LeadingDigits(first);
  // Catches rounding up to four digits: 999960 ohm is first 999.96 k, prints as "1000.0", and so
  // becomes "1.0 MOhm".
  if (n < 3 && firstDigits >= 4) {
    x *= 0.001;
    ++n;
  }
  char number[48];
  // firstDigits still describes the text before the extra division. 47300 ohm has two digits at n
  // = 1 and prints as "47 kOhm".
  if (n == 1 && firstDigits == 2) {
    common::FormatText(number, sizeof number, "%.0f", x);
  } else {
    common::FormatText(number, sizeof number, "%.1f", x);
    // Just the exact text "100.0" loses its decimal; 100.1 keeps it.
    if (strcmp(number, "100.0") == 0) common::CopyText(number, "100");
  }
  static constexpr EngPrefixIndex kByThousands[] = {kPrefixNone, kPrefixKilo, kPrefixMega, kPrefixGiga};
  common::FormatText(out.Text, sizeof out.Text, "%s %s%s", number, n == 0 ? "" : PrefixString(kByThousands[n]).Text,
                     ohm);
  return out;
}

EngText CapacitanceText(float farad) {
  struct Step {
    double Below;
    double Factor;
    EngPrefixIndex Prefix;
  };
  static constexpr Step kSteps[] = {
      {1e-9, 1e12, kPrefixPico}, {1e-6, 1e9, kPrefixNano}, {1e-3, 1e6, kPrefixMicro}, {1.0, 1e3, kPrefixMilli}};
  const double c = farad;
  double factor = 1.0;
  char prefix[2] = {'\0', '\0'};
  // EngPrefixTable has no femto entry, so factor and letter are set here. Zero and negative values
  // also take this branch.
  if (c < 1e-12) {
    factor = 1e15;
    prefix[0] = common::GetLangText(kFemtoPrefix)[0];
  } else {
    // The first bound above the value wins, so the steps must rise: 4.7e-9 passes the first, meets
    // 1e-6 and prints as "4.7000 nF". From 1 F upward none matches and no prefix is shown.
    for (const Step& step : kSteps) {
      if (c < step.Below) {
        factor = step.Factor;
        prefix[0] = PrefixLetter(step.Prefix);
        break;
      }
    }
  }
  const double x = c * factor;
  const char* format = x > 99.99 ? "%6.2f %s%s" : x > 9.999 ? "%6.3f %s%s" : "%6.4f %s%s";
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, format, x, prefix, common::GetLangText(kUnitFarad));
  return out;
}

EngText TemperatureText(float celsius) {
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, "%+3.1f %s", celsius, common::GetLangText(kUnitCelsius));
  return out;
}

EngText DiameterText(float millimetres) {
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, "%3.2f %s%s", millimetres, PrefixString(kPrefixMilli).Text,
                     common::GetLangText(kUnitMetre));
  return out;
}

EngText ResistivityText(float ohmPerMetre) {
  const double r = ohmPerMetre;
  // Decimals drop as the value grows, with bounds just under the rounding points: 0.5 prints as
  // "0.5000" and 9.9996 as "10.00".
  const char* format = r < 1            ? "%6.4f %s%s"
                       : r <= 9.9994998 ? "%5.3f %s%s"
                       : r <= 99.994999 ? "%5.2f %s%s"
                                        : "%5.1f %s%s";
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, format, r, common::GetLangText(kUnitOhm),
                     common::GetLangText(kUnitPerMetre));
  return out;
}

EngText InverseResistivityText(float ohmPerMetre, float& inverse) {
  // ohmPerMetre must not be 0 if the quotient is to be finite. 0.02 ohm per metre gives 50 and the
  // text "50.000 m/Ohm".
  inverse = 1.0f / ohmPerMetre;
  const double q = inverse;
  const char* format = q <= 9.9994998 ? "%5.3f %s%s" : q <= 99.994999 ? "%6.3f %s%s" : "%5.1f %s%s";
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, format, q, common::GetLangText(kUnitMetre),
                     common::GetLangText(kUnitPerOhm));
  return out;
}

// Divides by the growth since 20 C: 103.93 ohm at 30 C has the factor 1.0393 and gives 100 ohm.
float NormaliseTo20C(float celsius, float resistance) { return resistance / (1.0f + 0.00393f * (celsius - 20.0f)); }

// Undoes NormaliseTo20C at the same temperature, apart from rounding.
float ScaleFrom20C(float celsius, float resistanceAt20) {
  return (1.0f + 0.00393f * (celsius - 20.0f)) * resistanceAt20;
}

}  // namespace transfer
