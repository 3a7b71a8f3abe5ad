#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

std::uint8_t CurrentTestCode = 0;
bool Measuring = false;
bool EditingFrequency = false;
std::int32_t ImpedanceIndex = 0;
std::uint8_t VoiceBandMode = 0;
std::int32_t SingleFrequency = 0;
std::uint8_t LevelUnitSetting = 0;
std::int32_t SpectrumSpan = 0;

void InitSingleTestRunner() {
  CurrentTestCode = 0;
  Measuring = false;
  EditingFrequency = false;
  ImpedanceIndex = 0;
  VoiceBandMode = 0;
  SingleFrequency = 0;
  LevelUnitSetting = 0;
  SpectrumSpan = 0;
}

void RunSingleTest() {}

}  // namespace firmware
