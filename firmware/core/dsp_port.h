// The signal processor's register window as the firmware uses it: a command
// word and 17 parameters out, a ready word and 15 result words back, and the
// processor's memory read and written word by word through the same window.
// Also the board power switches.
#pragma once

#include <cstdint>

namespace firmware {

// Register numbers.
inline constexpr std::int32_t kDspCommandRegister = 256;   // 0 = idle
inline constexpr std::int32_t kDspFirstParameter = 257;    // parameters 1-17: 257-273
inline constexpr int kDspParameterCount = 17;
inline constexpr std::int32_t kDspResultRegister = 384;    // ready / status
inline constexpr int kDspResultWordCount = 16;             // 384-399
inline constexpr std::int32_t kDspMemoryBase = 0x1000;     // processor memory from here

// Command words (register 256).
inline constexpr std::int32_t kDspLineSetup = 2817;
inline constexpr std::int32_t kDspHookState = 2818;
inline constexpr std::int32_t kDspStartGenerator = 2819;
inline constexpr std::int32_t kDspReceiveLevelHigh = 2820;   // at or above 1001
inline constexpr std::int32_t kDspTransmissionHigh = 2821;
inline constexpr std::int32_t kDspReceiveLevelMid = 2822;    // 100 to 1000
inline constexpr std::int32_t kDspTransmissionMid = 2823;
inline constexpr std::int32_t kDspReceiveLevelLow = 2824;    // below 100
inline constexpr std::int32_t kDspTransmissionLow = 2825;
inline constexpr std::int32_t kDspBoardSetup = 2827;
inline constexpr std::int32_t kDspNoiseLevel = 2828;
inline constexpr std::int32_t kDspSpectrumFilter3 = 2830;
inline constexpr std::int32_t kDspSpectrumFilter1 = 2831;
inline constexpr std::int32_t kDspSpectrumFilter0 = 2832;
inline constexpr std::int32_t kDspSpectrumFilter2 = 2833;
inline constexpr std::int32_t kDspReadXdslCalibration = 2846;
inline constexpr std::int32_t kDspWriteXdslCalibration = 2847;
inline constexpr std::int32_t kDspCalibrationMode = 2853;
inline constexpr std::int32_t kDspAdjustmentMode = 2854;
inline constexpr std::int32_t kDspReceiveLevelVoice = 2861;
inline constexpr std::int32_t kDspTransmissionVoice = 2863;
inline constexpr std::int32_t kDspSpectrumFilter4 = 2865;
inline constexpr std::int32_t kDspStopCommand = 3071;
inline constexpr std::int32_t kDspTdrAcquire = 4609;
inline constexpr std::int32_t kDspTdrSetup = 4610;
inline constexpr std::int32_t kDspFarEndLevel = 4611;
inline constexpr std::int32_t kDspLoadTable = 4612;
inline constexpr std::int32_t kDspReserveTable = 4613;
inline constexpr std::int32_t kDspToneIndication = 4618;
inline constexpr std::int32_t kDspImpulseNoise = 4619;
inline constexpr std::int32_t kDspGroupDelay = 4620;
inline constexpr std::int32_t kDspGroupDelayAlt = 4623;
inline constexpr std::int32_t kDspGeneratorHigh = 8714;
inline constexpr std::int32_t kDspGeneratorMid = 8715;
inline constexpr std::int32_t kDspGeneratorLow = 8717;
inline constexpr std::int32_t kDspGeneratorVoice = 8722;
inline constexpr std::int32_t kDspGeneratorVoiceSweep = 8723;

// Image of registers 256-273. Screens set the fields they need and keep the
// others from earlier commands.
struct DspCommandWords {
  std::int32_t command;      // 256
  std::int32_t txfreq;       // 257
  std::int32_t txlevel;
  std::int32_t rxfreq;
  std::int32_t circuit;      // 260
  std::int32_t impedance;
  std::int32_t filter;
  std::int32_t gain;
  std::int32_t pulse;
  std::int32_t resolution;   // 265
  std::int32_t time;
  std::int32_t length;
  std::int32_t threshold;
  std::int32_t average;
  std::int32_t parameter14;  // 270
  std::int32_t parameter15;
  std::int32_t termination;  // 272
  std::int32_t parameter17;  // 273: the hook state of command 2818
};
extern DspCommandWords DspCommandBlock;

// Image of registers 384-399.
struct DspResultWords {
  std::int32_t res;          // 384: status / ready
  std::int32_t rxlevel[10];  // 385-394
  std::int32_t addr;         // 395: memory address of the last command's data
  std::int32_t gain;
  std::int32_t peak;
  std::int32_t addr2;
  std::int32_t length;       // 399
};
extern DspResultWords DspResultBlock;

// Image of output port 0xFFD8: bit 0 transmitter, bit 1 receiver, bit 2
// bridge supply, bit 3 the -10 V switch (set = -10 V off).
inline constexpr std::uint16_t kPowerRelayPort = 0xFFD8;
extern std::uint8_t PowerRelayImage;

// Clears both blocks and the relay image.
void InitDspPort();

// Parameter k (1-17) of the command block.
std::int32_t DspParameter(const DspCommandWords& block, int k);

void DspSendCommand(bool ledOn);
bool DspPollResult();
void DspStop();
void SetPowerRelays(int mode);

}  // namespace firmware
