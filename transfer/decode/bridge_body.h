// The body of a bridge or DMM result (275 bytes from the record's body
// offset) and its decoding into the bridge slot. Offsets below count from
// the start of the body; numbers are big-endian, floats IEEE singles.
#pragma once

#include <cstddef>
#include <cstdint>

#include "transfer/record/bridge_result_slot.h"

namespace transfer {

namespace bridge_body {

inline constexpr size_t kResultKind = 30;
inline constexpr size_t kSubCode = 31;
inline constexpr size_t kValues = 32;  // nine floats
inline constexpr int kValueCount = 9;
inline constexpr size_t kCableTemperature = 68;
inline constexpr size_t kCable = 72;
inline constexpr size_t kRangeFlag = 230;
inline constexpr size_t kMarkBits = 231;
inline constexpr size_t kLengthKm = 232;
inline constexpr size_t kCapacitancePerKm = 236;
inline constexpr size_t kAuxBytes = 240;
inline constexpr size_t kAuxByteCount = 9;
inline constexpr size_t kMeasuringTimeDigits = 249;
inline constexpr size_t kMeasuringTimeDigitCount = 4;
inline constexpr size_t kSpareByte = 253;
inline constexpr size_t kLabelStyle = 254;

// Where the bytes from body offset 240 on stand in the slot's tail.
inline constexpr size_t kTailAuxBytes = 0;
inline constexpr size_t kTailTimeDigits = 9;
inline constexpr size_t kTailSpareByte = 13;
inline constexpr size_t kTailLabelStyle = 14;

}  // namespace bridge_body

// CableRecord as the body carries it: 158 bytes.
namespace cable_record {

inline constexpr size_t kSize = 158;
inline constexpr size_t kName = 0;
inline constexpr size_t kNameSize = 9;
inline constexpr size_t kGroup = 9;
inline constexpr size_t kIndex = 10;
inline constexpr size_t kWireDiameter = 11;
inline constexpr size_t kResistancePerMetre = 15;
inline constexpr size_t kResistanceValid = 19;
inline constexpr size_t kVelocityFactor = 20;
inline constexpr size_t kVelocityFactorValid = 24;
inline constexpr size_t kSectionLengths = 25;
inline constexpr size_t kSectionDiameters = 69;
inline constexpr size_t kSectionResistances = 113;
inline constexpr size_t kLastSection = 157;

}  // namespace cable_record

// The body bytes that follow the cable, as the slot keeps them.
inline uint8_t RangeFlagOf(const BridgeResultSlot& slot) { return slot.BodyTail.Flags[0]; }
inline uint8_t MarkBitsOf(const BridgeResultSlot& slot) { return slot.BodyTail.Flags[1]; }
inline float LengthKmOf(const BridgeResultSlot& slot) { return slot.BodyTail.Factors[0]; }
inline float CapacitancePerKmOf(const BridgeResultSlot& slot) { return slot.BodyTail.Factors[1]; }
// Body bytes 240..248; byte 241 is the reading mode of a capacitance calibration.
inline const uint8_t* AuxBytesOf(const BridgeResultSlot& slot) {
  return &slot.BodyTail.CalibrationBytes[bridge_body::kTailAuxBytes];
}
inline const uint8_t* MeasuringTimeDigitsOf(const BridgeResultSlot& slot) {
  return &slot.BodyTail.CalibrationBytes[bridge_body::kTailTimeDigits];
}
inline uint8_t LabelStyleOf(const BridgeResultSlot& slot) {
  return slot.BodyTail.CalibrationBytes[bridge_body::kTailLabelStyle];
}

// The cable of a body into host order. The name is read within its field,
// so a name without its terminator is cut to 8 characters.
void ConvertCableRecord(const uint8_t* cable, CableRecord& out);

// The body fields of the slot's record copy into the slot: kind, sub code,
// values, temperature, the cable (except for the calibration and DMM kinds
// 55..75, which carry none) and the bytes after it.
void DecodeBridgeBody(BridgeResultSlot& slot);

}  // namespace transfer
