// The seams between the one-frequency tests and the other single tests: the
// noise spectrum reached from NOISE LEVEL, the spectrum settings the saver
// reads, and the stored views of the other tests. The spectrum screens come
// with the spectrum analyser; until then the noise spectrum hands back at
// once and a stored spectrum shows nothing.
#pragma once

#include <cstdint>

namespace firmware {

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
