/*
 * Defines three noise spectrum functions that draw and compute nothing; RunNoiseSpectrum just sets
 * CurrentKey to 0.
 */
#include "firmware/xdsl/other_single_tests.h"

#include "firmware/core/hardware.h"
#include "firmware/xdsl/single_test_runner.h"

namespace firmware {

std::int32_t SpectrumDensityCorrection = 0;

void RunNoiseSpectrum() { CurrentKey = 0; }
void ComputeSpectrumResolution() {}
void ShowStoredSpectrum() {}

}  // namespace firmware
