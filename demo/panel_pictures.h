// The pictures of the front panel: the panel itself behind the display,
// keys and LEDs, and an up and a down picture of each of the 28 keys. They
// are drawn here rather than loaded, so the program needs no files beside it.
#pragma once

#include "firmware/core/panel_keys.h"
#include "gui/bitmap.h"

namespace demo {

inline constexpr int kPanelWidth = 575;
inline constexpr int kPanelHeight = 370;

// What screen readers and test robots call each key, by PanelKeyIndex.
extern const char* const kPanelKeyNames[firmware::kPanelKeyCount];

gui::Bitmap FrontPanelPicture();
// The key's face at rest (down false) or pressed.
gui::Bitmap KeyPicture(firmware::PanelKeyIndex key, bool down);

}  // namespace demo
