// The pictures of the editor: its tool images (index 0 load, 1 load
// greyed, 6 get, 7 get greyed; the others blank) and the splash picture.
#pragma once

#include "gui/gui.h"

namespace pareditor {

inline constexpr int kImageLoad = 0;
inline constexpr int kImageLoadGreyed = 1;
inline constexpr int kImageGet = 6;
inline constexpr int kImageGetGreyed = 7;

// Fills list (28 x 24) with the eight images.
void DrawEditorToolImages(gui::ImageList& list);
gui::Bitmap DrawSplashPicture();

}  // namespace pareditor
