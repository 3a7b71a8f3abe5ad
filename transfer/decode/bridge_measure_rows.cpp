/*
 * Writes the rows of the plain measurements, the two-wire-and-ground resistance and the capacitive
 * unbalance. Each builder reads the values that DecodeBridgeBody left in the slot and writes label
 * and value texts by row number. It relies on the rows having been cleared beforehand, because
 * rows it skips are not touched. Values that cannot be worked out appear as question marks.
 */
#include <cmath>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_row_texts.h"
#include "transfer/decode/bridge_rows.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {

namespace {

// These are text records, not finished texts; the language is chosen when a row is written.
const common::MultiLangText kResistance{"RESISTANCE"};
const common::MultiLangText kCapacitance{"CAPACITANCE"};
const common::MultiLangText kTanDelta{"tan delta"};
const common::MultiLangText kVdiff{"Vab = Vdiff"};
const common::MultiLangText kVcommon{"Vcommon"};
const common::MultiLangText kResistances{"RESISTANCES"};
const common::MultiLangText kTemperature{"TEMPERATURE"};
const common::MultiLangText kCable{"CABLE"};
const common::MultiLangText kWireLengths{"WIRE LENGTHS"};
const common::MultiLangText kRa{"Ra"};
const common::MultiLangText kRb{"Rb"};
const common::MultiLangText kR0{"R0"};
const common::MultiLangText kT{"T"};
const common::MultiLangText kDiameter{"f"};
const common::MultiLangText kResistivity{"r"};
const common::MultiLangText kInverseResistivity{"1/r"};
const common::MultiLangText kLa{"La"};
const common::MultiLangText kLb{"Lb"};
const common::MultiLangText kRatio{"Lx/L"};
const common::MultiLangText kUnbalance{"2*(Ca0-Cb0)/(Ca0+Cb0)"};
const common::MultiLangText kCa0BelowCb0{"Ca0 < Cb0"};
const common::MultiLangText kCa0NearCb0{"Ca0 ~ Cb0"};
const common::MultiLangText kCa0AboveCb0{"Ca0 > Cb0"};

// Passes the record's range flag along, so that the builders need not fetch it for each value.
EngText Eng(const BridgeResultSlot& slot, float value, EngUnit unit, bool sign = false) {
  return FormatEngValue(value, unit, sign, RangeFlagOf(slot));
}

}  // namespace

void BuildMeasureResistanceRows(BridgeResultSlot& slot) {
  const float v = slot.BridgeValues[0];
  // The decimals shrink as the value grows, which keeps six digits in seven characters: 123.456
  // takes three decimals and 1234.56 takes two. Values of 9.9999 and below, negative ones
  // included, get five decimals.
  const char* format = v > 9999.9f   ? "%7.1f %s"
                       : v > 999.99f ? "%7.2f %s"
                       : v > 99.999f ? "%7.3f %s"
                       : v > 9.9999f ? "%7.4f %s"
                                     : "%7.5f %s";
  char text[48];
  common::FormatText(text, sizeof text, format, v, common::GetLangText(kUnitOhm));
  SetRow(slot, 0, kResistance, text);
}

void BuildMeasureCapacitanceRows(BridgeResultSlot& slot) {
  SetRow(slot, 0, kCapacitance, CapacitanceText(slot.BridgeValues[0]));
  char text[32];
  common::FormatText(text, sizeof text, "%6.4f", slot.BridgeValues[2]);
  SetRow(slot, 1, kTanDelta, text);
}

void BuildMeasureVoltageRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  SetRow(slot, 0, kVdiff, Eng(slot, v[0], EngUnit::VoltsAc));
  // The DC part stands under the AC part of the same quantity, so row 1 has a value but no label.
  SetRowValue(slot, 1, Eng(slot, v[1], EngUnit::VoltsDc, true));
  SetRowLabel(slot, 2, kVcommon);
  // Common-mode values are shown for sub code 100 alone. With the other accepted code, 101, row 2
  // shows question marks and row 3 stays empty.
  if (slot.SubCode == 100) {
    SetRowValue(slot, 2, Eng(slot, v[2], EngUnit::VoltsAc));
    SetRowValue(slot, 3, Eng(slot, v[3], EngUnit::VoltsDc, true));
  } else {
    SetRowValue(slot, 2, kMissingValue);
  }
}

void BuildTwoWireGroundRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  SetRowLabel(slot, 17, kResistances);
  SetRowLabel(slot, 18, kTemperature);
  char heading[32];
  common::FormatText(heading, sizeof heading, "%s  %s", common::GetLangText(kCable), slot.Cable.Name);
  // The heading joins a translated word with the cable name, so it is copied straight into the
  // label; SetRowLabel would treat it as a text record and look it up.
  common::CopyText(slot.RowLabels[19], heading);
  SetRowLabel(slot, 21, kWireLengths);
  SetRow(slot, 0, kRa, Eng(slot, v[0], EngUnit::Ohm));
  SetRow(slot, 1, kRb, Eng(slot, v[1], EngUnit::Ohm));
  SetRow(slot, 2, kR0, Eng(slot, v[2], EngUnit::Ohm));
  SetRow(slot, 3, kT, TemperatureText(slot.CableTemperature));
  SetRow(slot, 4, kDiameter, DiameterText(slot.Cable.WireDiameter));
  // The cable's resistance per metre is brought from 20 degrees to the cable temperature, so that
  // it matches the wire resistances measured at that temperature.
  const float r = ScaleFrom20C(slot.CableTemperature, slot.Cable.ResistancePerMetre);
  SetRow(slot, 5, kResistivity, ResistivityText(r));
  float metresPerOhm = 0;
  // Both lengths depend on this quotient, so a zero or unusable resistance per metre blanks three
  // rows at once. The resistances above remain valid and stay shown.
  if (!RecordQuotient(1, r, metresPerOhm)) {
    SetRow(slot, 6, kInverseResistivity, kMissingValue);
    SetRow(slot, 7, kLa, kMissingValue);
    SetRow(slot, 8, kLb, kMissingValue);
    return;
  }
  SetRow(slot, 6, kInverseResistivity, InverseResistivityText(r, metresPerOhm));
  // A resistance of 0.1 ohm per metre gives 10 metres per ohm, so an Ra of 25 ohm is shown as 250
  // m.
  SetRow(slot, 7, kLa, Eng(slot, v[0] * metresPerOhm, EngUnit::Metre));
  SetRow(slot, 8, kLb, Eng(slot, v[1] * metresPerOhm, EngUnit::Metre));
}

void BuildCapacitiveUnbalanceRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  char text[32];
  common::FormatText(text, sizeof text, "%5.3f", std::fabs(v[0]));
  SetRow(slot, 0, kRatio, text);
  // The percent sign is passed as a character argument, which avoids an escape in the format.
  common::FormatText(text, sizeof text, "%4.1f %c", v[3], '%');
  SetRow(slot, 1, kUnbalance, text);
  // Value 4 works as a three-way code: -1 selects the first text, 0 the second and 1 the third.
  // The limits -0.5 and 0.5 themselves count as nearly equal.
  const char* balance = v[4] < -0.5f ? kCa0BelowCb0 : v[4] <= 0.5f ? kCa0NearCb0 : kCa0AboveCb0;
  SetRowValue(slot, 2, common::GetLangText(balance));
}

}  // namespace transfer
