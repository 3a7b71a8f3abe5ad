// The parameter file named on the command line or dropped on the window.
#pragma once

#include <cstddef>

namespace pareditor {

// The file name in text: after a leading double quote up to the next one
// (or the end), else the whole text; into name[size], cut. Empty text
// gives an empty name.
void PendingFileName(const char* text, char* name, size_t size);

}  // namespace pareditor
