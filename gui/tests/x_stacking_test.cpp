// Top-level windows as the X server shows them: which is on top and has
// the keys (a window brought to the front, one hidden and shown again at
// once, the windows shown while a modal form runs), where a window stays
// and what a window manager offers to do with it.
#include "gui/gui.h"
#include "testing/x_robot/x_robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gui;

class XStackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    Init();
  }
  static void Place(Form& form, const std::string& caption, int left) {
    form.SetCaption(caption);
    form.SetBounds(left, 100, 300, 200);
  }
  // Placed with an edit at its top left, shown, on top and with the keys.
  bool ShownWithAnEdit(Form& form, Edit& edit, const std::string& caption) {
    Place(form, caption, 100);
    edit.SetBounds(10, 10, 100, 21);
    form.Show();
    return OnTopWithTheKeys(form);
  }
  // The title of the topmost window the server shows.
  std::string Topmost() {
    const auto shown = robot.ShownWindows();
    return shown.empty() ? std::string() : shown.back().title;
  }
  // Until the form's window is the topmost one and gets the keys.
  bool OnTopWithTheKeys(const Form& form) {
    return test::WaitFor(
        [&] {
          const unsigned long window = test::NativeWindowOf(form);
          return window != 0 && Topmost() == form.Caption() && robot.FocusWindow() == window && form.Active();
        },
        5000);
  }

  vkt_testing::XRobot robot;
};

TEST_F(XStackingTest, AWindowBroughtToTheFrontCoversTheOtherAndGetsTheKeys) {
  Form first, second;
  Place(first, "first", 100);
  Place(second, "second", 200);
  first.Show();
  ASSERT_TRUE(OnTopWithTheKeys(first));
  second.Show();
  ASSERT_TRUE(OnTopWithTheKeys(second));
  first.BringToFront();
  EXPECT_TRUE(OnTopWithTheKeys(first)) << "on top: " << Topmost();
}

// Hidden and shown again before the server has told the program that the
// focus left it: the window is active again and its edit takes the keys.
TEST_F(XStackingTest, AWindowHiddenAndShownAtOnceTakesTheKeysAgain) {
  Form form;
  Edit edit(&form);
  ASSERT_TRUE(ShownWithAnEdit(form, edit, "again"));
  edit.SetFocus();
  ASSERT_TRUE(test::WaitFor([&] { return edit.Focused(); }, 3000));
  form.Hide();
  form.Show();
  ASSERT_TRUE(OnTopWithTheKeys(form));
  edit.SetFocus();
  robot.Key("7");
  EXPECT_TRUE(test::WaitFor([&] { return edit.Text() == "7"; }, 3000)) << "'" << edit.Text() << "'";
}

// While a modal form runs, a window of the program shown meanwhile goes
// below it; a stay-on-top window (a banner) shown from it stays above it.
TEST_F(XStackingTest, AModalFormStaysOverOrdinaryWindowsButNotOverAStayOnTopOne) {
  Form modal, ordinary, banner;
  Place(modal, "modal", 100);
  Place(ordinary, "ordinary", 150);
  Place(banner, "banner", 200);
  banner.SetBorderStyle(BorderStyle::None);
  banner.SetFormStyle(FormStyle::StayOnTop);
  std::string overOrdinary, overBanner;
  Timer step(10);
  step.OnTimer = [&](Component*) {
    step.SetEnabled(false);
    if (!OnTopWithTheKeys(modal)) return modal.SetModalResult(mrCancel);
    ordinary.Show();
    test::WaitFor([&] { return test::NativeWindowOf(ordinary) != 0 && !robot.ShownWindows().empty(); }, 3000);
    OnTopWithTheKeys(modal);
    overOrdinary = Topmost();
    banner.Show();
    test::WaitFor([&] { return Topmost() == "banner"; }, 3000);
    // The modal form does not take the top back.
    test::WaitFor([&] { return Topmost() != "banner"; }, 500);
    overBanner = Topmost();
    modal.SetModalResult(mrOk);
  };
  EXPECT_EQ(modal.ShowModal(), mrOk);
  EXPECT_EQ(overOrdinary, "modal");
  EXPECT_EQ(overBanner, "banner");
}

// A window shown and maximised keeps the position of its inside: a window
// manager's frame around it moves none of it, and the maximised window's
// inside is where the screen shows it.
TEST_F(XStackingTest, AWindowKeepsThePositionOfItsInside) {
  Form form;
  Edit edit(&form);
  ASSERT_TRUE(ShownWithAnEdit(form, edit, "placed"));
  // A move the frame would bring comes with the manager's configure.
  test::WaitFor([&] { return form.Top() != 100 || form.Left() != 100; }, 500);
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Top(), 100);
  const Rect inside = test::ScreenRectOf(edit);
  EXPECT_EQ(inside.Left, 100 + form.FrameWidth() + 10);
  EXPECT_EQ(inside.Top, 100 + form.FrameWidth() + form.CaptionHeight() + 10);

  // Only a window manager maximises a window.
  if (robot.AllowedActions(test::NativeWindowOf(form)).empty()) return;
  form.SetWindowState(WindowState::Maximized);
  const auto shownTop = [&] {
    for (const auto& w : robot.ShownWindows())
      if (w.title == "placed") return w.top;
    return -1;
  };
  ASSERT_TRUE(test::WaitFor(
      [&] {
        const auto shown = robot.ShownWindows();
        return !shown.empty() && shown.back().width > 1000;
      },
      3000));
  EXPECT_TRUE(test::WaitFor([&] { return form.Top() + form.FrameWidth() + form.CaptionHeight() == shownTop(); }, 3000))
      << form.Top() << " against " << shownTop();
}

// The window manager offers to resize and maximise only a window with a
// sizeable border: a dialog with a close box only gets no maximise button.
TEST_F(XStackingTest, TheWindowManagerMaximisesOnlyASizeableWindow) {
  Form dialog, sizeable;
  Place(dialog, "dialog", 100);
  dialog.SetBorderStyle(BorderStyle::Dialog);
  dialog.SetBorderIcons(true, false, false);
  Place(sizeable, "sizeable", 200);
  sizeable.SetBorderIcons(true, true, true);
  dialog.Show();
  sizeable.Show();
  ASSERT_TRUE(OnTopWithTheKeys(sizeable));
  const auto offers = [&](const Form& form, const std::string& action) {
    const std::vector<std::string> actions = robot.AllowedActions(test::NativeWindowOf(form));
    return std::find(actions.begin(), actions.end(), action) != actions.end();
  };
  if (robot.AllowedActions(test::NativeWindowOf(sizeable)).empty()) GTEST_SKIP() << "no window manager";
  EXPECT_TRUE(offers(dialog, "CLOSE"));
  EXPECT_FALSE(offers(dialog, "MAXIMIZE_HORZ"));
  EXPECT_FALSE(offers(dialog, "RESIZE"));
  EXPECT_TRUE(offers(sizeable, "MAXIMIZE_HORZ"));
}

}  // namespace
