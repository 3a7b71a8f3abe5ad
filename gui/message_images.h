// The pictures of the programs' error banners and message boxes: a red
// disc with a cross, a yellow triangle with "!", a blue disc with "?".
#pragma once

#include "gui/bitmap.h"

namespace gui {

enum class MessageImage { Error, Warning, Question };

// A square picture of size x size pixels.
Bitmap DrawMessageImage(MessageImage kind, int size);

}  // namespace gui
