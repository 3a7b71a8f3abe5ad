// The demo's command line: an optional "-" with a configuration digit and a
// blank, then "-d" with an optional key-sequence file name directly after it
// or "-m" with an optional movie file name, directly or after blanks.
#pragma once

namespace firmware {

// Sets DisplayMode, InitKeyFileName and MovieFileName from the text. Names
// are cut to 259 characters.
void ShellCommandLine(const char* text);

}  // namespace firmware
