/*
 * Turns the DMM values held in a bridge result slot into labelled display rows. The build
 * functions take numbers out of slot.BridgeValues, and the row code turns them into text and
 * stores it with SetRow at a fixed line. Voltage, insulation, loop resistance and current replace
 * a reading beyond their range by a fixed "> limit" or "< limit" text. Insulation also fills a
 * mark field per row and the slot's note line. Nothing is kept between calls except what stands in
 * the slot.
 */
#include "transfer/decode/dmm_rows.h"

#include <cmath>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_row_texts.h"
#include "transfer/decode/bridge_rows.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {

namespace {

const common::MultiLangText kVab{"Vab"};
const common::MultiLangText kVae{"Vae"};
const common::MultiLangText kVbe{"Vbe"};
const common::MultiLangText kFab{"Fab"};
const common::MultiLangText kFae{"Fae"};
const common::MultiLangText kFbe{"Fbe"};
const common::MultiLangText kRl{"RL"};
const common::MultiLangText kTemp{"TEMP"};
const common::MultiLangText kLength{"LENGTH"};
const common::MultiLangText kDiameter{"f"};
const common::MultiLangText kResistivity{"r"};
const common::MultiLangText kInverseResistivity{"1/r"};
const common::MultiLangText kIab{"Iab"};
const common::MultiLangText kCapacitance{"CAPACITANCE"};
const common::MultiLangText kTime60{"Measuring time setting: 60 sec"};
const common::MultiLangText kTime120{"Measuring time setting: 120 sec"};

// Where the three DMM rows stand: row 0 a-b, row 1 b-earth, row 2 a-earth.
struct DmmRowPlace {
  int Line;
  int MarkField;
};
constexpr DmmRowPlace kDmmRowPlaces[3] = {{0, 17}, {2, 19}, {1, 18}};

const char* Ohm() { return common::GetLangText(kUnitOhm); }

void MeasuringTimeNote(BridgeResultSlot& slot) {
  // One 4-bit digit per byte, least significant first, the bytes signed.
  const uint8_t* d = MeasuringTimeDigitsOf(slot);
  // The signed step matters for bytes of 0x80 and above: 0xFF counts as -1, not 255.
  const auto digit = [d](int i) { return static_cast<int>(static_cast<int8_t>(d[i])); };
  // Digits 0, 3, 5, 7 give 0 + 48 + 256 * (5 + 112) = 30000. A time other than the two tested
  // leaves the note line as it was.
  const int time = digit(0) + 16 * digit(1) + 256 * (digit(2) + 16 * digit(3));
  if (time == 30000) SetNoteLine(slot, kTime60);
  if (time == 60000) SetNoteLine(slot, kTime120);
}

EngText InsulationValue(float ohms) {
  EngText out{};
  if (ohms > 1.1e9f) {
    common::FormatText(out.Text, sizeof out.Text, "> %.1f %s%s", 1.1, PrefixString(kPrefixGiga).Text, Ohm());
    return out;
  }
  // The limits themselves are still printed as values; only readings strictly outside them get the
  // "<" or ">" text.
  if (ohms < 1e5f) {
    common::FormatText(out.Text, sizeof out.Text, "< %.1f %s%s", 100.0, PrefixString(kPrefixKilo).Text, Ohm());
    return out;
  }
  double x = ohms;
  int n = 0;
  // n counts the divisions by 1000 and later picks the prefix; it stops at 3, the last entry of
  // kByThousands. 2.5e6 becomes 2.5 with n = 2.
  while (x * 0.001 >= 1.0 && n < 3) {
    x *= 0.001;
    ++n;
  }
  // Rounding to one decimal can carry into a fourth digit, so the printed form is tested, not x.
  // 999960 ohms gives x = 999.96, which prints as "1000.0"; one more step makes it 0.99996 and the
  // row shows 1.0 with the mega prefix.
  char printed[48];
  common::FormatText(printed, sizeof printed, "%.1f", x);
  int digits = 0;
  while (printed[digits] >= '0' && printed[digits] <= '9') ++digits;
  if (n < 3 && digits >= 4) {
    x *= 0.001;
    ++n;
  }
  static constexpr EngPrefixIndex kByThousands[] = {kPrefixNone, kPrefixKilo, kPrefixMega, kPrefixGiga};
  common::FormatText(out.Text, sizeof out.Text, "%.1f %s%s", x, n == 0 ? "" : PrefixString(kByThousands[n]).Text,
                     Ohm());
  return out;
}

// "[05]" .. "[11]": the range the insulation was measured in; "[*] " for
// the lowest ranges.
void RangeMark(BridgeResultSlot& slot, int field, float rangeValue) {
  // Written as a negated comparison so that a NaN also ends here.
  if (!(rangeValue > 4.5f)) {
    SetRowValue(slot, field, "[*] ");
    return;
  }
  // Rounds to the nearest whole number with halves going up, held within 5 to 11: 5.4 gives
  // "[05]", 5.5 gives "[06]" and 20 gives "[11]".
  int m = 5;
  while (m <= 10 && !(m + 0.5f > rangeValue)) ++m;
  char mark[8];
  common::FormatText(mark, sizeof mark, "[%.2d]", m);
  SetRowValue(slot, field, mark);
}

}  // namespace

void DmmVoltageRow(BridgeResultSlot& slot, int row, float volts) {
  static const common::MultiLangText* const kLabels[3] = {&kVab, &kVbe, &kVae};
  // The row test must come before the table lookups. A rejected call leaves the line untouched.
  if (row < 0 || row > 2 || volts >= 1e6f) return;
  const int line = kDmmRowPlaces[row].Line;
  const char* v = common::GetLangText(kUnitVolt);
  char text[32];
  // The range tests use the magnitude, so the limit texts carry no sign: -230 V also reads as
  // above 220.
  if (std::fabs(volts) > 220.0f) {
    common::FormatText(text, sizeof text, "> %5.1f %s", 220.0, v);
  } else if (std::fabs(volts) < 0.1f) {
    common::FormatText(text, sizeof text, "< %5.1f %s", 0.1, v);
  } else {
    common::CopyText(text, FormatEngValue(volts, EngUnit::Volt, true).Text);
  }
  SetRow(slot, line, *kLabels[row], text);
}

void DmmInsulationRow(BridgeResultSlot& slot, int row, float rangeValue, float ohms) {
  static const common::MultiLangText* const kLabels[3] = {&kFab, &kFbe, &kFae};
  if (row >= 0 && row <= 2 && !(ohms < -1e12f)) {
    const DmmRowPlace place = kDmmRowPlaces[row];
    SetRow(slot, place.Line, *kLabels[row], InsulationValue(ohms));
    RangeMark(slot, place.MarkField, rangeValue);
  }
  // Stands outside the condition because the note belongs to the slot, not to one row. Three row
  // calls just set the same note again.
  MeasuringTimeNote(slot);
}

void DmmLoopResistanceRow(BridgeResultSlot& slot) {
  const float v = slot.BridgeValues[0];
  char text[32];
  if (v < 1.0f) {
    common::FormatText(text, sizeof text, "< %3.1f %s", 1.0, Ohm());
  } else if (v > 2100.0f) {
    common::FormatText(text, sizeof text, "> %3.1f %s%s", 2.1, PrefixString(kPrefixKilo).Text, Ohm());
  } else {
    common::CopyText(text, FormatEngValue(v, EngUnit::Ohm, false, RangeFlagOf(slot)).Text);
  }
  SetRow(slot, 9, kRl, text);
}

void DmmCableRows(BridgeResultSlot& slot) {
  const float t = slot.BridgeValues[2];
  const float length = slot.BridgeValues[3];
  const float diameter = slot.BridgeValues[4];
  // Rows 13 and 14 are both built from this scaled r, not from the recorded value 5.
  const float r = ScaleFrom20C(t, slot.BridgeValues[5]);
  float q = 0;
  const bool inverseKnown = RecordQuotient(1, r, q);
  const char* m = common::GetLangText(kUnitMetre);
  char text[48];
  common::FormatText(text, sizeof text, "%3.1f %s", t, common::GetLangText(kUnitCelsius));
  SetRow(slot, 10, kTemp, text);
  common::FormatText(text, sizeof text, "%.0f %s", length, m);
  SetRow(slot, 11, kLength, text);
  common::FormatText(text, sizeof text, "%4.2f %s%s", diameter, PrefixString(kPrefixMilli).Text, m);
  SetRow(slot, 12, kDiameter, text);
  // Decimals drop as r grows: 0.27 prints as 0.2700, 12.3 as 12.30 and 150 as 150.0.
  const char* rFormat = r < 1 ? "%6.4f %s%s" : r <= 9.9999 ? "%5.3f %s%s" : r <= 99.999 ? "%5.2f %s%s" : "%5.1f %s%s";
  common::FormatText(text, sizeof text, rFormat, r, Ohm(), common::GetLangText(kUnitPerMetre));
  SetRow(slot, 13, kResistivity, text);
  if (!inverseKnown) {
    SetRow(slot, 14, kInverseResistivity, kMissingValue);
    return;
  }
  const char* qFormat = q <= 9.9999 ? "%5.3f %s%s" : q <= 99.999 ? "%6.3f %s%s" : "%5.1f %s%s";
  common::FormatText(text, sizeof text, qFormat, q, m, common::GetLangText(kUnitPerOhm));
  SetRow(slot, 14, kInverseResistivity, text);
}

// 60: a-b from value 0, a-earth from value 2, b-earth from value 1.
void BuildDmmVoltageRows(BridgeResultSlot& slot) {
  DmmVoltageRow(slot, 0, slot.BridgeValues[0]);
  DmmVoltageRow(slot, 2, slot.BridgeValues[2]);
  DmmVoltageRow(slot, 1, slot.BridgeValues[1]);
}

// 61: values 0..2 with their range values 4..6.
void BuildDmmInsulationRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  DmmInsulationRow(slot, 0, v[4], v[0]);
  DmmInsulationRow(slot, 2, v[6], v[2]);
  DmmInsulationRow(slot, 1, v[5], v[1]);
  MarkOverRange(slot);
}

// 62: sub codes 4..8 name the cable it was measured on.
void BuildDmmLoopResistanceRows(BridgeResultSlot& slot) {
  DmmLoopResistanceRow(slot);
  if (slot.SubCode >= 4 && slot.SubCode <= 8) DmmCableRows(slot);
}

void BuildDmmCurrentRows(BridgeResultSlot& slot) {
  const float i = slot.BridgeValues[0];
  const char* ampere = common::GetLangText(kUnitAmpere);
  char text[32];
  // Compared in ampere but printed in milliampere: 0.16 is the 160.0 of the text, 0.0001 the 0.1.
  if (std::fabs(i) > 0.16f) {
    common::FormatText(text, sizeof text, "> %5.1f %s%s", 160.0, PrefixString(kPrefixMilli).Text, ampere);
  } else if (std::fabs(i) < 0.0001f) {
    common::FormatText(text, sizeof text, "< %5.1f %s%s", 0.1, PrefixString(kPrefixMilli).Text, ampere);
  } else {
    common::CopyText(text, FormatEngValue(i, EngUnit::Ampere, true).Text);
  }
  SetRow(slot, 0, kIab, text);
}

void BuildDmmCapacitanceRows(BridgeResultSlot& slot) {
  const double c = std::fabs(slot.BridgeValues[0]);
  // The switches sit where rounding would add a digit. 9.997 nF would print as 10.00 with two
  // decimals, so it takes one and reads 10.0; 99.97 nF reads 100.
  const char* format = c > 9.995e-8 ? "%3.0f %s%s" : c > 9.995e-9 ? "%4.1f %s%s" : "%4.2f %s%s";
  char text[48];
  common::FormatText(text, sizeof text, format, 1e9 * c, PrefixString(kPrefixNano).Text,
                     common::GetLangText(kUnitFarad));
  SetRow(slot, 0, kCapacitance, text);
}

}  // namespace transfer
