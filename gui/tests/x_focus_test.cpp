// The exit event of an edit on a real X server: a press on a button moves
// the focus through the server first, and an exit that takes the focus
// back keeps that button from being clicked.
#include "gui/gui.h"
#include "testing/x_robot/x_robot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace gui;

Point Centre(const Rect& r) { return Point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

TEST(XFocusTest, AnExitThatRefusesTheFocusDropsTheRealClickItCameBefore) {
  vkt_testing::XRobot robot;
  if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
  Init();
  Form form;
  form.SetBounds(100, 100, 300, 200);
  Edit value(&form);
  value.SetBounds(10, 10, 80, 21);
  Button close(&form);
  close.SetBounds(10, 60, 75, 25);
  Button save(&form);
  save.SetBounds(100, 60, 75, 25);
  std::vector<Control*> exits;
  int saves = 0, closes = 0;
  save.OnClick = [&](Component*) { ++saves; };
  close.OnClick = [&](Component*) { ++closes; };
  value.OnExit = [&](Component*, Control* next) {
    exits.push_back(next);
    // Leaving towards "Close" is always allowed; elsewhere the value is refused.
    if (next != &close) value.SetFocus();
  };
  form.Show();
  ASSERT_TRUE(test::WaitFor(
      [&] {
        form.BringToFront();
        return form.Active();
      },
      3000));
  value.SetFocus();
  ASSERT_TRUE(test::WaitFor([&] { return value.Focused(); }, 3000));

  Point p = Centre(test::ScreenRectOf(save));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(test::WaitFor([&] { return !exits.empty(); }, 3000));
  test::WaitFor([] { return false; }, 200);
  EXPECT_EQ(exits, std::vector<Control*>{&save});
  EXPECT_TRUE(value.Focused());
  EXPECT_EQ(saves, 0);

  p = Centre(test::ScreenRectOf(close));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(test::WaitFor([&] { return closes == 1; }, 3000));
  EXPECT_EQ(exits, (std::vector<Control*>{&save, &close}));
}

}  // namespace
