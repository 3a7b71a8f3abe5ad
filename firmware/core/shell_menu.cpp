/*
 * Builds the menu bar as a tree of plain items for the window host, and turns the command numbers
 * the host sends back into actions. Popups carry command 0; the items below them carry the number
 * that RunShellCommand switches on. The check marks are worked out from MovieMode each time they
 * are asked for.
 */
#include "firmware/core/shell_menu.h"

#include "firmware/core/host.h"
#include "firmware/core/init_keys.h"
#include "firmware/core/movie.h"

namespace firmware {

const char* const kAboutTitle = "About";
const char* const kAboutText =
    "VKT2+\n"
    "vAVA VUZI VIZAVIDEV\n"
    "Demo program\n"
    "Version: 5.58IE2\n"
    "\n"
    "Service and support: see the instrument's documentation.";

std::vector<ShellMenuItem> ShellMenuBar(bool displayMode) {
  ShellMenuItem file{"&File", 0, {{"&Display", kMenuDisplay, {}}}};
  if (!displayMode)
    file.items.push_back({"&Movie", 0,
                          {{"&Play", kMenuMoviePlay, {}}, {"&Record", kMenuMovieRecord, {}},
                           {"&Delete", kMenuMovieDelete, {}}}});
  file.items.push_back({"E&xit", kMenuExit, {}});
  std::vector<ShellMenuItem> bar{file};
  // File is at index 0. With Copy at index 1, Help moves to index 2; without it, Help is at index
  // 1.
  if (displayMode) bar.push_back({"&Copy", kMenuCopy, {}});
  bar.push_back({"&Help", 0, {{"&About", kMenuAbout, {}}}, true});
  return bar;
}

ShellMenuItem ContinueMenuItem() { return {"Con&tinue", kMenuContinue, {}}; }

bool RunShellCommand(int command) {
  switch (command) {
    case kMenuContinue: ReadInitKeys(); return true;
    case kMenuMovieDelete: MovieDelete(); return true;
    case kMenuMoviePlay: MoviePlay(); return true;
    case kMenuMovieRecord: MovieRecord(); return true;
    case kMenuExit: RequestQuit(); return true;
    // False leaves the command to the caller, as for kMenuCopy.
    default: return false;
  }
}

bool MoviePlayChecked() { return MovieMode == kMoviePlaying; }
bool MovieRecordChecked() { return MovieMode == kMovieRecording; }

}  // namespace firmware
