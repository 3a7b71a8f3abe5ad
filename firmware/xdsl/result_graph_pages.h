// The fixed part of the automatic test's result pages: the templates, the
// dotted graph frames with their value labels, the frequency and tone axes,
// the limit shading from the cable limits and the line label. Pages 101-103
// are the reflectometer's velocity pages (velocity_pages.h).
#pragma once

#include <cstdint>

namespace firmware {

// The band word of the last page drawn.
extern std::int16_t GraphBandWord;

// page: the codes of the result lists and curve pages, 101-103 the velocity
// pictures; variant: the line on curve pages, 'S' for a short result list.
void DrawResultGraphPage(std::uint8_t page, std::uint8_t variant, std::int16_t band);

void DrawLimitShading(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t fmin,
                      std::int32_t fmax, std::int32_t vmin, std::int32_t vmax, const std::int16_t* breakpoints,
                      const std::int16_t* limits, std::int32_t count, bool minima);
// The same with a column of the cable limits (12 little-endian words).
void DrawLimitColumnShading(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                            std::int32_t fmin, std::int32_t fmax, std::int32_t vmin, std::int32_t vmax,
                            const std::uint8_t* column, bool minima);

void DrawLineLabelAt(std::int32_t x, std::int32_t y, std::uint8_t line);
void DrawFrequencyAxis(std::int32_t x, std::int32_t y, std::int16_t band);
void DrawAdslPointAxis(std::int32_t x, std::int32_t y);
void DrawToneAxisDown(std::int32_t x, std::int32_t y);
void DrawToneAxisUp(std::int32_t x, std::int32_t y);

}  // namespace firmware
