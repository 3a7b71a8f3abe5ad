// Filling a bitmap from pixel values in one go, for pictures computed
// elsewhere (an emulated display, for instance).
#pragma once

#include <cstdint>

namespace gui {

class Bitmap;

// The bitmap takes the size width x height and the pixels, row after row,
// each 0x00RRGGBB (the top byte is ignored).
void SetBitmapPixels(Bitmap& bitmap, int width, int height, const uint32_t* pixels);

}  // namespace gui
