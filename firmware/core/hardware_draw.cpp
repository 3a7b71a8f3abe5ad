/*
 * Draws pixels, lines, fills and packed images into the LCD bitmaps and blanks whole layers. A
 * plane offset plus LayerSetBase gives the bitmap, so the same calls reach bitmaps 0-2 normally
 * and 3-5 between BeginOverlay and EndOverlay. Pixel and line calls take their plane from the
 * shared DrawPlane; layer clears and packed images do not depend on it. Line and layer erasures
 * are reported to an optional observer before the pixels change.
 */
#include "common/byte_order.h"
#include "firmware/core/hardware.h"
#include "firmware/core/lcd_model.h"

namespace firmware {

std::int32_t DrawPlane = kPlane0;
std::uint8_t LayerSetBase = 0;

namespace {

StatusLineFrameFunction statusLineFrame = nullptr;
EraseObserver eraseObserver = nullptr;

void ReportErased(int bitmap, int left, int top, int right, int bottom) {
  if (eraseObserver && bitmap >= 0) eraseObserver(bitmap, left, top, right, bottom);
}

// Bitmap of a plane offset in the current layer set, or -1.
int PlaneBitmap(std::int32_t planeOffset) {
  switch (planeOffset) {
    case kPlane0: return LayerSetBase;
    case kPlane1: return LayerSetBase + 1;
    case kPlane2: return LayerSetBase + 2;
    default: return -1;
  }
}

}  // namespace

void SetStatusLineFrameFunction(StatusLineFrameFunction function) { statusLineFrame = function; }
void SetEraseObserver(EraseObserver observer) { eraseObserver = observer; }

void PixelOn(std::int32_t x, std::int32_t y) { LcdPutPixel(x, y, true, PlaneBitmap(DrawPlane)); }
void PixelOff(std::int32_t x, std::int32_t y) { LcdPutPixel(x, y, false, PlaneBitmap(DrawPlane)); }

void DrawHLine(std::int32_t x, std::int32_t y, std::int32_t length, int colour) {
  const int bitmap = PlaneBitmap(DrawPlane);
  if (bitmap < 0) return;
  if (colour == 0) ReportErased(bitmap, x, y, x + length, y + 1);
  LcdLine(x, y, x + length, y, colour != 0, bitmap);
}

void ClearLine(std::int32_t y) {
  // The reported right and bottom edges are exclusive: eleven rows, y to y + 10, are blanked, so y
  // + 11 is passed.
  ReportErased(PlaneBitmap(DrawPlane), 0, y, kLcdWidth, y + 11);
  for (std::int32_t row = y; row <= y + 10; ++row)
    for (std::int32_t x = 0; x < kLcdWidth; ++x) PixelOff(x, row);
}

void ClearLayer(std::int32_t planeOffset) {
  const int bitmap = PlaneBitmap(planeOffset);
  if (bitmap < 0) return;
  // Rows 223-239 of plane 1 hold the status line, which outlives the screens.
  const int rows = planeOffset == kPlane1 ? 223 : kLcdHeight;
  ReportErased(bitmap, 0, 0, kLcdWidth, rows);
  LcdFillRect(0, 0, kLcdWidth, rows, false, bitmap);
}

void ClearLayer1Full() {
  ReportErased(PlaneBitmap(kPlane1), 0, 0, kLcdWidth, kLcdHeight);
  LcdFillRect(0, 0, kLcdWidth, kLcdHeight, false, PlaneBitmap(kPlane1));
}

void BeginOverlay() {
  // The base must change before the clears, or they would blank bitmaps 0-2 instead of 3-5. The
  // frame callback comes last, so the clears cannot wipe what it draws.
  LayerSetBase = 3;
  LcdSelectLayerSet(1);
  ClearLayer(kPlane0);
  ClearLayer(kPlane1);
  ClearLayer(kPlane2);
  if (statusLineFrame) statusLineFrame();
}

void EndOverlay() {
  LayerSetBase = 0;
  LcdSelectLayerSet(0);
}

void DrawPackedBitmap(PackedImage image, std::int32_t column, std::int32_t row, std::int32_t planeOffset) {
  const int bitmap = PlaneBitmap(planeOffset);
  if (bitmap < 0 || image.size() < kPackedImageHeader) return;
  const int width = common::ReadU16LE(image.data());
  const int rows = image[2];
  const std::uint8_t mask = image[4];
  const std::uint8_t marker = image[5];
  // Rows are padded to whole bytes: a width of 13 takes 2 bytes, and all 16 pixels are written.
  const int bytesPerRow = (width + 7) / 8;
  const long total = static_cast<long>(bytesPerRow) * rows;
  std::size_t pos = kPackedImageHeader;
  int runLeft = 0;
  std::uint8_t value = 0;
  for (long n = 0; n < total; ++n) {
    if (runLeft == 0) {
      if (pos >= image.size()) return;
      const std::uint8_t b = image[pos++];
      // A byte whose masked bits equal the marker starts a run; its other bits hold the length
      // less one. With mask and marker both 0xC0, 0xC4 repeats the next byte 5 times, while 0x41
      // is drawn once as it stands.
      if ((b & mask) == marker) {
        if (pos >= image.size()) return;
        value = image[pos++];
        runLeft = (b & ~mask & 0xFF) + 1;
      } else {
        value = b;
        runLeft = 1;
      }
    }
    --runLeft;
    const int y = row + static_cast<int>(n / bytesPerRow);
    const int x = column * 8 + static_cast<int>(n % bytesPerRow) * 8;
    LcdPutBits(x, y, value, bitmap, 8);
  }
}

}  // namespace firmware
