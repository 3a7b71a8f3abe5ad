// The suite's own picture for the title bars of its windows, drawn here so
// that no window shows the toolkit's logo: the handheld instrument with its
// screen showing a trace, and the copper pair it tests leaving its top.
#pragma once

#include "gui/bitmap.h"

namespace gui {

inline constexpr int kSuiteIconSize = 32;
// The background of the picture, which the title bars show through.
inline constexpr Color kSuiteIconClear = clFuchsia;

Bitmap DrawSuiteIcon();

}  // namespace gui
