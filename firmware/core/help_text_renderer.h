// The help-text renderer: a help text of block A (2001-2100), B (2101-2200)
// or C (2201 and up) drawn word by word from the top of the page with its
// markup, word wrap and the device's words put in.
//
// Markup: a blank and line feed separate words; byte 9 with up to three
// digits sets TextX, 11 TextY, 13 the left margin of later lines; byte 12
// with '1', '2' or '3' selects font 0, 1 or 2.
#pragma once

#include <cstddef>

#include "firmware/core/text_ids.h"

namespace firmware {

// Renders one help text (NUL-terminated, in the fonts' code page).
void RenderHelpText(const char* text);
// The text of id in the current language from its block; ids outside the
// block draw nothing.
void RenderHelpTextA(TextId id);
void RenderHelpTextB(TextId id);
void RenderHelpTextC(TextId id);

// The word as it is drawn: the device's type, bandwidth, lowest level and
// impedance lists in place of their keywords; any other word unchanged.
void SubstituteDeviceName(const char* word, char* out, std::size_t size);

}  // namespace firmware
