// Distances to a fault along the cable of a bridge result: over one cable
// of the library, or section by section over a multi-section cable, each
// section with its own length and resistance per metre.
#pragma once

#include <cstdint>

#include "transfer/decode/eng_value_text.h"
#include "transfer/record/bridge_result_slot.h"

namespace transfer {

// The group byte of a multi-section cable.
inline constexpr char kMultiSectionGroup = 'd';
// The highest last-section index a cable can have.
inline constexpr int kLastCableSection = kCableSections - 1;

struct SectionHit {
  int Section;     // the section the resistance ends in; last + 1 when it passes them all
  float Distance;  // metres from the start
};

// Walks the sections 0 up to the cable's last-section index at the given
// temperature until the resistance is used up. False when the record's
// last-section index lies outside the cable's sections.
bool WalkCableSections(const CableRecord& cable, float celsius, float resistance, SectionHit& hit);

struct FaultDistances {
  EngText ToFault;
  EngText ToEnd;
};
// The distance to the fault from the fault resistance, and to the far end
// from the far resistance. Both texts are empty for a multi-section cable
// whose last-section index lies outside its sections.
FaultDistances FaultDistanceTexts(const CableRecord& cable, float celsius, float farResistance, float faultResistance);

}  // namespace transfer
