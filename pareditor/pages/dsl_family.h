// The DSL one pair, DSL two pair and VOICE FR. sets as the pages see them:
// the decoded values of their working blocks, the table of what sets the
// three apart, and the moves between the big-endian blocks and the values
// (unpack, pack, and the sort of the cable rows by frequency).
#pragma once

#include <cstddef>
#include <cstdint>

#include "pareditor/pages/field_checks.h"

namespace pareditor {

// The markers of an empty cell in a 16-bit cable column: below the
// column's last filled cell, and above it.
inline constexpr int16_t NoValue = -20000;
inline constexpr int16_t ListEndValue = -21000;
// The same after scaling by 0.01, as a dB cell decodes them.
inline constexpr float kNoValueDb = -200.0f;
inline constexpr float kListEndDb = -210.0f;

// One decoded cable row. NEXT and FEXT belong to the DSL two pair table;
// the other members leave them as they are.
struct CableLimitRow {
  float freq;        // kHz (Hz on the voice page); 0 = no frequency
  float lossMax;     // dB
  float impMin;      // Ohm
  float impMax;      // Ohm
  float returnLoss;  // dB
  float balance;     // dB
  float next;        // dB
  float fext;        // dB
};

inline constexpr size_t kDslRows = 12;

struct DslSystemValueSet {
  float freqMin;      // kHz (Hz)
  float freqMax;      // kHz (Hz)
  float systemLevel;  // dBm
  uint32_t bitrate;   // kbit/s (bit/s)
  float noiseMargin;  // dB
  float codingGain;   // dB
};

struct DslCableValueSet {
  CableLimitRow rows[kDslRows];
  float loopResMax;     // kOhm; negative: empty
  float insulationMin;  // MOhm; negative: empty
};

extern DslSystemValueSet Dsl1SystemValues;
extern DslSystemValueSet Dsl2SystemValues;
extern DslSystemValueSet VoiceSystemValues;
extern DslCableValueSet Dsl1CableValues;
extern DslCableValueSet Dsl2CableValues;
extern DslCableValueSet VoiceCableValues;

// The system edits in page order, and the value columns of a cable row in
// the order they stand on the page.
enum DslSystemField { kFreqMinField, kFreqMaxField, kSystemLevelField, kBitrateField, kNoiseMarginField,
                      kCodingGainField, kDslSystemFields };
enum DslCableField { kLossField, kImpMinField, kImpMaxField, kBalanceField, kReturnLossField, kNextField,
                     kFextField, kDslCableFields };

// What one member is made of.
struct DslMember {
  int32_t pageKind;
  uint8_t* systemBlock;  // 28 bytes
  uint8_t* cableBlock;   // 309 bytes
  DslSystemValueSet* system;
  DslCableValueSet* cable;
  uint16_t impedanceCode;  // written at every pack: 2 (135 Ohm) or 4 (600 Ohm)
  // Voice: frequencies in Hz, the bit rate stored in tens of bit/s and
  // checked as a 32-bit value, the system level below 0 dBm.
  bool voice;
  bool crosstalk;  // NEXT and FEXT columns
  // First ParamLimits entries of the system values, of the cable columns
  // (frequency, then the values) and of loop resistance and insulation.
  size_t systemLimits;
  size_t resistanceLimits;
  // First LimitHintTexts and CableLimitHintTexts entries.
  size_t systemHints;
  size_t cableHints;
  const CableRowLimits* rowLimits;
  int (*compare)(const void*, const void*);
};
extern const DslMember kDsl1Member;
extern const DslMember kDsl2Member;
extern const DslMember kVoiceMember;

// Null for a page kind other than 1, 3 and 7.
const DslMember* DslMemberOfPage(int32_t pageKind);

// Working blocks to values and back; the pack writes the impedance code of
// the member and the filter code 100, and marks the empty cells below each
// value column's last filled one as NoValue.
void UnpackSystem(const DslMember& m);
void PackSystem(const DslMember& m);
void UnpackCable(const DslMember& m);
void PackCable(const DslMember& m);
// Rows by ascending frequency, a repeated frequency cleared first; rows
// without a frequency behind, the first of them leading.
void SortRows(const DslMember& m);

// The ParamLimits pair of a system value and of a cable column, in the
// units the checks take.
uint32_t SystemLimitMin(const DslMember& m, DslSystemField field);
uint32_t SystemLimitMax(const DslMember& m, DslSystemField field);
int32_t SignedSystemLimit(const DslMember& m, DslSystemField field, bool max);
// Loop resistance in kOhm and insulation in MOhm.
float LoopResLimit(const DslMember& m, bool max);
float InsulationLimit(const DslMember& m, bool max);
// 0 to the column's maximum, from the member's row limits.
int16_t CableFieldMax(const DslMember& m, DslCableField field);

// The capability check's values of a member: frequency bounds and the
// row frequencies, as the last unpack or read left them.
struct CapabilityValues;
void CapabilityValuesOfMember(const DslMember& m, CapabilityValues* values);

void InitDslFamilies();

}  // namespace pareditor
