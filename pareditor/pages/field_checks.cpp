#include "pareditor/pages/field_checks.h"

#include "pareditor/pages/frequency_raster.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

// Losses, balances and crosstalk in hundredths of a dB.
const CableRowLimits kAdslRowLimits{1, 511, 18000, 2400, 5000, 4000, 0, 0};
const CableRowLimits kDsl1RowLimits{1, 2200, 8000, 2400, 5000, 4000, 0, 0};
const CableRowLimits kDsl2RowLimits{1, 2200, 8000, 2400, 6000, 6000, 8000, 8000};
const CableRowLimits kVoiceRowLimits{200, 5000, 8000, 2400, 5000, 4000, 0, 0};

namespace {

// Empty: reported when required; true when the check is over (passed for
// an optional edit).
bool SettledByEmptiness(const std::string& text, bool required, bool& passed) {
  if (!text.empty()) return false;
  if (required) ReportError(kErrorValueMissing);
  passed = !required;
  return true;
}

}  // namespace

bool CheckWholeText(const std::string& text, bool required, uint32_t min, uint32_t max) {
  bool passed = false;
  if (SettledByEmptiness(text, required, passed)) return passed;
  if (!CheckNumberText(kUnsignedText, text.c_str())) return false;
  // The value as typed (saturated at the 32-bit end), so 65536 is out of
  // a 16-bit range rather than wrapped into it.
  return CheckRange32(TextToUInt(text.c_str()), min, max);
}

bool IsWholeTextInRange(const std::string& text, uint32_t min, uint32_t max) {
  if (!ScanNumberText(kUnsignedText, text.c_str())) return false;
  const uint32_t value = TextToUInt(text.c_str());
  return min <= value && value <= max;
}

bool CheckCentiText(const std::string& text, bool required, int32_t min, int32_t max) {
  bool passed = false;
  if (SettledByEmptiness(text, required, passed)) return passed;
  if (!CheckNumberText(kDecimalText, text.c_str())) return false;
  return CheckRangeFloat(TextToFloat(text.c_str()) * 100.0f, static_cast<float>(min), static_cast<float>(max));
}

bool CheckFloatText(const std::string& text, float min, float max) {
  if (text.empty()) return true;
  if (!CheckNumberText(kDecimalText, text.c_str())) return false;
  return CheckRangeFloat(TextToFloat(text.c_str()), min, max);
}

ErrorCode CableRowFault(bool hasFreqCell, bool freqEmpty, bool hasPrevFreqCell, bool prevFreqEmpty, bool anyValue) {
  if (!hasFreqCell) return kErrorNone;
  if (freqEmpty) {
    if (!hasPrevFreqCell || !prevFreqEmpty) return kErrorNone;
    return anyValue ? kErrorFreqEmpty : kErrorNone;
  }
  return anyValue ? kErrorNone : kErrorOnlyFreq;
}

size_t FirstCellAboveBand(bool voice, const std::string* const (&texts)[kFrequencyCells]) {
  const uint64_t band = ColumnBandLimit();
  for (size_t i = 0; i < kFrequencyCells; ++i) {
    // An empty cell counts as 0 and ends the column. The full value is
    // compared, so a number beyond 16 bits is above every band.
    const uint64_t value = texts[i]->empty() ? 0 : TextToUInt(texts[i]->c_str());
    if (value == 0) break;
    if ((voice ? value : value * 1000) > band) return i;
  }
  return kFrequencyCells;
}

}  // namespace pareditor
