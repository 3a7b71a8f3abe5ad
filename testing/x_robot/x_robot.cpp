#include "testing/x_robot/x_robot.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <vector>

namespace vkt_testing {

namespace {
// The windows of the program under test come and go while the robot looks
// at them: a window gone between listing and reading it is no failure.
int IgnoreGoneWindows(Display*, XErrorEvent*) { return 0; }
}  // namespace

XRobot::XRobot() {
  display_ = XOpenDisplay(nullptr);
  if (!display_) return;
  XSetErrorHandler(IgnoreGoneWindows);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XRobot::~XRobot() {
  if (display_) XCloseDisplay(display_);
}

void XRobot::Flush() { XSync(display_, False); }

void XRobot::MoveTo(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  Flush();
}

void XRobot::Click(int x, int y) {
  MoveTo(x, y);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  Flush();
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  Flush();
}

void XRobot::Press(const std::string& keyName, bool down) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str()));
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  Flush();
}

void XRobot::Key(const std::string& keyName) {
  Press(keyName, true);
  Press(keyName, false);
}

void XRobot::KeyWith(const std::string& modifierName, const std::string& keyName) {
  Press(modifierName, true);
  Key(keyName);
  Press(modifierName, false);
}

std::vector<XRobot::ShownWindow> XRobot::ShownWindows() {
  std::vector<ShownWindow> shown;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return shown;
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable ||
        attributes.c_class != InputOutput) {
      continue;
    }
    ShownWindow w;
    w.window = children[i];
    w.left = attributes.x;
    w.top = attributes.y;
    w.width = attributes.width;
    w.height = attributes.height;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* name = nullptr;
    if (XGetWindowProperty(display_, children[i], netName, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &name) == Success &&
        name) {
      w.title.assign(reinterpret_cast<const char*>(name), items);
      XFree(name);
    }
    shown.push_back(w);
  }
  if (children) XFree(children);
  return shown;
}

unsigned long XRobot::FocusWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focus == None || focus == PointerRoot) return 0;
  // The focus may sit on an inner window: its top-level is the one whose
  // parent is the root.
  const Window rootWindow = DefaultRootWindow(display_);
  for (Window w = focus;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == rootWindow || parent == 0) return w;
    w = parent;
  }
}

bool XRobot::ClickWindow(const std::string& title, int x, int y) {
  const std::vector<ShownWindow> shown = ShownWindows();
  for (auto w = shown.rbegin(); w != shown.rend(); ++w) {
    if (w->title != title) continue;
    Click(w->left + x, w->top + y);
    return true;
  }
  return false;
}

void XRobot::AskToClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  Flush();
}

std::vector<uint8_t> XRobot::Luminances(int left, int top, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint8_t> shown(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const int r = static_cast<int>((pixel & image->red_mask) >> 16);
      const int g = static_cast<int>((pixel & image->green_mask) >> 8);
      const int b = static_cast<int>(pixel & image->blue_mask);
      shown[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<uint8_t>((r * 299 + g * 587 + b * 114) / 1000);
    }
  }
  XDestroyImage(image);
  return shown;
}

int XRobot::DarkestLuminance(int left, int top, int width, int height) {
  const std::vector<uint8_t> shown = Luminances(left, top, width, height);
  if (shown.empty()) return -1;
  return *std::min_element(shown.begin(), shown.end());
}

}  // namespace vkt_testing
