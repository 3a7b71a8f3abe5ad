// A person at the keyboard and mouse of the X server the program runs on:
// moves and clicks the pointer and presses keys through the XTEST
// extension, so that every event reaches the program through the server as
// a real one does, and reads back what the server shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  // A top-level window the server shows, as a person sees it: its title
  // and where its inside is on the screen (under a window manager the
  // program's window inside the frame the manager draws around it).
  struct ShownWindow {
    unsigned long window = 0;
    std::string title;
    int left = 0, top = 0, width = 0, height = 0;
  };
  // The shown top-level windows, bottom to top of the stacking order.
  std::vector<ShownWindow> ShownWindows();
  // The top-level window that has the keyboard focus (0: none, or the
  // focus follows the pointer).
  unsigned long FocusWindow();
  // What the window manager lets the user do with a window (its
  // _NET_WM_ALLOWED_ACTIONS without the prefix: "CLOSE", "MAXIMIZE_HORZ");
  // empty on a bare server.
  std::vector<std::string> AllowedActions(unsigned long window);
  // Moves the pointer to (x, y) of the screen, no button pressed.
  void MoveTo(int x, int y);
  // Moves the pointer to (x, y) of the screen and clicks the left button.
  void Click(int x, int y);
  // Clicks (x, y) inside the topmost shown window with this title; false
  // when none shows.
  bool ClickWindow(const std::string& title, int x, int y);
  // Presses and releases a key given by its X name ("Escape", "Return").
  void Key(const std::string& keyName);
  // The same with a modifier key ("Alt_L", "Control_L") held down.
  void KeyWith(const std::string& modifierName, const std::string& keyName);
  // Asks a top-level window to close as a window manager's close box does
  // (WM_DELETE_WINDOW), whether or not a window manager draws one.
  void AskToClose(unsigned long window);
  // The luminance (0 black to 255 white) of the darkest pixel the server
  // shows inside the rectangle of the screen.
  int DarkestLuminance(int left, int top, int width, int height);
  // The luminance of every pixel of the rectangle, row by row; empty when
  // the server cannot give it.
  std::vector<uint8_t> Luminances(int left, int top, int width, int height);

 private:
  void Flush();
  void Press(const std::string& keyName, bool down);
  ::_XDisplay* display_ = nullptr;
};

}  // namespace vkt_testing
