// The firmware's entry and its power-on: identity, start-up pictures, the
// power-on screen with the start-up checks of every module, the
// demonstration results, then the main menu until the power key.
#pragma once

#include <cstdint>

#include "firmware/core/device_identity.h"

namespace firmware {

// The identity the instrument is built with; LoadIdentity copies it into
// DeviceIdentity at every power-on.
struct IdentitySetFields {
  char deviceName[kIdentityTextSize];
  char tdrCardNumber[kIdentityTextSize];     // TDR/QMIF/QMTDR card
  char bridgeCardNumber[kIdentityTextSize];  // bridge/DMM card
  char cpuCardNumber[kIdentityTextSize];
};
extern IdentitySetFields IdentitySet;
// The buzzer's control byte; the demo has no sound.
extern std::uint8_t BuzzerByte;
// Output port of the measurement board's supply.
inline constexpr std::uint16_t kBoardPort = 0xFF58;

// The demo's identity set and a silent buzzer.
void InitPowerOn();
// Every module of the firmware reset as at program start.
void InitFirmware();

// Called by the shell once per power-on; returns at power-off.
void FirmwareMain();

void LoadIdentity();
void PowerOnScreen();
// "SELFTEST" centred at (160, 25); normal units get the busy spinner.
void SelfTestLine();
// Hardware hook of the measurement board; nothing in the demo.
void PowerOnBoardHook();

}  // namespace firmware
