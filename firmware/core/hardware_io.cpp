/*
 * Keeps the simulated device hardware in memory: flash contents, version bytes, battery readings,
 * LEDs and clock, with empty functions for hardware that is not modelled. InitHardwareLayer puts
 * this state back to its start values together with that of the display, text, key, movie and
 * shell code. Battery values are snapshots, copied from SimulatedBattery when a Read function is
 * called. FlashCopy moves bytes between the flash array and the caller's memory, or within the
 * flash.
 */
#include <cstring>

#include "firmware/core/battery_simulation.h"
#include "firmware/core/hardware.h"
#include "firmware/core/host.h"
#include "firmware/core/lcd_model.h"
#include "firmware/core/movie.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/shell_state.h"

namespace firmware {

std::uint8_t DebugFlag = 0;
std::uint8_t LedPortImage = 0;
std::uint8_t FlashMemory[kFlashSize];
std::uint8_t HardwareVersionBytes[4];
std::uint16_t HardwareVersionWord = 0;
char HardwareVariant = 0;
std::uint8_t BatteryFull = 0;
std::uint8_t BatteryLevel = 0;
std::uint8_t BatteryStatus = 0;
std::uint8_t BatteryAnalog[6];
std::uint8_t LastChargerCommand = 0;

// Wipes the flash array and detaches the key-pending and status-line callbacks, so flash contents
// and callbacks have to be set after this call.
void InitHardwareLayer() {
  DrawPlane = kPlane0;
  LayerSetBase = 0;
  SetTextPosition(0, 0);
  TickCounter = 0;
  CurrentKey = 0;
  BacklightState = 0;
  DebugFlag = 0;
  LedPortImage = 0;
  CurrentFont = FontEntry{};
  SetKeyPendingFunction(nullptr);
  SetStatusLineFrameFunction(nullptr);
  std::memset(FlashMemory, 0, sizeof FlashMemory);
  std::memset(HardwareVersionBytes, 0, sizeof HardwareVersionBytes);
  HardwareVersionWord = 0;
  HardwareVariant = 0;
  BatteryFull = BatteryLevel = BatteryStatus = 0;
  std::memset(BatteryAnalog, 0, sizeof BatteryAnalog);
  LastChargerCommand = 0;
  InitBatterySimulation();
  ResetLcd();
  ClearKeyRing();
  ResetMovie();
  InitKeyResumeOffset = 0;
  ResetShellState();
  QuitRequested = false;
}

// Bits 2 and 3 drive LEDs 0 and 1: 0x04 lights the first and switches the second off. Writes to
// other ports are ignored.
void WritePort(std::uint16_t port, std::uint8_t value) {
  if (port != kLedPort) return;
  SetLed(0, (value & 4) != 0);
  SetLed(1, (value & 8) != 0);
}

namespace {

// Flash offset of byte 0 of a copy, or false for a bank that is no flash.
bool FlashOffset(std::uint8_t bank, std::uint32_t address, std::size_t& offset) {
  if (bank >= kFlashBankCount) return false;
  // The address is not limited to its bank: one at or above kFlashBankSize lands in a later bank,
  // so FlashCopy compares the result with kFlashSize.
  offset = bank * kFlashBankSize + address;
  return true;
}

}  // namespace

// Returns the number of bytes copied, which may be less than requested: with 10 bytes of flash
// left, a request for 32 returns 10. A null pointer on a memory side, an unknown bank or a
// memory-to-memory request copies nothing and returns 0.
std::uint32_t FlashCopy(const FlashCopyRequest& request) {
  const bool fromMemory = request.sourceBank == kWorkingMemoryBank;
  const bool toMemory = request.destinationBank == kWorkingMemoryBank;
  if (fromMemory && toMemory) return 0;
  std::size_t from = 0, to = 0;
  std::uint32_t length = request.length;
  // Copies are cut where the flash ends instead of running past it.
  if (fromMemory) {
    if (!request.sourceMemory) return 0;
  } else {
    if (!FlashOffset(request.sourceBank, request.sourceAddress, from) || from >= kFlashSize) return 0;
    if (length > kFlashSize - from) length = static_cast<std::uint32_t>(kFlashSize - from);
  }
  if (toMemory) {
    if (!request.destinationMemory) return 0;
  } else {
    if (!FlashOffset(request.destinationBank, request.destinationAddress, to) || to >= kFlashSize) return 0;
    if (length > kFlashSize - to) length = static_cast<std::uint32_t>(kFlashSize - to);
  }
  const std::uint8_t* src = fromMemory ? request.sourceMemory : FlashMemory + from;
  std::uint8_t* dst = toMemory ? request.destinationMemory : FlashMemory + to;
  for (std::uint32_t i = 0; i < length; ++i) dst[i] = src[i];
  return length;
}

void ReadRtc(std::uint32_t& clockSeconds) { clockSeconds = RtcCounter; }
void WriteRtc(std::uint32_t clockSeconds) { RtcCounter = clockSeconds; }

void SetHardwareVersion() {
  const std::uint8_t version[4] = {20, 6, 27, 7};
  std::memcpy(HardwareVersionBytes, version, sizeof version);
  HardwareVersionWord = 0;
  const std::uint8_t* v = HardwareVersionBytes;
  // For the bytes 20, 6, 27, 7 no test matches, since v[0] is not 99 and v[1] is neither 1 nor 2,
  // so the variant is 'Z'.
  if (v[0] == 99)
    HardwareVariant = v[1] == 10 ? 'A' : 'B';
  else if (v[1] == 1)
    HardwareVariant = v[2] == 4 ? 'C' : 'D';
  else if (v[1] == 2)
    HardwareVariant = 'F';
  else
    HardwareVariant = 'Z';
}

void ReadBatteryStatus() { BatteryStatus = SimulatedBattery.status; }
void ReadBatteryCapacity() { BatteryFull = SimulatedBattery.fullScale; }
// Caps the level at the last BatteryFull read, so ReadBatteryCapacity has to come first; with
// BatteryFull still 0 the level is 0.
void ReadBatteryLevel() {
  BatteryLevel = BatteryFull < SimulatedBattery.level ? BatteryFull : SimulatedBattery.level;
}

void ReadBatteryAnalog() { std::memcpy(BatteryAnalog, SimulatedBattery.analog, sizeof BatteryAnalog); }

void ChargerCommand(std::uint8_t command) {
  LastChargerCommand = command;
  NotifyChargerCommand(command);
}
bool ChargerEventPending() { return false; }
void HandleChargerEvent() {}

// The demo simulates none of this hardware; the calls stay where the firmware
// would drive it.
void SetLineRelays(int) {}
void IdleTask() {}
void ApplyPowerOffTime() {}
void LcdTextPutChar(std::uint8_t) {}
void LcdTextGotoXY(int, int) {}
void MicrophoneOn() {}
void MicrophoneOff() {}
void SpeakerOn() {}
void SpeakerOff() {}
void PowerOnHardwareHook() {}
void SwitchAdapterReleaseHook() {}
void ClearDebugFlag() { DebugFlag = 0; }

}  // namespace firmware
