#include "firmware/core/shell_command_line.h"

#include <cctype>
#include <cstring>

#include "common/bounded_text.h"
#include "firmware/core/shell_state.h"

namespace firmware {

void ShellCommandLine(const char* text) {
  if (!text) return;
  const char* at = text;
  // The configuration digit has no effect (SelectConfiguration fixes it); a
  // digit not followed by a blank leaves nothing else to match.
  if (text[0] == '-' && std::isdigit(static_cast<unsigned char>(text[1])) && text[2] == ' ') at = text + 3;
  if (std::strncmp(at, "-d", 2) == 0) {
    DisplayMode = true;
    if (at[2] != '\0' && at[2] != ' ') common::CopyText(InitKeyFileName, at + 2);
  } else if (std::strncmp(at, "-m", 2) == 0) {
    // The movie name may come as an argument of its own; the blanks before
    // it are no part of the name.
    const char* name = at + 2;
    while (*name == ' ') ++name;
    if (*name != '\0') common::CopyText(MovieFileName, name);
  }
}

}  // namespace firmware
