// The measurement card the instrument powered on with and the device-type
// questions the menus ask of the identity.
#pragma once

#include <cstdint>

namespace firmware {

inline constexpr std::uint8_t kCardNone = 127;
inline constexpr std::uint8_t kCardBridge = 1;
inline constexpr std::uint8_t kCardDmm = 2;
// Set at power-on from the shell's configuration: 127 none, 1 bridge, 2 DMM.
extern std::uint8_t CardConfig;
extern std::uint8_t DmmCardFitted;

void InitCardConfig();

// The TDR/QMIF/QMTDR card number begins with "A6472" or "6472".
bool IsType6472();
// Soft key RESET of the MASTER MODE MENU: resets the far end on type 6472
// devices; returns 0.
std::uint8_t ResetFarEnd();
// Focus hook under the bridge tests: the three warning lines.
void DrawWarningLines();

}  // namespace firmware
