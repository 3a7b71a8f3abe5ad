// The demo window's menu bar: which items it holds, and what the commands
// that need no window do. "&Copy", "&Display" and "&About" show or copy
// something and belong to the window host.
#pragma once

#include <vector>

namespace firmware {

enum ShellMenuCommand : int {
  kMenuContinue = 89,
  kMenuCopy = 90,
  kMenuMovieDelete = 91,
  kMenuMoviePlay = 92,
  kMenuMovieRecord = 93,
  kMenuDisplay = 97,
  kMenuAbout = 98,
  kMenuExit = 99,
};

struct ShellMenuItem {
  const char* caption;
  int command;                        // 0 for a popup
  std::vector<ShellMenuItem> items;   // of a popup
  bool rightJustified = false;
};

// "&File" (with "&Movie" unless in display mode), "&Copy" in display mode,
// "&Help" right-justified. "Con&tinue" is inserted at bar position 2 while a
// key-sequence file is paused.
std::vector<ShellMenuItem> ShellMenuBar(bool displayMode);
inline constexpr int kContinueBarPosition = 2;
ShellMenuItem ContinueMenuItem();

// Runs Continue, the movie commands and Exit; false for the others.
bool RunShellCommand(int command);

// Check marks of "&Play" and "&Record".
bool MoviePlayChecked();
bool MovieRecordChecked();

extern const char* const kAboutTitle;
extern const char* const kAboutText;

}  // namespace firmware
