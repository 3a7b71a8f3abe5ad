// The pictures of the main window's tool buttons, drawn at start: for each
// button its normal and its disabled look, and the comment button's look
// for a result that carries auxiliary texts.
#pragma once

#include "gui/gui.h"

namespace transfer {

inline constexpr int kToolImageCount = 21;

// Fills list (28 x 24) with the 21 images in their index order.
void DrawToolImages(gui::ImageList& list);

}  // namespace transfer
