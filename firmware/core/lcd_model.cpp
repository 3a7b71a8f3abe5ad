/*
 * Keeps the display as six bitmaps plus the settings that decide how they are shown. Drawing calls
 * and setters change this state and mark LcdDirty instead of painting. ComposeDisplay merges the
 * three planes of the selected set, and ComposeDisplayImage turns that result into the two current
 * colours. LEDs skip this path and reach the host at once.
 */
#include "firmware/core/lcd_model.h"

#include <algorithm>
#include <cstdlib>

#include "firmware/core/host.h"

namespace firmware {

LcdModel Lcd;
bool LcdDirty = false;

const LedEntry kLedEntries[2] = {
    {"MEAS", 33, 184, 12, 6, {0, 0, 0}, {0, 255, 0}},
    {"REMOTE", 33, 234, 12, 6, {0, 0, 0}, {0, 255, 0}},
};

namespace {

bool ValidBitmap(int bitmap) { return bitmap >= 0 && bitmap < kLcdBitmapCount; }

void SetPixel(LcdBitmap& plane, int x, int y, bool on) {
  // Both axes need the check: x = 320 in row 0 would otherwise land on the first pixel of row 1.
  if (x < 0 || x >= kLcdWidth || y < 0 || y >= kLcdHeight) return;
  plane[static_cast<std::size_t>(y * kLcdWidth + x)] = on ? 1 : 0;
}

}  // namespace

void ResetLcd() {
  // The model's default colours already match backlight off and normal contrast, so no recompute
  // is needed.
  Lcd = LcdModel{};
  LcdDirty = true;
}

void LcdFillRect(int left, int top, int right, int bottom, bool on, int bitmap) {
  if (!ValidBitmap(bitmap)) return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, kLcdWidth);
  bottom = std::min(bottom, kLcdHeight);
  LcdBitmap& plane = Lcd.bitmaps[static_cast<std::size_t>(bitmap)];
  for (int y = top; y < bottom; ++y) {
    auto row = plane.begin() + y * kLcdWidth;
    // The inner max keeps the range from running backwards: left 50 and right 20 become 50 to 50,
    // which fills nothing.
    std::fill(row + left, row + std::max(left, right), on ? 1 : 0);
  }
  LcdDirty = true;
}

void LcdLine(int x1, int y1, int x2, int y2, bool on, int bitmap) {
  if (!ValidBitmap(bitmap)) return;
  LcdBitmap& plane = Lcd.bitmaps[static_cast<std::size_t>(bitmap)];
  // Bresenham, stopping before the end point as the display's line operation does.
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  // dy is negative, so err balances both axes. From (0,0) to (3,1) it starts at 3 - 1 = 2 and
  // draws (0,0), (1,0) and (2,1).
  int err = dx + dy;
  int x = x1, y = y1;
  // Equal end points draw nothing.
  while (x != x2 || y != y2) {
    SetPixel(plane, x, y, on);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  LcdDirty = true;
}

void LcdRecomputeColours() {
  Lcd.offColour = Lcd.backlight ? LcdColour{255, 255, 255} : LcdColour{128, 128, 128};
  // Reduced contrast lightens lit pixels from black to a grey half as bright as the background,
  // rounded up.
  if (Lcd.contrast)
    Lcd.onColour = Lcd.backlight ? LcdColour{128, 128, 128} : LcdColour{64, 64, 64};
  else
    Lcd.onColour = LcdColour{0, 0, 0};
  LcdDirty = true;
}

void LcdBacklight(int mode) {
  if (mode < 0 || mode > 2) return;
  Lcd.backlight = mode == 2 ? !Lcd.backlight : mode;
  LcdRecomputeColours();
}

void LcdContrast(int mode) {
  if (mode < 0 || mode > 2) return;
  Lcd.contrast = mode == 2 ? !Lcd.contrast : mode;
  LcdRecomputeColours();
}

void LcdEnableLayer(int plane, bool shown) {
  if (plane < 0 || plane > 2) return;
  Lcd.planeEnabled[static_cast<std::size_t>(plane)] = shown;
  LcdDirty = true;
}

void LcdSelectLayerSet(int set) {
  if (set != 0 && set != 1) return;
  Lcd.layerSet = set;
  LcdDirty = true;
}

void LcdPutPixel(int x, int y, bool on, int bitmap) {
  if (!ValidBitmap(bitmap)) return;
  SetPixel(Lcd.bitmaps[static_cast<std::size_t>(bitmap)], x, y, on);
  LcdDirty = true;
}

void LcdPutBits(int x, int y, std::uint8_t bits, int bitmap, int count) {
  if (!ValidBitmap(bitmap)) return;
  LcdBitmap& plane = Lcd.bitmaps[static_cast<std::size_t>(bitmap)];
  // Zero bits clear their pixels: bits 0xA0 with count 3 sets x, clears x + 1 and sets x + 2.
  for (int i = 0; i < std::min(count, 8); ++i) SetPixel(plane, x + i, y, (bits >> (7 - i)) & 1);
  LcdDirty = true;
}

bool LcdPixel(int bitmap, int x, int y) {
  if (!ValidBitmap(bitmap) || x < 0 || x >= kLcdWidth || y < 0 || y >= kLcdHeight) return false;
  return Lcd.bitmaps[static_cast<std::size_t>(bitmap)][static_cast<std::size_t>(y * kLcdWidth + x)] != 0;
}

void SetLed(int led, bool on) {
  if (led != 0 && led != 1) return;
  Lcd.leds[static_cast<std::size_t>(led)] = on;
  if (Host* host = CurrentHost()) host->LedChanged(led, on);
}

void ComposeDisplay(ComposedDisplay& out) {
  // Set 1 starts at bitmap 3.
  const std::size_t base = static_cast<std::size_t>(Lcd.layerSet) * 3;
  const LcdBitmap& p0 = Lcd.bitmaps[base];
  const LcdBitmap& p1 = Lcd.bitmaps[base + 1];
  const LcdBitmap& p2 = Lcd.bitmaps[base + 2];
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::uint8_t a = Lcd.planeEnabled[0] ? (p0[i] != 0) : 0;
    // XOR makes plane 1 invert plane 0, so two lit pixels cancel; plane 2 then lights its pixels
    // whatever lies below. Comparing with 0 first reduces each byte to 0 or 1, so differing
    // nonzero values still cancel.
    if (Lcd.planeEnabled[1]) a ^= (p1[i] != 0);
    if (Lcd.planeEnabled[2]) a |= (p2[i] != 0);
    out[i] = a;
  }
}

std::uint32_t ColourArgb(LcdColour colour) {
  return 0xFF000000u | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

void ComposeDisplayImage(DisplayImage& out) {
  ComposedDisplay lit;
  ComposeDisplay(lit);
  const std::uint32_t on = ColourArgb(Lcd.onColour), off = ColourArgb(Lcd.offColour);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = lit[i] ? on : off;
}

}  // namespace firmware
