// The single tests that reuse the one-frequency settings, editors and savers:
// the swept tests, the spectrum views, micro interruptions, single-end loss
// and group delay. Their screens come with those tests; until then the
// live entries hand back at once and the stored views show nothing.
#pragma once

#include <cstdint>

namespace firmware {

// The swept twin of a one-frequency test (CurrentTestCode is the twin's):
// true when it returned with F6 (the code set back to the one-frequency
// test), false with Esc.
bool RunSweptTest();
// The noise spectrum from NOISE LEVEL; CurrentKey tells how it ended.
void RunNoiseSpectrum();

// The density correction of the spectrum analyser's dBm/Hz display, in
// 0.01 dB, as worked out from the spectrum settings.
extern std::int32_t SpectrumDensityCorrection;
void ComputeSpectrumResolution();

// Stored results of these tests, shown from SingleValues and the settings.
void ShowStoredSweep();
void ShowStoredSpectrum();
void ShowStoredMicroInterruptions();
void ShowStoredSingleEndLoss();
void ShowStoredGroupDelay();

}  // namespace firmware
