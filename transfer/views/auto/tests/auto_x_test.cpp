// The automatic result windows on a real X server, driven as a person does:
// clicking a window activates it and makes its slot (and for a graph its
// request) the current one; the title-bar close box and the Close buttons
// free the window and leave the store consistent.
#include <gtest/gtest.h>

#include "testing/x_robot/x_robot.h"
#include "transfer/views/auto/tests/auto_view_fixture.h"

namespace transfer {
namespace {

class AutoXTest : public AutoViewTest {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    AutoViewTest::SetUp();
    ASSERT_TRUE(gui::test::WaitFor(
        [] {
          MainWindow().BringToFront();
          return MainWindow().Active();
        },
        3000));
  }
  void TearDown() override {
    if (robot.Connected()) AutoViewTest::TearDown();
  }

  void Click(const gui::Rect& r) { robot.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
  // A click on the title bar of an MDI child, left of its close box.
  void ClickTitle(const gui::Form& child) {
    const gui::Rect box = gui::test::CloseBoxOf(child);
    robot.Click(box.Left - 150, (box.Top + box.Bottom) / 2);
  }

  vkt_testing::XRobot robot;
};

TEST_F(AutoXTest, ClickingAWindowMakesItsSlotAndRequestCurrent) {
  TResTestForm* first = Open("ADSL2+ Annex A");
  TResTestForm* second = Open("ADSL2+ Annex B");
  ASSERT_TRUE(first && second);
  TGrAutoForm* graph = OpenGraph(4);
  ASSERT_NE(graph, nullptr);
  // Every title bar in sight.
  first->SetBounds(0, 0, first->Width(), first->Height());
  second->SetBounds(0, 40, second->Width(), second->Height());
  graph->SetBounds(250, 250, graph->Width(), graph->Height());
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == graph; }, 3000));
  ASSERT_EQ(ActiveAutoSlot, 1);

  ClickTitle(*first);
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == first; }, 3000));
  EXPECT_EQ(ActiveAutoSlot, 0);
  EXPECT_EQ(GraphWindowActiveFlags.AutoGraphActive, 0u);

  ActiveGraphRequest = -1;
  ClickTitle(*graph);
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == graph; }, 3000));
  EXPECT_EQ(ActiveAutoSlot, 1);
  EXPECT_EQ(ActiveGraphRequest, 4);
  EXPECT_EQ(GraphWindowActiveFlags.AutoGraphActive, 1u);
}

TEST_F(AutoXTest, TheCloseBoxAndTheCloseButtonsFreeTheWindows) {
  TResTestForm* result = Open();
  ASSERT_NE(result, nullptr);
  TGrAutoForm* graph = OpenGraph(2);
  ASSERT_NE(graph, nullptr);
  TGrAutoForm* other = OpenGraph(3);
  ASSERT_NE(other, nullptr);
  const int children = MainWindow().MDIChildCount();
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == other; }, 3000));

  Click(gui::test::CloseBoxOf(*other));
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().MDIChildCount() == children - 1; }, 3000));
  EXPECT_EQ(AutoSlots.At(0)->GraphRequests[3].Window, nullptr);
  EXPECT_EQ(AutoSlots.At(0)->GraphRequests[2].Window, graph);

  graph->BringToFront();
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == graph; }, 3000));
  Click(gui::test::ScreenRectOf(graph->CloseButton));
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().MDIChildCount() == children - 2; }, 3000));
  EXPECT_EQ(AutoSlots.At(0)->GraphRequests[2].Window, nullptr);
  EXPECT_EQ(ActiveGraphRequest, -1);

  // An unmodified result closes unasked with its slot.
  result->BringToFront();
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == result; }, 3000));
  Click(gui::test::ScreenRectOf(result->CloseButton));
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().MDIChildCount() == children - 3; }, 3000));
  EXPECT_EQ(AutoSlots.Count(), 0);
  EXPECT_TRUE(autoCalls.askedFlags.empty() || autoCalls.askedFlags == std::vector<uint32_t>{0});
}

}  // namespace
}  // namespace transfer
