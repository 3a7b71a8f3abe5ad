// A person at the screen of a program that runs its own loop on the main
// thread while the person works on a thread of their own: what they look
// at is read on the GUI thread, and between looks the program's peer (an
// instrument, a loader) answers what came down the line.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include "gui/form.h"
#include "gui/test_seam.h"
#include "gui/types.h"
#include "testing/x_robot/x_robot.h"

namespace vkt_testing {

class XPerson {
 public:
  // serve: lets the peer answer for up to 20 ms.
  explicit XPerson(std::function<void()> serve) : serve_(std::move(serve)) {}

  template <typename F>
  auto Look(F f) {
    decltype(f()) seen{};
    gui::test::OnGuiThread([&] { seen = f(); });
    return seen;
  }
  bool Until(const std::function<bool()>& seen, int maxMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
      serve_();
      if (Look(seen)) return true;
    }
    return false;
  }
  void Pause(int ms) { Until([] { return false; }, ms); }
  // Until the form is shown and active and the X server sends its window
  // the keys: a window manager hands it the focus a moment after the
  // program asked for it, and keys pressed before then go elsewhere.
  bool HasTheKeys(const gui::Form& form, int maxMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
      serve_();
      const unsigned long window =
          Look([&form] { return form.Visible() && form.Active() ? gui::test::NativeWindowOf(form) : 0ul; });
      if (window != 0 && robot.FocusWindow() == window) return true;
    }
    return false;
  }
  // Until the form's window is the topmost one the server shows; the peer
  // does not answer meanwhile, so what the program shows while it waits
  // stays up to be looked at.
  bool OnTop(const gui::Form& form, int maxMs = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
      const unsigned long window = Look([&form] { return form.Visible() ? gui::test::NativeWindowOf(form) : 0ul; });
      const auto shown = robot.ShownWindows();
      if (window != 0 && !shown.empty() && shown.back().window == window) return true;
    }
    return false;
  }
  // Clicks the middle of what where() finds once it is on the screen.
  bool Click(const std::function<gui::Rect()>& where) {
    gui::Rect r{};
    if (!Until([&] {
          r = where();
          return r.Width() > 0;
        })) {
      return false;
    }
    // A window just shown takes clicks once the server has mapped it where
    // the program placed it.
    Pause(200);
    r = Look(where);
    robot.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    return true;
  }
  // A radio item takes a click on its button and on its text: the person
  // aims at the button at its left.
  bool ClickItem(const gui::RadioGroup& group, int index) {
    return Click([&group, index] {
      gui::Rect r = gui::test::ScreenRectOfItem(group, index);
      r.Right = std::min(r.Right, r.Left + 16);
      return r;
    });
  }
  // Types ASCII text key by key, capitals with Shift held.
  void Type(const std::string& text) {
    for (char c : text) {
      if (c >= 'A' && c <= 'Z') {
        robot.KeyWith("Shift_L", std::string(1, static_cast<char>(c - 'A' + 'a')));
      } else {
        robot.Key(c == ' ' ? "space" : c == '.' ? "period" : std::string(1, c));
      }
    }
  }
  // Runs the program on this thread (run gives its exit code) while the
  // person, on theirs, waits until idle() holds, follows the script, waits
  // for idle() again and closes the main window as a window manager would.
  int RunProgram(const std::function<int()>& run, const std::function<bool()>& idle,
                 const std::function<unsigned long()>& mainWindow, const std::function<void()>& script) {
    std::thread personThread([&] {
      if (Until(idle, 15000)) script();
      EXPECT_TRUE(Until(idle)) << "the program ends idle";
      robot.AskToClose(Look(mainWindow));
    });
    const int exitCode = run();
    personThread.join();
    return exitCode;
  }
  // The darkest pixel inside what where() finds, inset from its edges: the
  // text of a control, black while enabled, the style's grey while
  // disabled.
  int Darkest(const std::function<gui::Rect()>& where, int inset = 5) {
    const gui::Rect r = Look(where);
    if (r.Width() <= 2 * inset || r.Height() <= 2 * inset) return -1;
    return robot.DarkestLuminance(r.Left + inset, r.Top + inset, r.Width() - 2 * inset, r.Height() - 2 * inset);
  }

  XRobot robot;

 private:
  std::function<void()> serve_;
};

}  // namespace vkt_testing
