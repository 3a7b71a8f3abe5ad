// Placing texts on the single-test screens: the positions of their templates
// (left, right-aligned and centred texts in font 1, one position for all
// languages) and single texts drawn at a point.
#pragma once

#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware::single_template {

constexpr TemplatePosition Right(std::int32_t x, std::uint8_t y) { return {2000 + x, y}; }
constexpr TemplatePosition Left(std::int32_t x, std::uint8_t y) { return {x, y}; }
constexpr TemplatePosition Centred(std::int32_t x, std::uint8_t y) { return {3000 + x, y}; }
constexpr TemplatePosition Title() { return Centred(160, 4); }
constexpr TemplateText Text(TemplatePosition p, TextId id) { return {{p, p, p}, id}; }
constexpr TemplateText kEndOfTemplate{{}, 0};

}  // namespace firmware::single_template
