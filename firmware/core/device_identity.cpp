/*
 * Sets the starting identity and its derived values, then builds the version text from a fixed
 * base and an optional suffix. InitDeviceIdentity clears the identity itself and hands the derived
 * values to SetIdentityDefaults, which can also be called alone and leaves DeviceIdentity and
 * DeviceName untouched.
 */
#include "firmware/core/device_identity.h"

#include "common/bounded_text.h"

namespace firmware {

DeviceIdentityFields DeviceIdentity{};
char DeviceName[kIdentityTextSize] = {};

std::uint8_t SlaveUnitMode = 0;
std::uint8_t XdslVariant = 2;
std::int32_t Bandwidth = 2200;
std::int32_t BoardBandwidth = 2200;
std::int32_t ImpedanceChoiceMax = 4;
std::int32_t UserImpedance = 1;
std::int32_t TxLevelLimit = 0;
std::uint8_t AutoSlotCount = 28;
std::uint8_t TdrSlotCount = 30;
std::uint8_t CpuVariantFlag = 0;
std::uint16_t FarEndCommonWord = 0;
std::int32_t MaxLevel = 600;
char VersionSuffix[kIdentityTextSize] = {};
char SoftwareVersionSuffix[kIdentityTextSize] = {};

void InitDeviceIdentity() {
  DeviceIdentity = {};
  DeviceName[0] = '\0';
  SetIdentityDefaults();
}

void SetIdentityDefaults() {
  SlaveUnitMode = 0;
  XdslVariant = 2;
  Bandwidth = 2200;
  BoardBandwidth = 2200;
  ImpedanceChoiceMax = 4;
  UserImpedance = 1;
  TxLevelLimit = 0;
  AutoSlotCount = 28;
  TdrSlotCount = 30;
  CpuVariantFlag = 0;
  FarEndCommonWord = 0;
  MaxLevel = 600;
  VersionSuffix[0] = '\0';
  SoftwareVersionSuffix[0] = '\0';
}

const char* GetDeviceName() {
  common::CopyText(DeviceName, "DIRUZU");
  return DeviceName;
}

void StoreIdentity() {}

void FormatSoftwareVersion(char (&version)[kIdentityTextSize]) {
  common::CopyText(version, "5.58IE2");
  // The suffix overwrites the text from index 3 on, so "5.5" stays: a suffix "ABCD" gives
  // "5.5ABCD". The size passed shrinks by the same 3 characters.
  if (SoftwareVersionSuffix[0]) common::CopyText(version + 3, sizeof version - 3, SoftwareVersionSuffix);
}

}  // namespace firmware
