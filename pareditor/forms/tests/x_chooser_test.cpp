// The standard-system chooser on a real X server: the band-plan picture,
// its legend and the band texts reach the screen, the texts in a font of
// eleven pixels whose columns line up, and a family chosen by a real click
// takes the picture away when it has none.
#include <gtest/gtest.h>

#include "gui/gui.h"
#include "pareditor/forms/par_edit1_form.h"
#include "testing/x_robot/x_robot.h"

namespace pareditor {
namespace {

// The rows and columns of r in which the screen shows dark ink.
struct InkBox {
  int top = -1, bottom = -1, left = -1, right = -1;
};

InkBox InkIn(vkt_testing::XRobot& robot, const gui::Rect& r) {
  InkBox box;
  for (int y = r.Top; y < r.Bottom; ++y) {
    if (robot.DarkestLuminance(r.Left, y, r.Width(), 1) >= 100) continue;
    if (box.top < 0) box.top = y;
    box.bottom = y;
  }
  for (int x = r.Left; x < r.Right; ++x) {
    if (robot.DarkestLuminance(x, r.Top, 1, r.Height()) >= 100) continue;
    if (box.left < 0) box.left = x;
    box.right = x;
  }
  return box;
}

TEST(XChooserTest, TheDtBandPlanShowsOnTheScreenAndVoiceTakesItAway) {
  vkt_testing::XRobot robot;
  if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
  gui::Init();
  TParEdit1Form form;
  form.SetLeft(60);
  form.SetTop(40);
  form.Show();
  ASSERT_TRUE(gui::test::WaitFor([&] { return gui::test::ScreenRectOf(form.Image2).Width() > 0; }, 3000));
  gui::test::WaitFor([] { return false; }, 300);

  const gui::Rect picture = gui::test::ScreenRectOf(form.Image2);
  EXPECT_EQ(picture.Width(), 124);
  EXPECT_EQ(picture.Height(), 50);
  const InkBox drawn = InkIn(robot, picture);
  EXPECT_GT(drawn.bottom - drawn.top, 35) << "axes and bands from top to bottom";
  EXPECT_GT(drawn.right - drawn.left, 100);
  const gui::Rect legend = gui::test::ScreenRectOf(form.Image12);
  EXPECT_LT(robot.DarkestLuminance(legend.Left, legend.Top, legend.Width(), legend.Height()), 60) << "its arrows";

  // "142 -  276 kHz" over "280 - 1100 kHz": capitals of an 11-pixel font,
  // both texts as wide on the screen.
  const InkBox up = InkIn(robot, gui::test::ScreenRectOf(form.StaticText1));
  const InkBox down = InkIn(robot, gui::test::ScreenRectOf(form.StaticText2));
  EXPECT_GE(up.bottom - up.top + 1, 7);
  EXPECT_LE(up.bottom - up.top + 1, 10);
  EXPECT_NEAR(up.left, down.left, 1);
  EXPECT_NEAR(up.right, down.right, 1);

  const gui::Rect voice = gui::test::ScreenRectOfItem(form.RadioGroup1, 8);
  robot.Click((voice.Left + voice.Right) / 2, (voice.Top + voice.Bottom) / 2);
  ASSERT_TRUE(gui::test::WaitFor([&] { return form.RadioGroup1.ItemIndex() == 8; }, 3000));
  EXPECT_FALSE(form.Image2.Visible());
  EXPECT_FALSE(form.StaticText1.Visible());
  form.Hide();
}

}  // namespace
}  // namespace pareditor
