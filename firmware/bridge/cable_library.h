// The cable now in use, as every bridge and DMM record carries it, with the
// copy the stored-results viewer keeps while it shows a stored result. The
// library itself comes with the cable library; until then the power-on
// choice leaves the current cable as it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace firmware {

// CurrentCable: 158 bytes, little-endian fields.
namespace current_cable {
inline constexpr std::size_t kSize = 158;
inline constexpr std::size_t kName = 0;             // char[9]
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
}  // namespace current_cable

extern std::uint8_t CurrentCable[current_cable::kSize];
// Degrees Celsius the stored resistances are corrected to.
extern double CableTemperature;
// The live cable and temperature while a stored result is shown, and the
// flag that they are kept there.
extern std::uint8_t SavedCurrentCable[current_cable::kSize];
extern double SavedCableTemperature;
extern std::uint8_t ContextSaved;

void InitCableLibrary();

// Makes the library's default xDSL cable the current cable.
void SelectDefaultXdslCable();

}  // namespace firmware
