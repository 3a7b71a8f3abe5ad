// The Copy command: the picture of a window onto the clipboard. The picture
// is the window's own rendering, frame included; windows that cover it are
// not in it.
#pragma once

#include "gui/gui.h"

namespace transfer {

// False when nothing could be put on the clipboard.
bool CopyWindowToClipboard(const gui::Form& window);

}  // namespace transfer
