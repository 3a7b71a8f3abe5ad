// The cable library: ten groups of ten copper cable types, the cable now in
// use as every bridge and DMM record carries it, the copy the stored-results
// viewer keeps while it shows a stored result, and the correction of wire
// resistances between 20 degrees C and the cable temperature.
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

struct CableEntry {
  char name[9];          // up to 8 characters and a NUL
  float diameter;        // mm
  float r;               // ohm per metre of one wire at 20 degrees C
  std::uint8_t rValid;   // 1: diameter and r hold values
  float velocityFactor;  // fraction of the speed of light
  std::uint8_t velocityValid;
};

inline constexpr int kCableGroups = 10;
inline constexpr int kCablesPerGroup = 10;
// Groups 0-4 the standard cables by insulation, 5 and 6 the local standard
// cables, 7 the user's cables, 8 and 9 never filled.
extern CableEntry CableTable[kCableGroups][kCablesPerGroup];
inline constexpr int kUserCableGroup = 7;
// The group number of the multi-section cable; it is no row of the table.
inline constexpr std::int8_t kMultiSectionGroup = 100;

// CurrentCable: 158 bytes, little-endian fields.
namespace current_cable {
inline constexpr std::size_t kSize = 158;
inline constexpr std::size_t kName = 0;             // char[9]
inline constexpr std::size_t kNameSize = 9;
inline constexpr std::size_t kGroup = 9;            // 0-7, 100 the multi-section cable
inline constexpr std::size_t kIndex = 10;
inline constexpr std::size_t kDiameter = 11;        // 32-bit float, mm
inline constexpr std::size_t kR = 15;               // 32-bit float, ohm/m at 20 degrees C
inline constexpr std::size_t kRValid = 19;
inline constexpr std::size_t kVelocityFactor = 20;  // 32-bit float
inline constexpr std::size_t kVelocityValid = 24;
inline constexpr std::size_t kSectionLength = 25;   // 32-bit float[11]
inline constexpr std::size_t kSectionDiameter = 69;
inline constexpr std::size_t kSectionR = 113;
inline constexpr std::size_t kSectionCount = 157;
inline constexpr int kSectionSlots = 11;            // ten sections and the closing slot
}  // namespace current_cable

extern std::uint8_t CurrentCable[current_cable::kSize];
// Degrees Celsius the stored resistances are corrected to.
extern double CableTemperature;
// The live cable and temperature while a stored result is shown, and the
// flag that they are kept there.
extern std::uint8_t SavedCurrentCable[current_cable::kSize];
extern double SavedCableTemperature;
extern std::uint8_t ContextSaved;

// Constants of the correction and of the copper formula, set at every start.
extern float TemperatureCoefficient;  // per degree C
extern float CopperResistivity;       // ohm mm2/m
extern float Pi;

void InitCableLibrary();

// The factory contents of groups 0-4, 5, 6, 7 and of the current cable.
void SetStandardCables();
void SetDefaultLocalCables1();
void SetDefaultLocalCables2();
void SetUserCables();
void SetDefaultCurrentCable();

// Makes entry (group, index) current; group 100 switches to the
// multi-section cable and changes nothing else.
void SelectCable(std::int8_t group, std::int8_t index);
// Makes group 6 entry 1 current, the cable every start begins with.
void SelectDefaultXdslCable();
// Whether Enter may take the entry in a library screen of the given mode
// (0 browse, 1 resistance, 2 velocity): 1 or 0.
std::uint8_t CableEntryUsable(std::int8_t group, std::int8_t index, std::uint8_t mode, std::uint8_t noMulti);

// r20 at the cable temperature, and a resistance at the cable temperature
// brought back to 20 degrees C.
float ResistanceAtTemperature(float r20, float temperature);
float CorrectResistanceTo20C(float r, float temperature);
// The copper formula: r20 = 4 rho / (pi d^2).
float CopperResistance(float diameter);
// Its inverse: d = sqrt(4 rho / (pi r20)).
float CopperDiameter(float r20);

// The current cable's fields, each within its range whatever a stored record
// loaded: group 0-7 or 100 (else 0), index 0-9 (else 0), section count 1-10,
// the name cut to its 9 bytes.
std::int8_t CurrentCableGroup();
std::int8_t CurrentCableIndex();
int CurrentCableSectionCount();
void CurrentCableName(char (&name)[current_cable::kNameSize + 1]);
float CurrentCableR();
float CurrentCableDiameter();
bool CurrentCableRValid();
bool CurrentCableIsMultiSection();

}  // namespace firmware
