/*
 * Unpacks the big-endian body of a bridge or DMM record into the fields of its slot, reading from
 * the record copy that the slot itself holds. The result kind is stored first because it decides
 * whether a cable follows. The bytes behind the cable go into a compact tail, from which the
 * accessors in the header read them back.
 */
#include "transfer/decode/bridge_body.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"

namespace transfer {

namespace {

// Reads 4 * count bytes from the source, which needs no float alignment in the layout: the cable's
// section lengths, for example, start at offset 25.
void ReadFloats(const uint8_t* from, float* to, int count) {
  for (int i = 0; i < count; ++i) to[i] = common::ReadF32BE(from + 4 * i);
}

bool CarriesCable(uint8_t kind) { return kind < 55 || kind > 75; }

}  // namespace

void ConvertCableRecord(const uint8_t* cable, CableRecord& out) {
  using namespace cable_record;
  // Starts from an empty record so that nothing of a previously decoded cable stays behind.
  out = CableRecord{};
  common::ReadFixedText(cable + kName, kNameSize, out.Name, sizeof out.Name);
  out.Group = cable[kGroup];
  out.Index = cable[kIndex];
  out.WireDiameter = common::ReadF32BE(cable + kWireDiameter);
  out.ResistancePerMetre = common::ReadF32BE(cable + kResistancePerMetre);
  out.ResistanceValid = cable[kResistanceValid];
  out.VelocityFactor = common::ReadF32BE(cable + kVelocityFactor);
  out.VelocityFactorValid = cable[kVelocityFactorValid];
  // The three section arrays lie 44 bytes apart, which is eleven floats of 4 bytes each.
  ReadFloats(cable + kSectionLengths, out.SectionLengths, kCableSections);
  ReadFloats(cable + kSectionDiameters, out.SectionDiameters, kCableSections);
  ReadFloats(cable + kSectionResistances, out.SectionResistances, kCableSections);
  out.SectionCount = cable[kLastSection];
}

void DecodeBridgeBody(BridgeResultSlot& slot) {
  using namespace bridge_body;
  const uint8_t* body = &slot.Record[rec::kBody];
  slot.BridgeTestCode = body[kResultKind];
  slot.SubCode = body[kSubCode];
  ReadFloats(body + kValues, slot.BridgeValues, kValueCount);
  slot.CableTemperature = common::ReadF32BE(body + kCableTemperature);
  // For kinds 55 to 75 the slot's cable is left as it was, so row builders of those kinds cannot
  // take it as data of this record.
  if (CarriesCable(slot.BridgeTestCode)) ConvertCableRecord(body + kCable, slot.Cable);
  slot.BodyTail.Flags[0] = body[kRangeFlag];
  slot.BodyTail.Flags[1] = body[kMarkBits];
  slot.BodyTail.Factors[0] = common::ReadF32BE(body + kLengthKm);
  slot.BodyTail.Factors[1] = common::ReadF32BE(body + kCapacitancePerKm);
  // Body bytes 240 to 254 land in tail bytes 0 to 14 in the same order: nine, four, one and one.
  // The tail offsets and the counts have to change together.
  memcpy(&slot.BodyTail.CalibrationBytes[kTailAuxBytes], body + kAuxBytes, kAuxByteCount);
  memcpy(&slot.BodyTail.CalibrationBytes[kTailTimeDigits], body + kMeasuringTimeDigits, kMeasuringTimeDigitCount);
  slot.BodyTail.CalibrationBytes[kTailSpareByte] = body[kSpareByte];
  slot.BodyTail.CalibrationBytes[kTailLabelStyle] = body[kLabelStyle];
}

}  // namespace transfer
