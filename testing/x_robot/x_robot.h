// A person at the keyboard and mouse of the X server the program runs on:
// moves and clicks the pointer and presses keys through the XTEST
// extension, so that every event reaches the program through the server as
// a real one does, and reads back what the server shows.
#pragma once

#include <cstdint>
#include <string>

struct _XDisplay;

namespace vkt_testing {

class XRobot {
 public:
  XRobot();
  ~XRobot();
  XRobot(const XRobot&) = delete;
  XRobot& operator=(const XRobot&) = delete;

  // False when no X server (or no XTEST) is reachable through DISPLAY.
  bool Connected() const { return display_ != nullptr; }
  // Moves the pointer to (x, y) of the screen and clicks the left button.
  void Click(int x, int y);
  // Presses and releases a key given by its X name ("Escape", "Return").
  void Key(const std::string& keyName);
  // Asks a top-level window to close as a window manager's close box does
  // (WM_DELETE_WINDOW); the server has no window manager to draw one.
  void AskToClose(unsigned long window);
  // The luminance (0 black to 255 white) of the darkest pixel the server
  // shows inside the rectangle of the screen.
  int DarkestLuminance(int left, int top, int width, int height);

 private:
  void Flush();
  ::_XDisplay* display_ = nullptr;
};

}  // namespace vkt_testing
