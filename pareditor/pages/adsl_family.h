// The ADSL sets as the pages see them: the decoded values of the 44-byte
// system block (a downstream and an upstream value per line, tone numbers
// for frequencies) and the moves between that block and the values. The
// cable block has the DSL one pair layout with tone numbers in its
// frequency column, so the ADSL cable table is a member of the shared DSL
// table code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pareditor/pages/dsl_family.h"

namespace pareditor {

// The system values in page order, Down before Up on every line.
enum AdslField {
  kTonesMinDown, kTonesMinUp, kTonesMaxDown, kTonesMaxUp, kToneLevelDown, kToneLevelUp, kBitrateDown, kBitrateUp,
  kNoiseMarginDown, kNoiseMarginUp, kBitloadDown, kBitloadUp, kCodingGainDown, kCodingGainUp, kAdslFields
};
inline constexpr int kAdslToneFields = 4;

struct AdslSystemValueSet {
  float tonesMinDown, tonesMinUp, tonesMaxDown, tonesMaxUp;  // tone numbers
  float toneLevelDown, toneLevelUp;                          // dBm per tone
  uint16_t bitrateDown, bitrateUp;                           // kbit/s
  float noiseMarginDown, noiseMarginUp;                      // dB
  uint16_t bitloadDown, bitloadUp;                           // bits per tone
  float codingGainDown, codingGainUp;                        // dB
  uint8_t LineStandardCode;
};

extern AdslSystemValueSet AdslSystemValues;
extern DslCableValueSet AdslCableValues;
// The cable table's member of the shared table code; the system block is
// this file's own.
extern const DslMember kAdslMember;

// What kind of edit a field is: a tone number, a whole number or a value
// in hundredths typed in units.
enum class AdslFieldKind : uint8_t { kTone, kWhole, kCenti };
AdslFieldKind KindOfAdslField(AdslField field);
// The field's ParamLimits pair, in block units.
int32_t AdslLimitMin(AdslField field);
int32_t AdslLimitMax(AdslField field);
// The pair of tones minimum down, which every system tone takes on leaving.
inline constexpr uint16_t kToneMin = 1;
inline constexpr uint16_t kToneMax = 511;
// Its LimitHintTexts entry.
size_t AdslHintOf(AdslField field);

// The tone level line is not shown for these line standards.
bool HidesToneLevel(uint8_t lineStandardCode);

void UnpackAdslSystem();
// Impedance code 0 (100 Ohm) and filter code 100 with the values; the
// template words and spares stay.
void PackAdslSystem();
void UnpackAdslCable();
void PackAdslCable();
void SortAdslRows();

// The four tone limits and the twelve row tones, as the last unpack or
// read left them.
struct CapabilityValues;
void AdslCapabilityValues(CapabilityValues* values);

void InitAdslFamily();

}  // namespace pareditor
