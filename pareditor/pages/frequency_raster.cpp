/*
 * Turns the highest frequency typed on a DSL or voice page into a raster step and counts the cable
 * frequencies that miss it. RefreshRaster reads the texts, checks the maximum against its limits
 * and has SelectRasterStep choose the band, which stays in the shared RasterIndex. ColumnBandLimit
 * reads that index later, so a column check goes by the band chosen last.
 */
#include "pareditor/pages/frequency_raster.h"

#include <cstdio>
#include <optional>

#include "common/lang_text.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/value_conversions.h"

namespace pareditor {

int32_t RasterIndex = 0;

namespace {

const common::MultiLangText kRasterLabel{"Frequency raster: ", "Frequenzraster: ", "Растр частоты: "};
const common::MultiLangText kKhz{"kHz", " ", "кГц"};
const common::MultiLangText kHz{"Hz", " ", "Гц"};

// Hz from a page's unit without wrapping.
uint64_t ToHz(uint32_t value, bool voice) { return voice ? value : uint64_t{value} * 1000; }

// "Freq. max" and the cable frequencies of a page, in its own units.
struct PageFrequencies {
  size_t freqMaxLimit;
  size_t cableFreqLimit;
};
std::optional<PageFrequencies> FrequenciesOf(int32_t pageKind) {
  switch (pageKind) {
    case 1: return PageFrequencies{12, 37};
    case 3: return PageFrequencies{18, 43};
    case 7: return PageFrequencies{24, 51};
    default: return std::nullopt;
  }
}

// A usable value: not empty and digits only (else 177 was reported).
std::optional<uint32_t> ReadWhole(const std::string& text) {
  if (text.empty() || !CheckNumberText(kUnsignedText, text.c_str())) return std::nullopt;
  return TextToUInt(text.c_str());
}

// The limits are kept in the page's own unit, so both are scaled like the value before comparing;
// the two ends count as inside.
bool InLimit(uint64_t hz, const ParamLimit& limit, bool voice) {
  return ToHz(static_cast<uint32_t>(limit.min), voice) <= hz && hz <= ToHz(static_cast<uint32_t>(limit.max), voice);
}

}  // namespace

uint64_t ColumnBandLimit() {
  const uint32_t band = RasterBands[RasterIndex];
  return band == 2000000 ? 2200000 : band;
}

uint32_t SelectRasterStep(const std::string& freqMaxText, bool voice) {
  const uint64_t frequency = ToHz(TextToUInt(freqMaxText.c_str()), voice);
  // Starts at 1 so that i - 1 is never negative; a maximum above 1000000 Hz stops at once and
  // takes the widest band. For 300 kHz the loop passes 1000000 and 500000, stops at 200000 and
  // leaves index 2: band 500000, step 10000 Hz.
  int32_t i = 1;
  while (RasterBands[i] != 0 && RasterBands[i] >= frequency) ++i;
  RasterIndex = i - 1;
  return RasterBands[RasterIndex] / 50;
}

// The zero test comes first, as a remainder by 0 is undefined.
int IsOnRaster(uint32_t frequency, uint32_t step) { return step != 0 && frequency % step == 0 ? 1 : 0; }

RasterView RefreshRaster(int32_t pageKind, const std::string& freqMax,
                         const std::string* const (&cells)[kFrequencyCells], uint32_t& step) {
  RasterView view;
  const std::optional<PageFrequencies> page = FrequenciesOf(pageKind);
  if (!page) return view;
  view.shown = true;
  const bool voice = pageKind == 7;
  const std::optional<uint32_t> max = ReadWhole(freqMax);
  std::optional<uint32_t> values[kFrequencyCells];
  for (size_t i = 0; i < kFrequencyCells; ++i) values[i] = ReadWhole(*cells[i]);
  view.text = common::GetLangText(kRasterLabel);
  // A missing or out-of-range maximum leaves step and RasterIndex at their former values.
  if (!max || !InLimit(ToHz(*max, voice), ParamLimits[page->freqMaxLimit], voice)) {
    view.text += "????";
    return view;
  }
  step = SelectRasterStep(freqMax, voice);
  char line[32];
  std::snprintf(line, sizeof line, "%d %s", static_cast<int>(voice ? step : step / 1000),
                common::GetLangText(voice ? kHz : kKhz));
  view.text += line;
  for (const std::optional<uint32_t>& value : values) {
    if (!value) continue;
    const uint64_t hz = ToHz(*value, voice);
    if (InLimit(hz, ParamLimits[page->cableFreqLimit], voice) && !IsOnRaster(static_cast<uint32_t>(hz), step)) {
      ++view.offRaster;
    }
  }
  return view;
}

void InitFrequencyRaster() { RasterIndex = 0; }

}  // namespace pareditor
