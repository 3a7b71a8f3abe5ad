/*
 * Turns the decoded values of the cable tests and fault locations into labelled rows. The sub code
 * selects the second half of most layouts: 100 works from the cable data in the record, 102 from
 * an entered length. Small helpers hold what several layouts share, such as the cable block, the
 * distance rows and the folding of a ratio onto wire a or b. Row numbers are fixed positions, so
 * two blocks used by one builder must not overlap. Quotients of record values go through
 * RecordQuotient, so that a zero in a record ends as question marks.
 */
#include "transfer/decode/bridge_rows.h"

#include <cmath>
#include <numbers>

#include "common/bounded_text.h"
#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_row_texts.h"
#include "transfer/decode/cable_sections.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {

namespace {

const common::MultiLangText kDcVoltages{"DC VOLTAGES"};
const common::MultiLangText kAcVoltages{"AC VOLTAGES"};
const common::MultiLangText kAcCommonMode{"AC COMMON MODE"};
const common::MultiLangText kVab{"Vab"};
const common::MultiLangText kVa0{"Va0"};
const common::MultiLangText kVb0{"Vb0"};
const common::MultiLangText kVcom{"Vcom"};
const common::MultiLangText kMaxVcom{"Max. Vcom"};
const common::MultiLangText kRins{"Rins"};
const common::MultiLangText kRae{"RAE"};
const common::MultiLangText kRbe{"RBE"};
const common::MultiLangText kFab{"Fab"};
const common::MultiLangText kFa0{"Fa0"};
const common::MultiLangText kFb0{"Fb0"};
const common::MultiLangText kLength{"LENGTH"};
const common::MultiLangText kRl{"RL"};
const common::MultiLangText kRx{"Rx"};
const common::MultiLangText kDts{"DTS"};
const common::MultiLangText kDtf{"DTF"};
const common::MultiLangText kTemp{"TEMP"};
const common::MultiLangText kCable{"CABLE"};
const common::MultiLangText kMultiSection{"MULTI-SECTION"};
const common::MultiLangText kDiameter{"f"};
const common::MultiLangText kResistivity{"r"};
const common::MultiLangText kInverseResistivity{"1/r"};
const common::MultiLangText kRa{"Ra"};
const common::MultiLangText kRb{"Rb"};
const common::MultiLangText kRaPlusRb{"Ra+Rb"};
const common::MultiLangText kRaMinusRb{"Ra-Rb"};
const common::MultiLangText kRatio{"Lx/L"};
const common::MultiLangText kRelativeDifference{"2*(Ra-Rb)/(Ra+Rb)"};
const common::MultiLangText kCm{"Cm"};
const common::MultiLangText kCab{"Cab"};
const common::MultiLangText kTanDelta{"tan delta"};
const common::MultiLangText kCa0{"Ca0"};
const common::MultiLangText kCb0{"Cb0"};
const common::MultiLangText kFaultyWire{"FAULTY WIRE"};
const common::MultiLangText kBrokenWire{"BROKEN W."};
const common::MultiLangText kWireA{"a"};
const common::MultiLangText kWireB{"b"};

// The value of an insulation row whose record holds none.
constexpr float kNoInsulation = NoValue;
// Voltage parts below this are not in the record.
constexpr float kNoVoltage = -1e6f;

EngText Eng(const BridgeResultSlot& slot, float value, EngUnit unit, bool sign = false) {
  return FormatEngValue(value, unit, sign, RangeFlagOf(slot));
}

// Works on its own copy of the text, so the caller's value keeps its plain unit.
EngText WithPerKm(EngText text) {
  AppendText(text, common::GetLangText(kUnitPerKm));
  return text;
}

// A measured ratio above 1 names wire b and counts from its end.
struct FoldedRatio {
  bool WireB;
  float Ratio;
};
// A ratio of 1.3 becomes wire b with 0.7, and 0.4 stays wire a with 0.4. Exactly 1 counts as wire
// a.
FoldedRatio Fold(float ratio) { return ratio > 1 ? FoldedRatio{true, 2 - ratio} : FoldedRatio{false, ratio}; }

const char* WireName(const FoldedRatio& fold) { return common::GetLangText(fold.WireB ? kWireB : kWireA); }

bool IsMultiSection(const BridgeResultSlot& slot) { return static_cast<char>(slot.Cable.Group) == kMultiSectionGroup; }

// TEMP, CABLE, f, r and 1/r from tempRow on. A multi-section cable has no
// single diameter or resistance, so the fault locations show only its kind.
void CableBlock(BridgeResultSlot& slot, int tempRow, bool multiSectionKnown) {
  const float t = slot.CableTemperature;
  SetRow(slot, tempRow, kTemp, TemperatureText(t));
  // The loop measurement passes false here and so shows the cable's own data even for the
  // multi-section group. After the early return the three rows below the cable name stay empty.
  if (multiSectionKnown && IsMultiSection(slot)) {
    SetRow(slot, tempRow + 1, kCable, common::GetLangText(kMultiSection));
    return;
  }
  SetRow(slot, tempRow + 1, kCable, slot.Cable.Name);
  SetRow(slot, tempRow + 2, kDiameter, DiameterText(slot.Cable.WireDiameter));
  // The record's value applies at 20 degrees; the rows show it at the cable temperature.
  const float r = ScaleFrom20C(t, slot.Cable.ResistancePerMetre);
  SetRow(slot, tempRow + 3, kResistivity, ResistivityText(r));
  float inverse = 0;
  if (RecordQuotient(1, r, inverse)) {
    SetRow(slot, tempRow + 4, kInverseResistivity, InverseResistivityText(r, inverse));
  } else {
    SetRow(slot, tempRow + 4, kInverseResistivity, kMissingValue);
  }
}

// Takes the resistance to the far end first and the resistance to the fault second, both as
// measured at the cable temperature.
void FaultDistanceRows(BridgeResultSlot& slot, float farResistance, float faultResistance) {
  const FaultDistances d = FaultDistanceTexts(slot.Cable, slot.CableTemperature, farResistance, faultResistance);
  SetRow(slot, 10, kDtf, d.ToFault);
  SetRow(slot, 11, kDts, d.ToEnd);
}

// Sub code 102: the distances from the length entered on the instrument.
void EnteredLengthDistanceRows(BridgeResultSlot& slot, float ratio) {
  // An entered 1.2 km becomes 1200 m, and a ratio of 0.25 then puts the fault at 300 m.
  const float metres = 1000 * LengthKmOf(slot);
  SetRow(slot, 10, kDtf, Eng(slot, metres * ratio, EngUnit::Metre));
  SetRow(slot, 11, kDts, Eng(slot, metres, EngUnit::Metre));
}

}  // namespace

void BuildVoltageRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  // Just sub code 100 brings the common-mode parts; with 101 the wire-to-earth rows show question
  // marks.
  const bool parts = slot.SubCode == 100;
  SetRowLabel(slot, 17, kDcVoltages);
  SetRowLabel(slot, 18, kAcVoltages);
  SetRowLabel(slot, 20, kAcCommonMode);
  SetRow(slot, 0, kVab, Eng(slot, v[1], EngUnit::Volt, true));
  SetRow(slot, 3, kVab, Eng(slot, v[0], EngUnit::Volt));
  if (parts && v[3] >= kNoVoltage) {
    // The wire voltages follow from the common mode and half the difference: 10 V common and 4 V
    // between the wires give 12 V on a and 8 V on b.
    SetRow(slot, 1, kVa0, Eng(slot, v[3] + 0.5f * v[1], EngUnit::Volt, true));
    SetRow(slot, 2, kVb0, Eng(slot, v[3] - 0.5f * v[1], EngUnit::Volt, true));
  } else {
    SetRow(slot, 1, kVa0, kMissingValue);
    SetRow(slot, 2, kVb0, kMissingValue);
  }
  if (parts && v[2] >= kNoVoltage) {
    SetRow(slot, 4, kVa0, Eng(slot, v[2] + 0.5f * v[0], EngUnit::Volt));
    SetRow(slot, 5, kVb0, Eng(slot, v[2] - 0.5f * v[0], EngUnit::Volt));
    SetRow(slot, 6, kVcom, Eng(slot, v[2], EngUnit::Volt));
  } else {
    SetRow(slot, 4, kVa0, kMissingValue);
    SetRow(slot, 5, kVb0, kMissingValue);
    SetRow(slot, 6, kVcom, kMissingValue);
  }
  SetRowLabel(slot, 7, kMaxVcom);
  // A missing maximum leaves the value empty beside its label, unlike the question marks of the
  // rows above.
  if (v[4] >= kNoVoltage) SetRowValue(slot, 7, Eng(slot, v[4], EngUnit::Volt));
}

void BuildInsulationRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  // Label style 1 names the rows as resistances; other styles use the F labels. The values are the
  // same in both cases.
  const bool rins = LabelStyleOf(slot) == 1;
  const char* labels[3] = {rins ? kRins : kFab, rins ? kRae : kFa0, rins ? kRbe : kFb0};
  // Put in display order, wire to wire first and then the two wires to earth, to match the labels
  // at the same index.
  const float values[3] = {v[2], v[0], v[1]};
  for (int i = 0; i < 3; ++i) {
    // The temporary text lives until the end of this statement, and SetRow copies it before then,
    // so passing its pointer is enough.
    SetRow(slot, 9 + i, labels[i],
           values[i] == kNoInsulation ? common::kBlankText : InsulationText(values[i], RangeFlagOf(slot)).Text);
  }
  if (slot.SubCode == 102) {
    const float length = LengthKmOf(slot);
    SetRow(slot, 12, kLength, Eng(slot, 1000 * length, EngUnit::Kilometre));
    for (int i = 0; i < 3; ++i) {
      if (values[i] == kNoInsulation) {
        SetRow(slot, 13 + i, labels[i], common::kBlankText);
      } else {
        // Insulation falls as a cable gets longer, so the value for one kilometre is the product:
        // 500 megohm over 2 km corresponds to 1000 megohm for 1 km.
        SetRow(slot, 13 + i, labels[i], WithPerKm(InsulationText(length * values[i], RangeFlagOf(slot))));
      }
    }
  }
  FilterNote(slot);
  MarkOverRange(slot);
}

void BuildLoopResistanceRows(BridgeResultSlot& slot) {
  const float t = slot.CableTemperature;
  const float loop = slot.BridgeValues[0];
  SetRow(slot, 9, kRl, Eng(slot, loop, EngUnit::Ohm));
  if (slot.SubCode == 100) {
    float metres = 0;
    // Half the loop is one wire, out without the way back. It is brought to 20 degrees because the
    // cable's value applies there: 100 ohm at 20 degrees with 0.05 ohm per metre gives 1000 m.
    if (RecordQuotient(0.5f * NormaliseTo20C(t, loop), slot.Cable.ResistancePerMetre, metres)) {
      SetRow(slot, 10, kDts, Eng(slot, metres, EngUnit::Metre));
    } else {
      SetRow(slot, 10, kDts, kMissingValue);
    }
    CableBlock(slot, 11, false);
    return;
  }
  // Sub code 102: the wire follows from the loop over the entered length.
  const float length = LengthKmOf(slot);
  SetRow(slot, 10, kTemp, TemperatureText(t));
  SetRow(slot, 11, kLength, Eng(slot, 1000 * length, EngUnit::Kilometre));
  float r = 0, inverse = 0;
  // The second quotient is tried only if the first succeeded. A loop of 100 ohm over 1 km gives
  // 0.05 ohm per metre and 20 metres per ohm; a missing length ends in question marks.
  if (!RecordQuotient(0.5f * loop, 1000 * length, r) || !RecordQuotient(1, r, inverse)) {
    SetRow(slot, 12, kDiameter, kMissingValue);
    SetRow(slot, 13, kResistivity, kMissingValue);
    SetRow(slot, 14, kInverseResistivity, kMissingValue);
    return;
  }
  const float copper = 0.0176f;  // ohm mm2 per m
  // Resistivity over resistance per metre is the cross-section, from which the diameter of a round
  // wire follows. At 20 degrees, 0.05 ohm per metre gives 0.352 mm2 and about 0.67 mm.
  const float diameter = 2 * std::sqrt(copper / (std::numbers::pi_v<float> * NormaliseTo20C(t, r)));
  // A negative resistance gets through the quotients above but makes the square root undefined,
  // which this check catches.
  SetRow(slot, 12, kDiameter, std::isfinite(diameter) ? DiameterText(diameter).Text : kMissingValue);
  SetRow(slot, 13, kResistivity, ResistivityText(r));
  SetRow(slot, 14, kInverseResistivity, InverseResistivityText(r, inverse));
}

void BuildResistanceDifferenceRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  if (slot.SubCode == 100) {
    // Value 0 is the sum and value 1 the difference: 100 and 4 ohm give 52 ohm for Ra and 48 ohm
    // for Rb.
    SetRow(slot, 0, kRa, Eng(slot, (v[0] + v[1]) / 2, EngUnit::Ohm));
    SetRow(slot, 1, kRb, Eng(slot, (v[0] - v[1]) / 2, EngUnit::Ohm));
    SetRow(slot, 2, kRaPlusRb, Eng(slot, v[0], EngUnit::Ohm));
    SetRow(slot, 3, kRaMinusRb, Eng(slot, v[1], EngUnit::Ohm, true));
    return;
  }
  // From here on sub code 101, where the difference is taken from value 6 and value 4 is the
  // ratio.
  SetRow(slot, 0, kRaPlusRb, Eng(slot, v[0], EngUnit::Ohm));
  SetRow(slot, 1, kRaMinusRb, Eng(slot, v[6], EngUnit::Ohm, true));
  char text[32];
  common::FormatText(text, sizeof text, "%5.3f", v[4]);
  SetRow(slot, 2, kRatio, text);
  float relative = 0;
  // The factor 200 is the 2 of the formula times 100 for percent, so 4 ohm in 100 ohm gives 8.0 %.
  // The sign is dropped here and remains visible in the row above.
  if (RecordQuotient(200 * v[6], v[0], relative)) {
    common::FormatText(text, sizeof text, "%3.1f %c", std::fabs(relative), '%');
    SetRow(slot, 3, kRelativeDifference, text);
  } else {
    SetRow(slot, 3, kRelativeDifference, kMissingValue);
  }
}

void BuildMutualCapacitanceRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  // The two capacitances to earth in series, beside the one between the wires.
  float series = 0;
  // With 60 nF from each wire to earth the series part is 30 nF, and 20 nF between the wires makes
  // Cm 50 nF. If both earth values are 0 the sum is 0, known is false and the rows derived from Cm
  // show question marks.
  const bool known = RecordQuotient(v[6] * v[3], v[6] + v[3], series);
  const float cm = series + v[0];
  SetRow(slot, 0, kCm, known ? Eng(slot, cm, EngUnit::Farad).Text : kMissingValue);
  SetRow(slot, 1, kCab, Eng(slot, v[0], EngUnit::Farad));
  // The values come in groups of three per capacitance, with its tan delta two places further on:
  // 0 and 2, 6 and 8, 3 and 5.
  SetRow(slot, 2, kTanDelta, FormatEngNumber(v[2], 6, 4));
  SetRow(slot, 3, kCa0, Eng(slot, v[6], EngUnit::Farad));
  SetRow(slot, 4, kTanDelta, FormatEngNumber(v[8], 6, 4));
  SetRow(slot, 5, kCb0, Eng(slot, v[3], EngUnit::Farad));
  SetRow(slot, 6, kTanDelta, FormatEngNumber(v[5], 6, 4));
  if (slot.SubCode == 102) {
    const float length = LengthKmOf(slot);
    SetRow(slot, 7, kLength, Eng(slot, 1000 * length, EngUnit::Kilometre));
    float perKm = 0;
    // 50 nF over an entered 2 km gives 25 nF per km.
    if (known && RecordQuotient(cm, length, perKm)) {
      SetRow(slot, 8, kCm, WithPerKm(Eng(slot, perKm, EngUnit::Farad)));
    } else {
      SetRow(slot, 8, kCm, kMissingValue);
    }
  } else if (slot.SubCode == 103) {
    const float perKm = CapacitancePerKmOf(slot);  // nF per km
    // The record holds nanofarads, while the Farad unit is given farads elsewhere, hence the
    // factor 1e-9.
    SetRow(slot, 7, kCm, WithPerKm(Eng(slot, 1e-9f * perKm, EngUnit::Farad)));
    float kilometres = 0;
    if (known && RecordQuotient(cm, perKm, kilometres)) {
      // Farads were divided by nanofarads per km, so 1e9 restores kilometres and 1000 turns them
      // into metres: 50 nF at 25 nF per km gives 2e-9, then 2 km, shown from 2000 m.
      SetRow(slot, 8, kLength, Eng(slot, kilometres * 1e9f * 1000, EngUnit::Metre));
    } else {
      SetRow(slot, 8, kLength, kMissingValue);
    }
  }
}

void BuildCableTemperatureRows(BridgeResultSlot& slot) {
  char text[32];
  // Linear around 1000: a value of 1000 reads +0.0 and 1077 reads +20.0. The sign is printed for
  // positive temperatures too.
  common::FormatText(text, sizeof text, "%+5.1f %s", (slot.BridgeValues[0] - 1000) * 0.25974026,
                     common::GetLangText(kUnitCelsius));
  SetRow(slot, 0, kTemp, text);
}

void BuildMurrayRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  // Folded once, so that the wire name, the shown ratio and the distance agree on the same wire.
  const FoldedRatio fold = Fold(v[4]);
  SetRow(slot, 0, kRl, Eng(slot, v[0], EngUnit::Ohm));
  SetRow(slot, 1, kRx, Eng(slot, v[2], EngUnit::Ohm));
  SetRow(slot, 2, kFa0, Eng(slot, v[3], EngUnit::Ohm));
  SetRow(slot, 3, kFaultyWire, WireName(fold));
  SetRow(slot, 9, kRatio, FormatEngNumber(fold.Ratio, 5, 4));
  if (slot.SubCode == 100) {
    // For wire b the resistance is counted from the other end of the loop: with a loop of 100 ohm
    // and Rx of 65 ohm, 35 ohm is used for the distance.
    FaultDistanceRows(slot, v[1], fold.WireB ? v[0] - v[2] : v[2]);
    CableBlock(slot, 12, true);
  } else {
    // Uses the folded ratio, so the distance applies to the wire named in row 3.
    EnteredLengthDistanceRows(slot, fold.Ratio);
  }
}

void BuildHectorKupfmullerRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  // Value 0 is the resistance of one way and is doubled for the loop row; undoubled, it serves
  // below as the resistance to the far end.
  SetRow(slot, 0, kRl, Eng(slot, 2 * v[0], EngUnit::Ohm));
  SetRow(slot, 1, kRx, Eng(slot, v[1], EngUnit::Ohm));
  SetRow(slot, 2, kFa0, Eng(slot, v[2], EngUnit::Ohm));
  SetRow(slot, 3, kFb0, Eng(slot, v[3], EngUnit::Ohm));
  SetRow(slot, 9, kRatio, FormatEngNumber(v[4], 5, 4));
  if (slot.SubCode == 100) {
    FaultDistanceRows(slot, v[0], v[1]);
    CableBlock(slot, 12, true);
  } else {
    // The ratio is taken as measured, without folding, because this method's rows name no faulty
    // wire.
    EnteredLengthDistanceRows(slot, v[4]);
  }
}

namespace {

// 49 and 50: the broken wire, its ratio and the capacitances to earth, and
// with an entered length its total and the distance to the break.
void BreakRows(BridgeResultSlot& slot, float ca0, float cb0, int lengthRow) {
  const FoldedRatio fold = Fold(slot.BridgeValues[0]);
  SetRow(slot, 9, kBrokenWire, WireName(fold));
  SetRow(slot, 10, kRatio, FormatEngNumber(fold.Ratio, 5, 4));
  SetRow(slot, 11, kCa0, Eng(slot, ca0, EngUnit::Farad));
  SetRow(slot, 12, kCb0, Eng(slot, cb0, EngUnit::Farad));
  if (slot.SubCode == 102) {
    const float metres = 1000 * LengthKmOf(slot);
    SetRow(slot, lengthRow, kLength, Eng(slot, metres, EngUnit::Kilometre));
    // A ratio of 1.25 folds to 0.75 on wire b, so an entered 1.2 km puts the break at 900 m.
    SetRow(slot, lengthRow + 1, kDtf, Eng(slot, metres * fold.Ratio, EngUnit::Metre));
  }
}

}  // namespace

void BuildBreakWithoutLeakageRows(BridgeResultSlot& slot) {
  // No leakage rows are written here, so the length can follow directly in rows 13 and 14.
  BreakRows(slot, slot.BridgeValues[1], slot.BridgeValues[2], 13);
}

void BuildBreakWithLeakageRows(BridgeResultSlot& slot) {
  const float* v = slot.BridgeValues;
  SetRow(slot, 13, kFa0, Eng(slot, v[1], EngUnit::Ohm));
  SetRow(slot, 14, kFb0, Eng(slot, v[2], EngUnit::Ohm));
  // Rows 13 and 14 hold the two leakage resistances, which moves the length and distance to rows
  // 15 and 16. The capacitances are values 3 and 4 here, not 1 and 2.
  BreakRows(slot, v[3], v[4], 15);
}

}  // namespace transfer
