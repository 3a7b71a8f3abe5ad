// The frequency raster of the DSL and voice pages: a band from a fixed list
// that reaches the system's highest frequency ("Freq. max"), and a step of
// one fiftieth of it. The band also bounds the cable frequencies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pareditor/pages/field_checks.h"

namespace pareditor {

// Band limits in Hz, falling, ended by 0.
inline constexpr uint32_t RasterBands[9] = {2000000, 1000000, 500000, 200000, 100000, 50000, 10000, 5000, 0};

// The band last chosen, shared by every page and set for the whole run.
extern int32_t RasterIndex;

// The band at RasterIndex in Hz as the frequency column sees it: the
// widest band reaches 2200 kHz, the highest frequency a DSL page takes.
uint64_t ColumnBandLimit();

// RasterIndex from a "Freq. max" text (kHz, or Hz on the voice page);
// the new step in Hz.
uint32_t SelectRasterStep(const std::string& freqMaxText, bool voice);

// 1 when frequency (Hz) is a whole multiple of step.
int IsOnRaster(uint32_t frequency, uint32_t step);

struct RasterView {
  // Set only on the DSL and voice pages; the raster line in the current
  // language.
  bool shown = false;
  std::string text;
  // Cells inside the cable frequency range but off the raster. The page
  // does not mark them.
  int offRaster = 0;
};

// The raster refresh of a page from the texts of "Freq. max" and of the
// eleven frequency cells: the raster line, and RasterIndex and step when
// "Freq. max" is usable. An edit with invalid characters reports 177 and
// counts as missing.
RasterView RefreshRaster(int32_t pageKind, const std::string& freqMax,
                         const std::string* const (&cells)[kFrequencyCells], uint32_t& step);

void InitFrequencyRaster();

}  // namespace pareditor
