/*
 * Plays a user at the X server: it injects pointer and key events through the XTest extension and
 * reads back windows, focus and pixels. All methods share one display connection, which stays null
 * when the server or the extension is missing, so input and queries need a constructor that
 * succeeded. Injected events are synchronized with the server one by one, but nothing here waits
 * for the program to react; the caller has to. Window lookups work with and without a window
 * manager, and hand out the program's own window rather than the manager's frame.
 */
#include "testing/x_robot/x_robot.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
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
  // Xlib's default handler ends the process on a protocol error. The replacement holds for the
  // whole process, not just this connection, and outlives the robot.
  XSetErrorHandler(IgnoreGoneWindows);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    // Closing here keeps one rule: a non-null display_ means that XTest is there too.
    XCloseDisplay(display_);
    display_ = nullptr;
  }
}

XRobot::~XRobot() {
  if (display_) XCloseDisplay(display_);
}

// XSync returns once the server has processed the requests; False keeps events already queued.
void XRobot::Flush() { XSync(display_, False); }

void XRobot::MoveTo(int x, int y) {
  // Screen -1 is the one the pointer is on. The last argument of the XTest calls is a delay in
  // milliseconds, and CurrentTime is 0, so events go out at once.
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
  // The name is a keysym name such as Return or Control_L. Only the key itself is pressed, so "A"
  // acts like "a" unless Shift is held through KeyWith.
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keyName.c_str()));
  XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
  Flush();
}

void XRobot::Key(const std::string& keyName) {
  Press(keyName, true);
  Press(keyName, false);
}

// The modifier goes down first and up last, so both events of the key carry it.
void XRobot::KeyWith(const std::string& modifierName, const std::string& keyName) {
  Press(modifierName, true);
  Key(keyName);
  Press(modifierName, false);
}

namespace {

bool HasProperty(Display* display, Window w, Atom property) {
  int count = 0;
  Atom* properties = XListProperties(display, w, &count);
  const bool has = properties && std::find(properties, properties + count, property) != properties + count;
  if (properties) XFree(properties);
  return has;
}

// The program's own window inside what a window manager put on the root:
// the window itself, or the one inside its frame that the manager marked
// with WM_STATE; 0 when there is none.
Window ClientOf(Display* display, Window w, Atom wmState) {
  if (HasProperty(display, w, wmState)) return w;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &count)) return 0;
  Window client = 0;
  // Depth first, ending at the first marked window, since a frame may hold the client several
  // levels down.
  for (unsigned i = 0; i < count && !client; ++i) client = ClientOf(display, children[i], wmState);
  if (children) XFree(children);
  return client;
}

// The window a window manager names as its own, 0 without one.
Window ManagerWindow(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Window w = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                         &after, &data) == Success &&
      data) {
    // Xlib hands out 32-bit property items as longs, so the cast to Window fits on 64-bit systems
    // too. A property of another type gives 0 items.
    if (items == 1) w = *reinterpret_cast<Window*>(data);
    XFree(data);
  }
  return w;
}

}  // namespace

// XQueryTree lists the root's children from bottom to top, and the result keeps that stacking
// order; ClickWindow depends on it.
std::vector<XRobot::ShownWindow> XRobot::ShownWindows() {
  std::vector<ShownWindow> shown;
  const Window rootWindow = DefaultRootWindow(display_);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, rootWindow, &root, &parent, &children, &count)) return shown;
  const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom wmState = XInternAtom(display_, "WM_STATE", False);
  const Window manager = ManagerWindow(display_);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes{};
    // The manager's own check window is left out, as are windows that are not on view and
    // InputOnly ones, which have nothing to show.
    if (children[i] == manager || !XGetWindowAttributes(display_, children[i], &attributes) ||
        attributes.map_state != IsViewable || attributes.c_class != InputOutput) {
      continue;
    }
    // Under a window manager a program's window sits in the manager's
    // frame; menus and pop-ups the manager leaves alone are on the root.
    Window client = children[i];
    if (manager && !attributes.override_redirect) {
      client = ClientOf(display_, children[i], wmState);
      // The attributes now become the client's, so the size below is without the frame. A framed
      // window with no marked client is skipped.
      if (!client || !XGetWindowAttributes(display_, client, &attributes)) continue;
    }
    ShownWindow w;
    w.window = client;
    Window ignored = 0;
    // A client's own position is relative to its frame, so its origin is translated to the root:
    // at (4, 24) in a borderless frame at (100, 50) it lies at (104, 74).
    XTranslateCoordinates(display_, client, rootWindow, 0, 0, &w.left, &w.top, &ignored);
    w.width = attributes.width;
    w.height = attributes.height;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* name = nullptr;
    // The length counts 32-bit units, so up to 4096 bytes of title are read. Without a UTF-8 title
    // the string stays empty.
    if (XGetWindowProperty(display_, client, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &name) ==
            Success &&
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
  // Neither value names a window: the focus is nowhere, or follows the pointer.
  if (focus == None || focus == PointerRoot) return 0;
  // The focus may sit on an inner window: its top-level is the one a
  // window manager marked, else the one whose parent is the root.
  const Window rootWindow = DefaultRootWindow(display_);
  const Atom wmState = XInternAtom(display_, "WM_STATE", False);
  for (Window w = focus;;) {
    if (HasProperty(display_, w, wmState)) return w;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, w, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    // Only the parent matters for the climb. It is 0 when w is the root itself, which would
    // otherwise leave no window to go on with.
    if (parent == rootWindow || parent == 0) return w;
    w = parent;
  }
}

std::vector<std::string> XRobot::AllowedActions(unsigned long window) {
  std::vector<std::string> actions;
  const Atom property = XInternAtom(display_, "_NET_WM_ALLOWED_ACTIONS", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Reads at most 64 atoms. A window without the property, as when no manager sets it, gives an
  // empty list.
  if (XGetWindowProperty(display_, window, property, 0, 64, False, XA_ATOM, &type, &format, &items, &after, &data) !=
          Success ||
      !data) {
    return actions;
  }
  const std::string prefix = "_NET_WM_ACTION_";
  for (unsigned long i = 0; i < items; ++i) {
    char* name = XGetAtomName(display_, reinterpret_cast<Atom*>(data)[i]);
    if (!name) continue;
    const std::string action = name;
    XFree(name);
    // _NET_WM_ACTION_CLOSE becomes CLOSE; a name without the prefix is kept whole.
    actions.push_back(action.rfind(prefix, 0) == 0 ? action.substr(prefix.size()) : action);
  }
  XFree(data);
  return actions;
}

bool XRobot::ClickWindow(const std::string& title, int x, int y) {
  const std::vector<ShownWindow> shown = ShownWindows();
  // Backwards, so that the topmost of several windows with the same title is taken. The click
  // still goes to whatever covers that point on the screen.
  for (auto w = shown.rbegin(); w != shown.rend(); ++w) {
    if (w->title != title) continue;
    Click(w->left + x, w->top + y);
    return true;
  }
  return false;
}

// Only a request: the program may ask back or refuse, and the window may still be there on return.
// It must be the program's own window, not a frame, because an empty event mask sends the event to
// the client that created the window.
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
  // Reading from the root gives what is on the screen, overlapping windows included. An area
  // reaching off the screen makes the request fail and the result empty.
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<uint8_t> shown(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The fixed shifts expect 8 bits per channel with red on top and blue lowest. The weights
      // add up to 1000, so the result stays within 0 to 255: 0xFF8000 gives (76245 + 75136) / 1000
      // = 151.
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
  // -1 lies outside the luminance range, so an unreadable area is not taken for black.
  if (shown.empty()) return -1;
  return *std::min_element(shown.begin(), shown.end());
}

}  // namespace vkt_testing
