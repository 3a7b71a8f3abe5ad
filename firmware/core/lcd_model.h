// The instrument's display as the demo emulates it: a 320 x 240 monochrome
// panel whose controller keeps two sets of three graphic planes, combined for
// output and coloured by backlight and contrast, plus the two front-panel LEDs.
//
// Plain data and operations only; both the window host and the headless test
// host show the display through ComposeDisplay, so they see the same picture.
#pragma once

#include <array>
#include <cstdint>

namespace firmware {

inline constexpr int kLcdWidth = 320;
inline constexpr int kLcdHeight = 240;
// Bitmaps 0-2 are planes 0-2 of layer set 0 (the normal screen), 3-5 the
// planes of layer set 1 (the overlay).
inline constexpr int kLcdBitmapCount = 6;

// One byte per pixel, row after row: nonzero is on.
using LcdBitmap = std::array<std::uint8_t, kLcdWidth * kLcdHeight>;

struct LcdColour {
  std::uint8_t red, green, blue;
  friend bool operator==(const LcdColour&, const LcdColour&) = default;
};

struct LcdModel {
  std::array<LcdBitmap, kLcdBitmapCount> bitmaps{};
  int layerSet = 0;                                // 0 or 1: which bitmaps are composed
  std::array<bool, 3> planeEnabled{true, true, true};
  int backlight = 0;                               // 0 off, 1 on
  int contrast = 0;                                // 0 normal, 1 reduced
  LcdColour offColour{128, 128, 128};
  LcdColour onColour{0, 0, 0};
  std::array<bool, 2> leds{};                      // 0 MEAS, 1 REMOTE
};

extern LcdModel Lcd;
// Set by every change of a bitmap, flag, layer set or colour; the next
// message pump repaints the display and clears it.
extern bool LcdDirty;

// Fresh display as the window creates it: all bitmaps cleared, planes shown,
// set 0, backlight off, normal contrast, LEDs off.
void ResetLcd();

// The display controller's operations. Bitmap, plane and set indexes out of
// range are ignored; every pixel outside the panel is clipped.
// Fills left..right-1 x top..bottom-1.
void LcdFillRect(int left, int top, int right, int bottom, bool on, int bitmap);
// Straight line from (x1, y1) towards (x2, y2), the end point itself not drawn.
void LcdLine(int x1, int y1, int x2, int y2, bool on, int bitmap);
// 0 off, 1 on, 2 toggle; other values ignored. Colours follow.
void LcdBacklight(int mode);
// 0 normal, 1 reduced, 2 toggle; other values ignored. Colours follow.
void LcdContrast(int mode);
void LcdEnableLayer(int plane, bool shown);
void LcdSelectLayerSet(int set);
void LcdRecomputeColours();
void LcdPutPixel(int x, int y, bool on, int bitmap);
// Pixels (x + i, y) for i < count take bit 7 - i of bits.
void LcdPutBits(int x, int y, std::uint8_t bits, int bitmap, int count);
// Reads one pixel; false outside the panel or for a bad bitmap index.
bool LcdPixel(int bitmap, int x, int y);

// The two LEDs on the front panel, in the main window's client area.
struct LedEntry {
  const char* name;
  int x, y, width, height;
  LcdColour offColour, onColour;
};
extern const LedEntry kLedEntries[2];

// LED 0 (MEAS) or 1 (REMOTE) on or off; tells the host. Other LEDs ignored.
void SetLed(int led, bool on);

// The combined picture: plane 0 of the current set (if shown), XOR plane 1
// (if shown), OR plane 2 (if shown). One byte per pixel, nonzero = on.
using ComposedDisplay = std::array<std::uint8_t, kLcdWidth * kLcdHeight>;
void ComposeDisplay(ComposedDisplay& out);
// The same picture coloured: 0xFFRRGGBB per pixel, row after row.
using DisplayImage = std::array<std::uint32_t, kLcdWidth * kLcdHeight>;
void ComposeDisplayImage(DisplayImage& out);
std::uint32_t ColourArgb(LcdColour colour);

}  // namespace firmware
