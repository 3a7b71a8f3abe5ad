// The display texts of a decoded single-test result, each value formatted
// once into its field, cut at the field's end.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "transfer/decode/duration_text.h"
#include "transfer/decode/single_result.h"

namespace transfer {
namespace {

using common::FormatText;
using common::GetLangText;
using common::MultiLangText;

const MultiLangText kDbm{"dBm"};
const MultiLangText kDb{"dB"};
const MultiLangText kOhm{"Ohm"};
const MultiLangText kHour{"hour"};
const MultiLangText kPercent{"%"};

// Must equal the value the decoder stores for a missing measurement, otherwise such values would
// be printed as numbers.
constexpr float kAbsent = -20000.0f;
// Must match the offset at which the decoder stores the delays.
constexpr int kGroupDelayOffset = 40;

// Takes the size from the array itself, so it works only on real arrays, not on pointers.
template <size_t N>
void Format(char (&text)[N], const char* format, double value) {
  FormatText(text, N, format, value);
}

// "< limit" below a lower limit, "> limit" above an upper one, else "%.1f".
void FormatLimited(char* text, size_t size, double value, double lower, double upper, const char* format) {
  // A value equal to a limit is still printed as a number, in the caller's format: with a lower
  // limit of -92, -92 gives "-92.0" and -95 gives "< -92".
  if (value < lower) {
    FormatText(text, size, "< %.0f", lower);
  } else if (value > upper) {
    FormatText(text, size, "> %.0f", upper);
  } else {
    FormatText(text, size, format, value);
  }
}

// Passed for the side that has no limit; no real measurement reaches it.
constexpr double kNoLimit = 1e30;

// Puts together number and unit for the one measured value. The limits depend on the test: for
// code 12, a value of 85 becomes "> 82 dB".
void FormatValueText(SingleResultSlot& slot) {
  const double v = slot.YValues[1];
  char number[sizeof slot.ValueText];
  const char* unit = GetLangText(kDb);
  switch (slot.SingleTestCode) {
    case 10:
      FormatLimited(number, sizeof number, v, -92, 6, "%.1f");
      // Only level unit 0 shows an absolute level; the other units keep the default dB.
      if (slot.LevelUnit == 0) unit = GetLangText(kDbm);
      break;
    case 12: FormatLimited(number, sizeof number, v, -kNoLimit, 82, "%.1f"); break;
    case 14: case 16: FormatLimited(number, sizeof number, v, -kNoLimit, 62, "%.1f"); break;
    case 22: FormatLimited(number, sizeof number, v, -kNoLimit, 102, "%.1f"); break;
    case 18:
      // TestFrequency is already scaled by the decoder, so 10000 is the frequency shown as 10.
      // From there on the upper limit falls from 1600 to 400.
      FormatLimited(number, sizeof number, v, -kNoLimit, slot.TestFrequency < 10000 ? 1600 : 400, "%.0f");
      unit = GetLangText(kOhm);
      break;
    case 20:
      FormatLimited(number, sizeof number, v, -92, kNoLimit, "%.1f");
      unit = GetLangText(kDbm);
      break;
    case 21:
      // A count has no unit.
      FormatText(slot.ValueText, sizeof slot.ValueText, "%.0f", v);
      return;
    default: return;
  }
  FormatText(slot.ValueText, sizeof slot.ValueText, "%s %s", number, unit);
}

void FormatOneValueTexts(SingleResultSlot& slot) {
  const uint8_t code = slot.SingleTestCode;
  if (code != 20 && code != 21) {
    // The decoder has brought both forms to the same scale: 1000 prints as "1", and with fine
    // frequency 1020 prints as "1.02".
    Format(slot.TestFrequencyText, slot.FineFrequency == 0 ? "%.0f" : "%.2f", slot.TestFrequency * 0.001);
  }
  // A value the instrument did not measure has no text.
  if (slot.YValues[1] != kAbsent) FormatValueText(slot);
  const char* unit = "";
  FormatDuration(slot.MeasureTime, slot.MeasureTimeText, sizeof slot.MeasureTimeText, &unit);
  // Copied at once, because the next FormatDuration call reuses the same unit pointer.
  common::CopyText(slot.MeasureTimeUnit, unit);
  FormatDuration(slot.TimeLeft, slot.TimeLeftText, sizeof slot.TimeLeftText, &unit);
  common::CopyText(slot.TimeLeftUnit, unit);
  Format(slot.ThresholdLevelText, "%.1f", slot.ThresholdLevel);
  if (slot.ThresholdVoltage != kAbsent) Format(slot.ThresholdVoltageText, "%.1f", slot.ThresholdVoltage);
}

// The axis format of a sweep or spectrum, or null for none.
const char* AxisFormat(const SingleResultSlot& slot) {
  switch (slot.SingleTestCode) {
    case 11: case 13: case 15: case 17: case 19: case 23: case 25:
      return slot.SweepStepCode == 9 ? "%.2f" : "%.1f";
    case 26: return "%.0f";
    case 24: {
      // Rows are span codes and columns resolution codes: span 1 with resolution 2 prints two
      // decimals.
      static const char* const kSpectrum[5][3] = {{"%.1f", "%.2f", "%.3f"}, {"%.0f", "%.1f", "%.2f"},
                                                  {"%.1f", "%.2f", "%.3f"}, {"%.0f", "%.0f", "%.1f"},
                                                  {"%.2f", "%.2f", "%.3f"}};
      // Checked before the table is indexed. With null the caller writes no axis texts, but the
      // values are still formatted.
      if (slot.SpanCode > 4 || slot.ResolutionCode > 2) return nullptr;
      return kSpectrum[slot.SpanCode][slot.ResolutionCode];
    }
    default: return nullptr;
  }
}

int LastPoint(const SingleResultSlot& slot) { return std::min<int>(slot.PointCount, kSingleTextCells - 1); }

void FormatSweepTexts(SingleResultSlot& slot) {
  const char* axis = AxisFormat(slot);
  // Codes 19 and 25 are shown as whole numbers, the other curves with one decimal.
  const char* values = slot.SingleTestCode == 19 || slot.SingleTestCode == 25 ? "%.0f" : "%.1f";
  for (int i = 1; i <= LastPoint(slot); ++i) {
    if (axis) Format(slot.XTexts[i], axis, slot.XValues[i]);
    Format(slot.YTexts[i], values, slot.YValues[i]);
    // The reference curve has the same points as the measured one, so it needs no count of its
    // own.
    if (slot.RefCurve.Present) Format(slot.RefCurve.Texts[i], "%.1f", slot.RefCurve.Values[i]);
  }
}

void FormatGroupTexts(SingleResultSlot& slot) {
  // Stops at point 39 so that loss texts never reach cell 41, where the delay of point 1 is kept.
  for (int i = 1; i <= std::min(LastPoint(slot), kGroupDelayOffset - 1); ++i) {
    Format(slot.XTexts[i], "%.1f", slot.XValues[i]);
    Format(slot.YTexts[i], "%.1f", slot.YValues[i]);
    Format(slot.YTexts[i + kGroupDelayOffset], "%.3f", slot.YValues[i + kGroupDelayOffset]);
  }
}

void FormatBreakTexts(SingleResultSlot& slot) {
  BreakBlock& b = slot.Break;
  // From an hour on the duration is given in hours: 120 minutes show as 2.
  if (b.MeasTimeMinutes >= 60) {
    FormatText(b.MeasTimeText, sizeof b.MeasTimeText, "%d", b.MeasTimeMinutes / 60);
    b.MeasTimeUnit = GetLangText(kHour);
  } else {
    FormatText(b.MeasTimeText, sizeof b.MeasTimeText, "%d", b.MeasTimeMinutes);
    b.MeasTimeUnit = GetLangText(kMinuteUnit);
  }
  FormatText(b.TestSignalText, sizeof b.TestSignalText, "%d", b.TestSignal / 10);
  // Threshold and reference level are stored in hundredths: -1000 gives "-10".
  Format(b.BreakThresholdText, "%.0f", b.Threshold * 0.01);
  Format(b.RefLevelText, "%.1f", b.RefLevel * 0.01);
  FormatText(b.BreakImpedanceText, sizeof b.BreakImpedanceText, "%d", b.Impedance);
  // Time measured past the set duration leaves none.
  const int64_t left = std::max<int64_t>(0, (int64_t{b.MeasTimeMinutes} * 600000 - b.ElapsedTime) / 10000);
  // The subtraction is done in signed 64 bits, so an overrun turns negative and is caught. 15
  // minutes less 1234567 elapsed units leave 776 seconds, shown as 00:12:56.
  FormatText(b.BreakTimeLeftText, sizeof b.BreakTimeLeftText, "%.2d:%.2d:%.2d", static_cast<int>(left / 3600),
             static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
  for (auto& total : b.CategoryTotals) FormatText(total.Text, sizeof total.Text, "%d", total.Count);
  // Both times are in the same unit, so the quotient is the interrupted share. A test that has not
  // run yet gives 0 instead of a division by zero.
  const double relative = b.ElapsedTime ? static_cast<double>(b.TotalBreakTime) / b.ElapsedTime : 0.0;
  Format(b.RelDurationText, "%.2E", relative);
  const uint32_t seconds = b.ElapsedTime / 10000;
  // 30 errored seconds in 1200 give 2.5 %. The elapsed seconds are rounded down, so 2 errored
  // seconds in 1.9 would come to 200 without the cap. Under one second the share is 0.
  const double errored = seconds ? std::min(100.0, b.ErroredSeconds * 100.0 / seconds) : 0.0;
  FormatText(b.ErroredSecText, sizeof b.ErroredSecText, "%.1f %s", errored, GetLangText(kPercent));
}

}  // namespace

// Must run after the values are read and corrected, since it prints them as they stand. The
// reference impedance is written for every code; the rest follows the window kind, so a code
// without a window gets nothing more.
void FormatSingleTexts(SingleResultSlot& slot) {
  FormatText(slot.RefImpedanceText, sizeof slot.RefImpedanceText, "%u", static_cast<unsigned>(slot.RefImpedance));
  switch (SingleWindowKindOf(slot.SingleTestCode)) {
    case SingleWindowKind::OneFrequency: FormatOneValueTexts(slot); break;
    case SingleWindowKind::Sweep: FormatSweepTexts(slot); break;
    case SingleWindowKind::Group: FormatGroupTexts(slot); break;
    case SingleWindowKind::Break: FormatBreakTexts(slot); break;
    case SingleWindowKind::None: break;
  }
}

}  // namespace transfer
