// What the programs ask of the desktop, with the Linux answers. The locale
// language and separators are common/system_locale.h, the program directory
// and its read-only check common/program_dir.h; local date and time are
// Clock::LocalNow().
#pragma once

#include "gui/types.h"

#include <string>
#include <vector>

namespace gui {

class Bitmap;

// The mouse cursor over the program's windows: a setting, not a stack.
// Only the hour-glass overrides the shapes of the controls.
void SetCursor(Cursor cursor);
Cursor GetCursor();

int ScreenWidth();
int ScreenHeight();

struct DisplayMode {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 0;
  int Frequency = 0;
  bool operator==(const DisplayMode&) const = default;
};
// Linux has no portable mode change: the list holds the current mode only,
// and a change is accepted only to that mode, which changes nothing.
std::vector<DisplayMode> DisplayModes();
bool ChangeDisplayMode(const DisplayMode& mode, bool testOnly);

// Opens an http:, https: or mailto: address with the desktop's handler;
// any other scheme is refused. Under test scripts the address is only
// noted.
bool OpenUrl(const std::string& url);

// The desktop's default application for files of a MIME type given as
// "type/subtype", as `xdg-mime query default` names it (its .desktop file
// name); empty when the desktop has none, xdg-mime is missing or the type is
// malformed. Under test scripts the answer is the scripted one and the
// question is noted.
std::string DefaultFileHandler(const std::string& mimeType);

// Opens an existing local file, given by its absolute path, with the
// desktop's handler of its type (xdg-open) and returns without waiting for
// it; false when the path is not a regular file or the opener cannot be
// started. Under test scripts the path is only noted.
bool OpenLocalFile(const std::string& path);

// The desktop the program's windows appear on: the platform and its
// display (X display, Wayland socket), e.g. "xcb :1".
std::string CurrentDisplayName();

// Single instance: holds a lock keyed by the title and the display while it
// lives, so a copy on another desktop runs as well. Only a lock held by
// another live process counts as another instance: when the lock file cannot
// be made at all, this copy runs without it and says so on stderr.
class InstanceLock {
 public:
  // The lock lives in lockDir; empty: the user's runtime directory, or the
  // temporary one where there is none.
  explicit InstanceLock(const std::string& title, const std::string& display = CurrentDisplayName(),
                        const std::string& lockDir = {});
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // Another running instance holds the lock of this title.
  bool AnotherInstanceRuns() const { return anotherRuns_; }
  // One line on stderr for a copy that ends because another runs.
  void SayWhyThisCopyEnds() const;

 private:
  std::string title_;
  std::string display_;
  bool anotherRuns_ = false;
  void* lock_ = nullptr;
};

bool CopyImageToClipboard(const Bitmap& image);
// The image on the clipboard, if any.
bool ClipboardImage(Bitmap& image);

}  // namespace gui
