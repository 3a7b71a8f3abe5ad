// State the demo shell shares with the firmware's hardware layer.
#pragma once

#include <cstdint>

namespace firmware {

enum FirmwareStateValue : std::int32_t {
  kFirmwareStopped = 0,     // waiting for the power key
  kFirmwareRunning = 1,
  kFirmwarePoweringOff = 2,
};

inline constexpr int kShellFileNameSize = 260;

extern std::int32_t FirmwareState;
// Bordered display, "&Copy" menu, no "&Movie" menu, key-sequence file
// replayed, no wait for the power key at the first start.
extern bool DisplayMode;
// Seconds counter standing for the real-time clock.
extern std::uint32_t RtcCounter;
extern char InitKeyFileName[kShellFileNameSize];
extern char MovieFileName[kShellFileNameSize];
// Simulated measurement card: 0 basic, 1 with DMM option, 2 with BRIDGE option.
extern std::int32_t ShellConfigIndex;
// The language the firmware starts in: 0 English, 1 Russian, 2 German (the
// firmware accepts 0 and 2 only).
extern std::uint8_t LanguageSetting;

void SelectConfiguration();

// Back to program start: stopped, normal mode, counter 0, default file names,
// configuration 2, English.
void ResetShellState();

}  // namespace firmware
