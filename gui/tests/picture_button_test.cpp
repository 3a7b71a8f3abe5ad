// Picture buttons as assistive technology sees them, and the end of a press
// however it comes.
#include "gui/gui.h"
#include "gui/picture_button.h"
#include "gui/qt_bridge.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gui;

// Checks that a picture button can be found and pressed through Qt's accessibility interface, and
// that a press ends exactly once. The fixture's handlers append to one string, so a single
// comparison checks both the number of events and their order.
class PictureButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    button.OnPress = [this](Component*) { events += "press "; };
    button.OnRelease = [this](Component*) { events += "release "; };
    form.Show();
  }
  Form form;
  // Declared after form, so it is destroyed first, while its parent still exists.
  PictureButton button{&form};
  std::string events;
};

TEST_F(PictureButtonTest, FoundAndPressedByItsAccessibleName) {
  button.SetAccessibleName("Start/Stop");
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button.peer().widget.data());
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name), "Start/Stop");
  EXPECT_EQ(a->role(), QAccessible::Button);
  ASSERT_NE(a->actionInterface(), nullptr);
  a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // The press action holds the button down briefly, on Qt's own timer.
  EXPECT_EQ(events, "press ");
  QElapsedTimer waited;
  // The two-second limit turns a release that does not come into a failure instead of an endless
  // wait.
  waited.start();
  while (button.Down() && waited.elapsed() < 2000) QCoreApplication::processEvents();
  EXPECT_EQ(events, "press release ");
  EXPECT_FALSE(button.Down());
}

TEST_F(PictureButtonTest, HidingAHeldButtonEndsThePress) {
  button.Press();
  button.Press();
  EXPECT_TRUE(button.Down());
  button.Hide();
  EXPECT_FALSE(button.Down());
  // Neither the second Press nor this late Release may add an event.
  button.Release();
  EXPECT_EQ(events, "press release ");
}

}  // namespace
