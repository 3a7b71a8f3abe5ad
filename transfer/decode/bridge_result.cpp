/*
 * Decodes a result record in one pass and picks the rows and title by its kind. A single table
 * ties a kind to its row builder, the sub codes that builder can handle and its title, so a new
 * kind needs one entry there. The body has to be decoded before the rows are built, because both
 * the table lookup and the builders work on the slot's decoded fields. The title depends on the
 * kind alone and is set even when the sub code is refused.
 */
#include "transfer/decode/bridge_result.h"

#include "transfer/decode/bridge_body.h"
#include "transfer/decode/bridge_row_texts.h"
#include "transfer/decode/bridge_rows.h"
#include "transfer/decode/eng_value_text.h"

namespace transfer {

namespace {

// The table keeps pointers to these records, and BridgeTitleText translates them at the time of
// the call.
const common::MultiLangText kTitleVoltage{"Voltage"};
const common::MultiLangText kTitleInsulation{"Insulation resistance"};
const common::MultiLangText kTitleLoopResistance{"Loop resistance"};
const common::MultiLangText kTitleResistanceDifference{"Resistance difference"};
const common::MultiLangText kTitleMutualCapacitance{"Mutual capacitance"};
const common::MultiLangText kTitleCableTemperature{"Cable temperature"};
const common::MultiLangText kTitleMurray{"Fault location - Murray method"};
const common::MultiLangText kTitleHectorKupfmuller{"Fault location - Hector-Küpfmüller method"};
const common::MultiLangText kTitleBreakWithoutLeakage{"Fault location - Break without leakage"};
const common::MultiLangText kTitleBreakWithLeakage{"Fault location - Break with leakage"};
const common::MultiLangText kTitleMeasureResistance{"Measure resistance"};
const common::MultiLangText kTitleMeasureCapacitance{"Measure capacitance"};
const common::MultiLangText kTitleMeasureVoltage{"Measure voltage"};
const common::MultiLangText kTitleCalResistance{"Yearly calibration - Calibrate resistance"};
const common::MultiLangText kTitleCalCapacitance{"Yearly calibration - Calibrate capacitance"};
const common::MultiLangText kTitleCalAcVoltage{"Yearly calibration - Calibrate AC voltage"};
const common::MultiLangText kTitleCalDcVoltage{"Yearly calibration - Calibrate DC voltage"};
const common::MultiLangText kTitleCalCommonDcVoltage{"Yearly calibration - Calibrate comm. DC voltage"};
const common::MultiLangText kTitleDcVoltage{"DC Voltage"};
const common::MultiLangText kTitleDcCurrent{"DC Current"};
const common::MultiLangText kTitleCal10V{"Calibrate 10V"};
const common::MultiLangText kTitleCal100V{"Calibrate 100V"};
const common::MultiLangText kTitleCal180V{"Calibrate 180V"};
const common::MultiLangText kTitleCal200mV{"Calibrate 200mV"};
const common::MultiLangText kTitleCal2V{"Calibrate 2V"};
const common::MultiLangText kTitleCal3V{"Calibrate 3V"};
const common::MultiLangText kTitleCalCurrent{"Calibrate Current"};
const common::MultiLangText kTitleCalLoopResistance{"Calibrate Loop resistance"};
const common::MultiLangText kTitleCalInsulation{"Calibrate Insulation resistance"};
const common::MultiLangText kTitleCal100nF{"Calibrate 100nF"};
const common::MultiLangText kTitleCal500nF{"Calibrate 500nF"};
const common::MultiLangText kTitleTwoWireGround{"Resistance 2 Wire & Gnd"};
const common::MultiLangText kTitleCapacitiveUnbalance{"Capacitive unbalance"};

// The sub codes a builder accepts; AnySubCode accepts every one.
struct SubCodes {
  // Just the first Count entries are meaningful. The unused ones are 0, which is itself a valid
  // code in kDmmCableChoice, so a search has to stop at Count.
  uint8_t Codes[7];
  uint8_t Count;
};
// A count of 0 stands for no restriction, not for an empty list.
constexpr SubCodes kAnySubCode{{}, 0};
constexpr SubCodes kPlain{{100}, 1};
constexpr SubCodes kPlainOrVariant{{100, 101}, 2};
// Code 102 marks a result with a cable length entered on the instrument; the builders then take
// distances or per-kilometre values from that length.
constexpr SubCodes kPlainOrLength{{100, 102}, 2};
// Code 103 adds the case where the capacitance per kilometre is known and the length is worked out
// from it.
constexpr SubCodes kMutualCapacitance{{100, 102, 103}, 3};
constexpr SubCodes kCalibration{{100, 104}, 2};
constexpr SubCodes kCalibrationOnly{{104}, 1};
// Fills the seven places of Codes; a longer list needs a larger array.
constexpr SubCodes kDmmCableChoice{{0, 4, 5, 6, 7, 8, 9}, 7};

// One line of the dispatch table. The builder is called without further checks, so Accepted has to
// list just those sub codes it can handle.
struct BridgeKind {
  uint8_t Kind;
  BridgeRowBuilder Builder;
  SubCodes Accepted;
  const common::MultiLangText* Title;
};

// Kinds 47 and 51 are stored by the instrument but have no rows and no
// title.
const BridgeKind kBridgeKinds[] = {
    {40, BuildVoltageRows, kPlainOrVariant, &kTitleVoltage},
    {41, BuildInsulationRows, kPlainOrLength, &kTitleInsulation},
    {42, BuildLoopResistanceRows, kPlainOrLength, &kTitleLoopResistance},
    {43, BuildResistanceDifferenceRows, kPlainOrVariant, &kTitleResistanceDifference},
    {44, BuildMutualCapacitanceRows, kMutualCapacitance, &kTitleMutualCapacitance},
    {45, BuildCableTemperatureRows, kPlain, &kTitleCableTemperature},
    {46, BuildMurrayRows, kPlainOrLength, &kTitleMurray},
    {48, BuildHectorKupfmullerRows, kPlainOrLength, &kTitleHectorKupfmuller},
    {49, BuildBreakWithoutLeakageRows, kPlainOrLength, &kTitleBreakWithoutLeakage},
    {50, BuildBreakWithLeakageRows, kPlainOrLength, &kTitleBreakWithLeakage},
    {52, BuildMeasureResistanceRows, kPlain, &kTitleMeasureResistance},
    {53, BuildMeasureCapacitanceRows, kPlain, &kTitleMeasureCapacitance},
    {54, BuildMeasureVoltageRows, kPlainOrVariant, &kTitleMeasureVoltage},
    {55, BuildCalibrationRows, kCalibration, &kTitleCalResistance},
    {56, BuildCalibrationRows, kCalibration, &kTitleCalCapacitance},
    {57, BuildCalibrationRows, kCalibration, &kTitleCalAcVoltage},
    {58, BuildCalibrationRows, kCalibration, &kTitleCalDcVoltage},
    {59, BuildCalibrationRows, kCalibration, &kTitleCalCommonDcVoltage},
    {60, BuildDmmVoltageRows, kPlainOrVariant, &kTitleDcVoltage},
    {61, BuildDmmInsulationRows, kPlain, &kTitleInsulation},
    {62, BuildDmmLoopResistanceRows, kDmmCableChoice, &kTitleLoopResistance},
    {63, BuildDmmCurrentRows, kPlain, &kTitleDcCurrent},
    {64, BuildCalibrationRows, kCalibration, &kTitleCal10V},
    {65, BuildCalibrationRows, kCalibration, &kTitleCal100V},
    {66, BuildCalibrationRows, kCalibration, &kTitleCal180V},
    {67, BuildCalibrationRows, kCalibration, &kTitleCal200mV},
    {68, BuildCalibrationRows, kCalibration, &kTitleCal2V},
    {69, BuildCalibrationRows, kCalibration, &kTitleCal3V},
    {70, BuildCalibrationRows, kCalibration, &kTitleCalCurrent},
    {71, BuildCalibrationRows, kCalibration, &kTitleCalLoopResistance},
    {72, BuildCalibrationRows, kCalibration, &kTitleCalInsulation},
    {73, BuildDmmCapacitanceRows, kPlain, &kTitleMutualCapacitance},
    {74, BuildCalibrationRows, kCalibrationOnly, &kTitleCal100nF},
    {75, BuildCalibrationRows, kCalibrationOnly, &kTitleCal500nF},
    {76, BuildTwoWireGroundRows, kAnySubCode, &kTitleTwoWireGround},
    {77, BuildCapacitiveUnbalanceRows, kPlain, &kTitleCapacitiveUnbalance},
};

// The result points into the constant table and stays valid for the whole run. A kind appears
// there once; with a duplicate, the first entry would win.
const BridgeKind* FindKind(uint8_t kind) {
  for (const BridgeKind& k : kBridgeKinds) {
    if (k.Kind == kind) return &k;
  }
  return nullptr;
}

// For kPlain, sub code 100 passes and 0 is refused, although the unused places of the array hold
// 0.
bool Accepts(const SubCodes& accepted, uint8_t subCode) {
  if (accepted.Count == 0) return true;
  for (int i = 0; i < accepted.Count; ++i) {
    if (accepted.Codes[i] == subCode) return true;
  }
  return false;
}

}  // namespace

const char* BridgeTitleText(uint8_t kind) {
  const BridgeKind* k = FindKind(kind);
  // The null check comes before the title is read, as a kind outside the table has no entry to
  // take it from.
  return k ? common::GetLangText(*k->Title) : nullptr;
}

void BuildBridgeRows(BridgeResultSlot& slot) {
  // Comes before the builder, whose engineering values are formatted with these prefixes.
  RefreshEngPrefixes();
  // Clearing happens before the lookup, so a refused record shows no rows of an earlier one, and
  // builders can leave out rows they have no value for.
  ClearBridgeRows(slot);
  const BridgeKind* k = FindKind(slot.BridgeTestCode);
  // A cable temperature result, kind 45, with sub code 101 fails this test and keeps its rows
  // empty, while its title is still set by DecodeBridgeResult.
  if (k && Accepts(k->Accepted, slot.SubCode)) k->Builder(slot);
}

void DecodeBridgeResult(BridgeResultSlot& slot) {
  // Supplies the kind, sub code, values and cable that the next step reads; swapping the two would
  // build rows from the slot's previous contents.
  DecodeBridgeBody(slot);
  BuildBridgeRows(slot);
  // Null for a kind outside the table, so whoever shows the title has to allow for that.
  slot.BridgeTitle = BridgeTitleText(slot.BridgeTestCode);
}

}  // namespace transfer
