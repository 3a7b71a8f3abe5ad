// The identity the instrument assumes at power-on and the capacities and
// limits derived from it.
#pragma once

#include <cstdint>

namespace firmware {

// Identity texts keep 16 characters and their NUL.
inline constexpr int kIdentityTextSize = 17;

struct DeviceIdentityFields {
  char serialNumber[kIdentityTextSize];
  char cpuCardNumber[kIdentityTextSize];
  char tdrCardNumber[kIdentityTextSize];     // TDR/QMIF/QMTDR card
  char bridgeCardNumber[kIdentityTextSize];  // bridge/DMM card
  std::uint8_t language;                     // shown as text 99 + value
  char deviceName[kIdentityTextSize];
  char subversion[kIdentityTextSize];
  char deviceType[kIdentityTextSize];
};
extern DeviceIdentityFields DeviceIdentity;
// Shown as the hardware version.
extern char DeviceName[kIdentityTextSize];

// Values derived by LoadIdentity.
extern std::uint8_t SlaveUnitMode;        // 1 for a slave-only unit
extern std::uint8_t XdslVariant;
extern std::int32_t Bandwidth;            // kHz
extern std::int32_t BoardBandwidth;       // kHz
extern std::int32_t ImpedanceChoiceMax;
extern std::int32_t UserImpedance;
extern std::int32_t TxLevelLimit;         // 0.01 dBm
extern std::uint8_t AutoSlotCount;        // 28, 42 or 50
extern std::uint8_t TdrSlotCount;         // 30, 15 or 0
extern std::uint8_t CpuVariantFlag;
extern std::uint16_t FarEndCommonWord;
extern std::int32_t MaxLevel;             // 0.01 dBm
extern char VersionSuffix[kIdentityTextSize];
extern char SoftwareVersionSuffix[kIdentityTextSize];

// Resets the identity and the derived values to their defaults.
void InitDeviceIdentity();
// The derived values alone back to their defaults, before an identity is
// read and they are worked out from it again.
void SetIdentityDefaults();

// The software version as shown: "5.58IE2", with a variant's four-character
// tag in place of its last four characters.
void FormatSoftwareVersion(char (&version)[kIdentityTextSize]);

// DeviceName := "DIRUZU"; returns it.
const char* GetDeviceName();
// Writes the edited identity to non-volatile memory; the demo has none.
void StoreIdentity();

}  // namespace firmware
