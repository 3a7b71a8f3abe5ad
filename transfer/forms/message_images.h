// The pictures of the error banner and of the message box: a red disc with
// a cross, a yellow triangle with "!", a blue disc with "?".
#pragma once

#include "gui/gui.h"

namespace transfer {

enum class MessageImage { Error, Warning, Question };

// A square picture of size x size pixels.
gui::Bitmap DrawMessageImage(MessageImage kind, int size);

}  // namespace transfer
