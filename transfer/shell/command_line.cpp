#include "transfer/shell/command_line.h"

#include <string>

#include "common/bounded_text.h"
#include "transfer/shell/shell_state.h"

namespace transfer {

void ParseCommandLine(const char* line) {
  common::CopyText(CommandLineFile, line);
  DebugSwitch = 0;
  FullToneRangeSwitch = 0;
  const std::string text = CommandLineFile;
  std::string pending;
  size_t cursor = 0;
  // Each pass takes a name if the cursor is not on a dash, then reads
  // switches until a character that is not a dash begins the next pass.
  while (cursor < text.size()) {
    pending.clear();
    if (text[cursor] != '-') {
      pending = text.substr(cursor);
      cursor = text.size();
    }
    while (cursor < text.size()) {
      if (text[cursor] == ' ') ++cursor;
      if (cursor >= text.size() || text[cursor] != '-') break;
      const char letter = cursor + 1 < text.size() ? text[cursor + 1] : '\0';
      if (letter == 'd' || letter == 'D') DebugSwitch = 1;
      if (letter == 'f' || letter == 'F') FullToneRangeSwitch = 1;
      while (cursor < text.size() && text[cursor] != ' ') ++cursor;
    }
  }
  common::CopyText(CommandLineFile, pending.c_str());
}

}  // namespace transfer
