/*
 * Fills three rows of a bridge slot for a calibration record: measured value, reference value and
 * deviation in percent. BuildCalibrationRows looks the test code up in a table of formats and lets
 * CalibrationValue print the first two values by the entry found. Code 56 goes its own way,
 * because its unit depends on a byte of the record and not on the code alone. The deviation is
 * printed as the slot holds it, not worked out from the other two values.
 */
#include <cmath>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_row_texts.h"
#include "transfer/decode/bridge_rows.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {

namespace {

const common::MultiLangText kMeasured{"MEASURED"};
const common::MultiLangText kReference{"REFERENCE"};
const common::MultiLangText kDifference{"DIFFERENCE"};

// How one calibration kind shows its measured and reference values (value
// times Scale, its magnitude when asked, with a prefix and a unit) and the
// deviation in percent.
struct CalibrationFormat {
  uint8_t Kind;
  // Must hold exactly one conversion for a double, as the scaled value is its only argument.
  const char* Format;
  double Scale;
  // Applies to the measured and reference values only; the deviation keeps its sign.
  bool Magnitude;
  EngPrefixIndex Prefix;  // kPrefixNone: none
  // A pointer to the language text, not a finished string, so the unit is looked up when a row is
  // built.
  const common::MultiLangText* Unit;
  const char* DifferenceFormat;
};

// Scale and Prefix must be changed together: for code 67, 0.0125 V times 1e3 prints as 12.50 with
// the milli prefix. The doubled percent sign is needed because DifferenceFormat is itself used as
// a format.
const CalibrationFormat kCalibrationFormats[] = {
    {55, "%7.1f", 1, false, kPrefixNone, &kUnitOhm, "%5.2f %%"},
    {57, "%7.3f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {58, "%7.3f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {59, "%7.3f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {64, "%6.3f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {65, "%6.2f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {66, "%6.2f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {67, "%6.2f", 1e3, false, kPrefixMilli, &kUnitVolt, "%5.1f %%"},
    {68, "%6.4f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {69, "%6.4f", 1, false, kPrefixNone, &kUnitVolt, "%5.1f %%"},
    {70, "%6.2f", 1e3, false, kPrefixMilli, &kUnitAmpere, "%5.1f %%"},
    {71, "%6.2f", 1, false, kPrefixNone, &kUnitOhm, "%5.1f %%"},
    {72, "%6.2f", 1e-6, false, kPrefixMega, &kUnitOhm, "%5.1f %%"},
    {74, "%6.2f", 1e9, true, kPrefixNano, &kUnitFarad, "%5.1f  %%"},
    {75, "%6.2f", 1e9, true, kPrefixNano, &kUnitFarad, "%5.1f  %%"},
};

// Null for a code without an entry, which includes 56.
const CalibrationFormat* FindFormat(uint8_t kind) {
  for (const CalibrationFormat& f : kCalibrationFormats) {
    if (f.Kind == kind) return &f;
  }
  return nullptr;
}

EngText CalibrationValue(const CalibrationFormat& f, float value) {
  const double x = (f.Magnitude ? std::fabs(value) : value) * f.Scale;
  char number[48];
  common::FormatText(number, sizeof number, f.Format, x);
  EngText out{};
  common::FormatText(out.Text, sizeof out.Text, "%s %s%s", number,
                     f.Prefix == kPrefixNone ? "" : PrefixString(f.Prefix).Text, common::GetLangText(*f.Unit));
  return out;
}

// 56: the capacitance calibration reads a frequency or a capacitance, as
// body byte 241 tells.
void CapacitanceCalibrationValues(BridgeResultSlot& slot) {
  // For a mode other than 0 or 1 both value rows are left unwritten, while the caller still writes
  // the deviation.
  const uint8_t mode = AuxBytesOf(slot)[1];
  for (int i = 0; i < 2; ++i) {
    const float v = slot.BridgeValues[i];
    if (mode == 0) {
      char text[48];
      common::FormatText(text, sizeof text, "%6.3f %s", v, common::GetLangText(kUnitHertz));
      SetRowValue(slot, i, text);
    } else if (mode == 1) {
      SetRowValue(slot, i, CapacitanceText(v));
    }
  }
}

}  // namespace

void BuildCalibrationRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  SetRowLabel(slot, 0, kMeasured);
  SetRowLabel(slot, 1, kReference);
  SetRowLabel(slot, 2, kDifference);
  char difference[48];
  if (slot.BridgeTestCode == 56) {
    CapacitanceCalibrationValues(slot);
    common::FormatText(difference, sizeof difference, "%5.2f %%", v[2]);
    SetRowValue(slot, 2, difference);
    return;
  }
  const CalibrationFormat* f = FindFormat(slot.BridgeTestCode);
  // An unlisted code keeps the three labels set above and gets no values.
  if (!f) return;
  SetRowValue(slot, 0, CalibrationValue(*f, v[0]));
  SetRowValue(slot, 1, CalibrationValue(*f, v[1]));
  // Only code 59 caps its deviation, and only upwards: 100 still prints as a number, 100.5 as ">
  // 100 %".
  if (slot.BridgeTestCode == 59 && v[2] > 100) {
    common::CopyText(difference, "> 100 %");
  } else {
    common::FormatText(difference, sizeof difference, f->DifferenceFormat, v[2]);
  }
  SetRowValue(slot, 2, difference);
}

}  // namespace transfer
