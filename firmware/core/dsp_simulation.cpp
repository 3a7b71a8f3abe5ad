#include "firmware/core/dsp_simulation.h"

#include <cstring>

#include "firmware/core/dsp_port.h"
#include "firmware/core/firmware_rand.h"
#include "firmware/core/panel_keys.h"
#include "firmware/core/reflectometer_trace.h"
#include "firmware/xdsl/single_test_settings.h"

namespace firmware {

std::int32_t DspCommandRegisters[kDspCommandRegisterCount];
std::int32_t DspResultRegisters[kDspResultRegisterCount];
std::int32_t DspLastCommand = 0;
std::int32_t DspMemory[kDspMemoryWords];
std::int32_t DspReservedTableAddress = kDspMemoryBase;

namespace {

DspCommandObserver commandObserver = nullptr;
DspLinkObserver linkObserver = nullptr;

constexpr std::int32_t kLastCommandRegister = kDspCommandRegister + kDspCommandRegisterCount - 1;  // 273
constexpr std::int32_t kLastResultRegister = kDspResultRegister + kDspResultRegisterCount - 1;     // 399
constexpr std::int32_t kTimeRegister = 266;  // measuring time of the timed noise commands
constexpr std::int32_t kLengthRegister = 267;

std::int32_t& Result(std::int32_t reg) { return DspResultRegisters[reg - kDspResultRegister]; }

bool IsOneOf(std::int32_t value, std::initializer_list<std::int32_t> list) {
  for (std::int32_t v : list)
    if (v == value) return true;
  return false;
}

bool IsTimedNoise(std::int32_t command) { return command == kDspNoiseLevel || command == kDspImpulseNoise; }

// Answers the command now in register 256 as the processor would, at once.
void Answer() {
  const std::int32_t command = DspCommandRegisters[0];
  bool fillLevels = true;
  if (IsOneOf(command, {kDspReceiveLevelHigh, kDspSpectrumFilter3, kDspSpectrumFilter1, kDspSpectrumFilter0,
                        kDspSpectrumFilter2, kDspSpectrumFilter4})) {
    Result(384) = 1;
    Result(385) = -10000 - Rand() / 1000;
  } else if (IsOneOf(command, {kDspTransmissionHigh, kDspTransmissionMid})) {
    Result(384) = 1;
    Result(385) = -(Rand() & 4095);
  } else if (IsOneOf(command, {kDspReceiveLevelMid, kDspReceiveLevelLow, kDspTransmissionLow,
                               kDspReceiveLevelVoice, kDspTransmissionVoice})) {
    Result(384) = 1;
    Result(385) = 66;
  } else if (IsOneOf(command, {kDspReadXdslCalibration, kDspTdrAcquire})) {
    Result(384) = 1;
    Result(395) = kDspMemoryBase;
  } else if (command == kDspReserveTable) {
    Result(384) = 1;
    Result(395) = DspReservedTableAddress;
  } else if (IsTimedNoise(command)) {
    Result(384) = 1;
    Result(385) = -1000;
    Result(386) = -1000;
    Result(387) = NoiseDurations[NoiseDurationIndex >= 0 && NoiseDurationIndex < kNoiseDurationCount
                                     ? NoiseDurationIndex
                                     : 0];
    fillLevels = false;
  }
  if (fillLevels) {
    // The ten levels fall by 1 dB each from the base in register 385, in the
    // processor's wrapping arithmetic whatever the far end left there.
    for (std::int32_t reg = 386; reg <= 394; ++reg)
      Result(reg) = static_cast<std::int32_t>(static_cast<std::uint32_t>(Result(reg - 1)) - 100u);
  }
  // The processor is idle again at once.
  Result(385) = 0;
  DspCommandRegisters[0] = 0;
}

}  // namespace

void InitDspSimulation() {
  std::memset(DspCommandRegisters, 0, sizeof DspCommandRegisters);
  std::memset(DspResultRegisters, 0, sizeof DspResultRegisters);
  std::memset(DspMemory, 0, sizeof DspMemory);
  DspLastCommand = 0;
  DspReservedTableAddress = kDspMemoryBase;
  SeedRand(1);
}

void SetDspCommandObserver(DspCommandObserver observer) { commandObserver = observer; }
void SetDspLinkObserver(DspLinkObserver observer) { linkObserver = observer; }

void DspWriteRegister(std::int32_t reg, std::int32_t value) {
  KeyAvailable();  // long command sequences keep the window served
  if (reg >= kDspCommandRegister && reg <= kLastCommandRegister) DspCommandRegisters[reg - kDspCommandRegister] = value;
  if (reg >= kDspResultRegister && reg <= kLastResultRegister) Result(reg) = value;
  if (reg >= kDspMemoryBase && reg - kDspMemoryBase < kDspMemoryWords) DspMemory[reg - kDspMemoryBase] = value;
  if (reg == kDspCommandRegister) {
    DspLastCommand = value;
    if (commandObserver) commandObserver(value, &DspCommandRegisters[1]);
    if (value == kDspLoadTable && linkObserver) {
      const std::int32_t length = DspCommandRegisters[kLengthRegister - kDspCommandRegister];
      linkObserver(DspMemory, length < 0 ? 0 : length > kDspMemoryWords ? kDspMemoryWords : length);
    }
  }
  Answer();
}

std::int32_t DspReadRegister(std::int32_t reg) {
  if (reg >= kDspMemoryBase) {
    // The address comes from a result word; past the trace there is nothing.
    const std::int32_t index = reg - kDspMemoryBase;
    if (DspLastCommand == kDspFarEndLevel) return index < kDspMemoryWords ? DspMemory[index] : 0;
    if (DspLastCommand != kDspTdrAcquire || index >= kTraceLength) return 0;
    return ReflectometerTrace()[index];
  }
  std::int32_t value = 0;
  if (reg >= kDspCommandRegister && reg <= kLastCommandRegister) value = DspCommandRegisters[reg - kDspCommandRegister];
  if (reg >= kDspResultRegister && reg <= kLastResultRegister) value = Result(reg);
  if (IsTimedNoise(DspLastCommand)) {
    // The timed measurements run on: a fresh level at every read, and the
    // elapsed time counts up with every poll of the ready word until it
    // reaches the measuring time.
    Result(384) = 1;
    Result(385) = Rand() % 1000 - 8000;
    Result(386) = Rand() % 1000 - 8000;
    if (reg == kDspResultRegister) {
      Result(387) += 1;
      if (Result(387) > DspCommandRegisters[kTimeRegister - kDspCommandRegister]) {
        Result(387) -= 1;
        Result(384) = 0;
      }
    }
  }
  return value;
}

}  // namespace firmware
