/*
 * Keeps the table of cable types and the packed byte image of the cable in use, and converts
 * between wire diameter, resistance and temperature. Selecting a cable copies its table row into
 * the image, so a later change of the row reaches the image only when the row is selected again.
 * The constants must be set before the standard rows are computed, and the rows filled before a
 * default cable is selected. Readers of the image force group, index and section count into range,
 * because its bytes may come from a stored record.
 */
#include "firmware/bridge/cable_library.h"

#include <cmath>
#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"

namespace firmware {

CableEntry CableTable[kCableGroups][kCablesPerGroup] = {};
std::uint8_t CurrentCable[current_cable::kSize] = {};
double CableTemperature = 20.0;
std::uint8_t SavedCurrentCable[current_cable::kSize] = {};
double SavedCableTemperature = 20.0;
std::uint8_t ContextSaved = 0;
float TemperatureCoefficient = 0.00393f;
float CopperResistivity = 0.0176f;
float Pi = 3.1415927f;

namespace {

namespace cc = current_cable;

// A velocity factor given as a speed in m/us.
constexpr float Speed(double metresPerMicrosecond) { return static_cast<float>(metresPerMicrosecond / 300.0); }

// The tables give metres per ohm; SetLocalGroup stores the reciprocal, so 5.41 m/ohm becomes about
// 0.185 ohm/m. The figure must not be 0.
struct LocalCable {
  const char* name;
  float diameter;
  float inverseR;  // m/ohm
  float velocityFactor;
};

void SetEntry(CableEntry& entry, const char* name, float diameter, float r, std::uint8_t rValid, float velocity,
              std::uint8_t velocityValid) {
  common::CopyText(entry.name, name);
  entry.diameter = diameter;
  entry.r = r;
  entry.rValid = rValid;
  entry.velocityFactor = velocity;
  entry.velocityValid = velocityValid;
}

// Rows from count onward stay as they were, so a group with fewer than ten cables must have its
// remaining rows cleared by the caller.
void SetLocalGroup(int group, const LocalCable* cables, int count) {
  for (int i = 0; i < count; ++i)
    SetEntry(CableTable[group][i], cables[i].name, cables[i].diameter, 1.0f / cables[i].inverseR, 1,
             cables[i].velocityFactor, 1);
}

// The array argument is the byte offset of a float[11] in the image: slot 2 of kSectionR lies at
// 113 + 4 * 2 = 121. Slots run from 0 to 10.
void SetSectionValue(std::size_t array, int slot, float value) {
  common::WriteF32LE(CurrentCable + array + 4 * static_cast<std::size_t>(slot), value);
}

}  // namespace

void InitCableLibrary() {
  std::memset(CableTable, 0, sizeof CableTable);
  std::memset(CurrentCable, 0, sizeof CurrentCable);
  CableTemperature = 20.0;
  std::memset(SavedCurrentCable, 0, sizeof SavedCurrentCable);
  SavedCableTemperature = 20.0;
  ContextSaved = 0;
  TemperatureCoefficient = 0.00393f;
  CopperResistivity = 0.0176f;
  Pi = 3.1415927f;
}

// The diameter must be above 0. With 0.5 mm: 4 * 0.0176 / (pi * 0.25) = about 0.0896 ohm/m.
float CopperResistance(float diameter) { return 4.0f * CopperResistivity / (Pi * diameter * diameter); }

float CopperDiameter(float r20) { return std::sqrt(4.0f * CopperResistivity / (Pi * r20)); }

void SetStandardCables() {
  static constexpr float kDiameters[kCablesPerGroup] = {0.32f, 0.4f, 0.5f, 0.6f, 0.63f,
                                                        0.8f,  0.9f, 1.0f, 1.2f, 1.27f};
  // Groups 1-4 differ from group 0 only in the velocity factor of their
  // insulation; their r is taken from group 0, so they mark it not given.
  static constexpr float kVelocity[5] = {0.53f, 0.64f, 0.665f, 0.725f, 0.88f};
  for (int i = 0; i < kCablesPerGroup; ++i) {
    char name[9];
    // The two formats keep each name at 8 characters, \"STAND. 9\" and \"STAND.10\", which with
    // the NUL fills name exactly.
    common::FormatText(name, sizeof name, i < 9 ? "STAND. %d" : "STAND.%d", i + 1);
    const float d = kDiameters[i];
    for (int group = 0; group < 5; ++group)
      SetEntry(CableTable[group][i], name, d, CopperResistance(d), group == 0 ? 1 : 0, kVelocity[group], 1);
  }
}

void SetDefaultLocalCables1() {
  static constexpr LocalCable kCables[] = {
      {"A2YF035g", 0.35f, 5.41f, Speed(191)}, {"A2Y  035", 0.35f, 5.41f, 0.67f},
      {"A2YF 04g", 0.4f, 7.25f, 0.62f},       {"A2Y   04", 0.4f, 7.25f, 0.64f},
      {"APWE 04L", 0.4f, 7.25f, Speed(224)},  {"APM  04L", 0.4f, 7.25f, Speed(224)},
      {"APWE 04B", 0.4f, 7.25f, 0.7f},        {"A02Y  05", 0.5f, 11.1f, Speed(209)},
      {"A02YSF05", 0.5f, 11.1f, 0.69f},       {"A2Y  06T", 0.6f, 16.26f, Speed(208)},
  };
  SetLocalGroup(5, kCables, 10);
}

void SetDefaultLocalCables2() {
  static constexpr LocalCable kCables[] = {
      {"A02YSF6g", 0.6f, 16.26f, Speed(202)}, {"APWE 06B", 0.6f, 16.26f, Speed(200)},
      {"APWE 06L", 0.6f, 16.26f, 0.68f},      {"APM  06L", 0.6f, 16.26f, 0.68f},
      {"A02Y  08", 0.8f, 30.3f, Speed(206)},  {"A2Y  08L", 0.8f, 30.3f, 0.71f},
      {"APWE  09", 0.9f, 36.36f, Speed(212)},
  };
  SetLocalGroup(6, kCables, 7);
  // Blanks the last three rows; with both valid flags 0 they count as holding no cable.
  for (int i = 7; i < kCablesPerGroup; ++i) SetEntry(CableTable[6][i], "        ", 0.0f, 0.0f, 0, 0.0f, 0);
}

void SetUserCables() {
  for (int i = 0; i < kCablesPerGroup; ++i) {
    // The tenth entry takes the character after '9'.
    const char name[] = {'U', 'D', 'E', 'F', ' ', static_cast<char>('1' + i), '\0'};
    SetEntry(CableTable[kUserCableGroup][i], name, 0.0f, 0.0f, 0, 0.0f, 0);
  }
}

// Needs group 0 filled already, as it copies rows 0 and 2 of it. The section arrays get one
// section of 1000 and a closing slot of 99999.9, both with the 0.5 mm wire; the closing slot is
// not counted in kSectionCount.
void SetDefaultCurrentCable() {
  SelectCable(0, 0);
  const CableEntry& half = CableTable[0][2];
  for (int slot = 0; slot < cc::kSectionSlots; ++slot) {
    const bool used = slot < 2;
    SetSectionValue(cc::kSectionLength, slot, slot == 0 ? 1000.0f : slot == 1 ? 99999.9f : 0.0f);
    SetSectionValue(cc::kSectionDiameter, slot, used ? half.diameter : 0.0f);
    SetSectionValue(cc::kSectionR, slot, used ? half.r : 0.0f);
  }
  CurrentCable[cc::kSectionCount] = 1;
}

// Group and index address the table directly, so they must be 0-9 unless the group is 100. That
// group has no row, hence the return before the lookup; the name and values of the previous cable
// stay in the image.
void SelectCable(std::int8_t group, std::int8_t index) {
  CurrentCable[cc::kGroup] = static_cast<std::uint8_t>(group);
  if (group == kMultiSectionGroup) return;
  const CableEntry& entry = CableTable[group][index];
  common::WriteFixedText(CurrentCable + cc::kName, cc::kNameSize, entry.name);
  common::WriteF32LE(CurrentCable + cc::kDiameter, entry.diameter);
  common::WriteF32LE(CurrentCable + cc::kR, entry.r);
  CurrentCable[cc::kRValid] = entry.rValid;
  common::WriteF32LE(CurrentCable + cc::kVelocityFactor, entry.velocityFactor);
  CurrentCable[cc::kVelocityValid] = entry.velocityValid;
  CurrentCable[cc::kIndex] = static_cast<std::uint8_t>(index);
}

void SelectDefaultXdslCable() { SelectCable(6, 1); }

// Groups 0-4 pass before any flag is read, because groups 1-4 carry r with rValid 0. Elsewhere the
// flags decide: a user entry with a velocity alone gives 0 in mode 1 and 1 in modes 0 and 2. Group
// 100 is accepted by mode 1 without noMulti, but has no entry and so gives 0 in modes 0 and 2.
std::uint8_t CableEntryUsable(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t noMulti) {
  if (group >= 0 && group <= 4) return 1;
  if (group == kMultiSectionGroup && mode == 1) return noMulti == 0 ? 1 : 0;
  const bool inTable = group >= 0 && group < kCableGroups && index >= 0 && index < kCablesPerGroup;
  const CableEntry* entry = inTable ? &CableTable[group][index] : nullptr;
  switch (mode) {
    case 1: return entry && entry->rValid != 0 ? 1 : 0;
    case 2: return entry && entry->velocityValid != 0 ? 1 : 0;
    case 0: return entry && (entry->rValid != 0 || entry->velocityValid != 0) ? 1 : 0;
    default: return 1;
  }
}

// Linear in the distance from 20 degrees: 100 ohm at 30 degrees becomes 100 * (10 * 0.00393 + 1) =
// 103.93 ohm. CorrectResistanceTo20C divides by the same factor, so the two must change together.
float ResistanceAtTemperature(float r20, float temperature) {
  return r20 * ((temperature - 20.0f) * TemperatureCoefficient + 1.0f);
}

float CorrectResistanceTo20C(float r, float temperature) {
  return r / ((temperature - 20.0f) * TemperatureCoefficient + 1.0f);
}

// The byte is read as signed, so 200 becomes -56 and falls back to 0, as do the table's groups 8
// and 9.
std::int8_t CurrentCableGroup() {
  const auto group = static_cast<std::int8_t>(CurrentCable[cc::kGroup]);
  return (group >= 0 && group <= kUserCableGroup) || group == kMultiSectionGroup ? group : 0;
}

std::int8_t CurrentCableIndex() {
  const auto index = static_cast<std::int8_t>(CurrentCable[cc::kIndex]);
  return index >= 0 && index < kCablesPerGroup ? index : 0;
}

// The upper bound is 10, not 11, so that the closing slot after the last section still lies in the
// arrays: 0 gives 1 and 11 gives 10.
int CurrentCableSectionCount() {
  const auto count = static_cast<std::int8_t>(CurrentCable[cc::kSectionCount]);
  return count < 1 ? 1 : count > cc::kSectionSlots - 1 ? cc::kSectionSlots - 1 : count;
}

// The stored field may use all 9 bytes without a NUL, so the caller's buffer has one byte more.
void CurrentCableName(char (&name)[cc::kNameSize + 1]) {
  common::ReadFixedText(CurrentCable + cc::kName, cc::kNameSize, name, sizeof name);
}

// Offsets 15 and 11 are not multiples of four, so the floats are assembled from bytes instead of
// being read through a float pointer.
float CurrentCableR() { return common::ReadF32LE(CurrentCable + cc::kR); }
float CurrentCableDiameter() { return common::ReadF32LE(CurrentCable + cc::kDiameter); }
bool CurrentCableRValid() { return CurrentCable[cc::kRValid] != 0; }
bool CurrentCableIsMultiSection() { return CurrentCableGroup() == kMultiSectionGroup; }

}  // namespace firmware
