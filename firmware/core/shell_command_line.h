// The demo's command line: an optional "-" with a configuration digit and a
// blank, then "-d" with an optional key-sequence file name or "-m" with an
// optional movie file name.
#pragma once

namespace firmware {

// Sets DisplayMode, InitKeyFileName and MovieFileName from the text. Names
// are cut to 259 characters.
void ShellCommandLine(const char* text);

}  // namespace firmware
