/*
 * Draws the static part of a velocity page. The page number picks one of three title templates and
 * the frame sizes, and the same five factors are then converted to that page's quantity. Only the
 * factors are stored, so the three pages can't disagree. Drawing goes to plane 0, and DrawPlane is
 * set to it again before the battery gauge.
 */
#include "firmware/bridge/velocity_pages.h"

#include "firmware/core/draw_helpers.h"
#include "firmware/core/hardware.h"
#include "firmware/core/text_engine.h"

namespace firmware {

namespace {

constexpr TemplateText T(std::int32_t x, std::uint8_t y, TextId id) { return {{{x, y}, {x, y}, {x, y}}, id}; }
constexpr TemplateText kEnd{};
constexpr TemplateText kVelocityFactorPage[] = {T(3160, 4, kTextPvfTitle), kEnd};
constexpr TemplateText kVelocityPage[] = {T(3160, 4, kTextVelocityTitle), kEnd};
constexpr TemplateText kHalfVelocityPage[] = {T(3160, 4, kTextHalfVelocityTitle), kEnd};

void DrawTypicalVelocities(std::uint8_t page) {
  static constexpr double kFactors[] = {0.530, 0.640, 0.665, 0.725, 0.880};
  static constexpr TextId kCables[] = {kTextPvc, kTextJellyFilled, kTextPolyethylene, kTextPaper50, kTextPaper45};
  SelectLcdFont(kFontNormal);
  for (int i = 0; i < 5; ++i) {
    const auto y = static_cast<std::uint8_t>(84 + 12 * i);
    SetTextPosition(44, y);
    DrawTextId(kCables[i]);
    SetTextPosition(214, y);
    // A factor times 300 gives V and times 150 gives V/2. Below 100 the V/2 value gets a decimal:
    // 0.640 shows as 96.0, but 0.725 gives 108.75 and shows as 109.
    const double f = kFactors[i];
    if (page == 101)
      LcdPrintf("%5.3f", f);
    else if (page == 102)
      LcdPrintf("%4.0f", f * 300);
    else if (f * 150 < 100)
      LcdPrintf("%4.1f", f * 150);
    else
      LcdPrintf("%4.0f", f * 150);
  }
}

}  // namespace

void DrawVelocityPage(std::uint8_t page) {
  ClearLayer(kPlane0);
  DrawPlane = kPlane0;
  SelectLcdFont(kFontNormal);
  DrawScreenTemplate(page == 101 ? kVelocityFactorPage : page == 102 ? kVelocityPage : kHalfVelocityPage);
  DrawFrame(36, page == 102 ? 34 : 28, 247, page == 102 ? 20 : 32, 1);
  DrawFrame(36, 66, 247, 78, 1);
  if (page == 101) DrawHLine(85, 44, 166, 1);
  if (page == 103) {
    if (FirmwareLanguage == 1)
      DrawHLine(74, 44, 166, 1);
    else
      DrawHLine(81, 44, 164, 1);
  }
  DrawTypicalVelocities(page);
  DrawPlane = kPlane0;
  DrawBatteryGauge();
  SelectLcdFont(kFontNormal);
}

}  // namespace firmware
