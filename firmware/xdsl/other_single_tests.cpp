#include "firmware/xdsl/other_single_tests.h"

#include "firmware/core/hardware.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

std::int32_t SpectrumDensityCorrection = 0;

bool RunSweptTest() {
  CurrentTestCode = CurrentTestCode == kCodeSweptNext ? kCodeNext : static_cast<std::uint8_t>(CurrentTestCode - 1);
  return true;
}
void RunNoiseSpectrum() { CurrentKey = 0; }
void ComputeSpectrumResolution() {}
void ShowStoredSweep() {}
void ShowStoredSpectrum() {}
void ShowStoredSingleEndLoss() {}

}  // namespace firmware
