// The UK sets as the pages see them: the decoded values of the UK working
// blocks and the moves between the big-endian blocks and the values. The
// system block carries more words than the page shows; they are decoded
// and packed back with the edited ones.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pareditor/pages/dsl_family.h"

namespace pareditor {

struct UkSystemValueSet {
  float Word12;            // offset 12, raw x 0.1
  float Word14;            // offset 14, raw x 0.1
  uint16_t LineImpedance;  // Ohm
  uint16_t FilterIndex;    // into FilterNames
  uint16_t RWireMax;       // Ohm/km, whole
  float RLoadingCoil;      // Ohm
  float Word24;            // offset 24, raw x 0.01
  float GroundTemperature;  // degrees Celsius
  uint16_t Coils;
  float CableLength;  // metres
};
extern UkSystemValueSet UkSystemValues;

// Rows 1 to 23 are on the page; 24 and 25 only in the values and the block.
inline constexpr size_t kUkRows = 25;
inline constexpr size_t kUkShownRows = 23;
inline constexpr size_t kUkColumns = 6;

struct UkCableValueSet {
  CableLimitRow rows[kUkRows];
  float noiseLevel;  // dB
};
extern UkCableValueSet UkCableValues;

// No frequency; the empty Ohm cell as the page writes it.
inline constexpr float kUkNoFreq = -21000.0f;

void UnpackUkSystem();
// Offsets 0 to 11 stay as they are, and so do an impedance or filter code
// the editor does not know: the page cannot change either.
void PackUkSystem();
void UnpackUkCable();
// Every empty cell is written as ListEndValue; offsets 0 to 6 stay.
void PackUkCable();
// Rows by ascending frequency, a repeated frequency cleared first; rows
// without a frequency behind, the first of them leading.
void SortUkRows();

void InitUkFamily();

}  // namespace pareditor
