// The seams between the one-frequency tests and the other single tests: the
// noise spectrum reached from NOISE LEVEL, the spectrum settings the saver
// reads, and the stored views of the other tests.
#pragma once

#include <cstdint>

namespace firmware {

// The noise spectrum from NOISE LEVEL; CurrentKey tells how it ended.
void RunNoiseSpectrum();

// The spectrum screen of code 33 or 34; 0 after F6 of the noise spectrum,
// else CurrentTestCode 31 with CurrentKey Esc.
int RunSpectrumView();

// The resolution bandwidth in Hz and the density and input corrections in
// 0.01 dB, as worked out from the spectrum settings.
extern std::int32_t ResolutionBandwidth;
extern std::int32_t SpectrumDensityCorrection;
extern std::int32_t SpectrumInputCorrection;
void SetResolutionBandwidth();
void SetDensityCorrection();
void SetInputCorrection();
// The bandwidth and the density correction together.
void ComputeSpectrumResolution();
// Add sign x the correction to the first 221 values that hold one; the
// empty ones become -19990.
void ApplyDensityCorrection(std::int16_t* values, int sign);
void ApplyInputCorrection(std::int16_t* values, int sign);

// The points of the present span, the step between them in Hz and the
// frequency of point 1..N at the present zoom.
std::int32_t SpectrumPointCount();
double SpectrumPointStep();
double SpectrumPointFrequency(std::int32_t point);
// The first point of the window when zooming to zoomIndex around the
// absolute point.
std::int16_t SpectrumZoomStart(std::int32_t absolutePoint, std::int32_t zoomIndex);

// Stored results of these tests, shown from SingleValues and the settings.
void ShowStoredSweep();
void ShowStoredSpectrum();
void ShowStoredMicroInterruptions();
void ShowStoredSingleEndLoss();
void ShowStoredGroupDelay();

}  // namespace firmware
