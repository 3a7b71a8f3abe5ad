/*
 * Renders the window into a bitmap and copies it unless it is empty.
 */
#include "transfer/forms/window_copy.h"

namespace transfer {

bool CopyWindowToClipboard(const gui::Form& window) {
  gui::Bitmap image;
  window.WindowImage(image);
  if (image.Empty()) return false;
  return gui::CopyImageToClipboard(image);
}

}  // namespace transfer
