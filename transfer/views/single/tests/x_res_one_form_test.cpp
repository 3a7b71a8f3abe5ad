// A single-test result window on a real X server: a message box shown over
// it and closed again leaves the result panel as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "single_view_fixture.h"
#include "testing/x_robot/x_robot.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/tests/covered_sweep.h"
#include "transfer/views/tests/on_x_server.h"

namespace transfer {
namespace {

namespace sb = single_body;

class XResOneForm : public SingleViewTest {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    SingleViewTest::SetUp();
  }
  void TearDown() override {
    if (robot.Connected()) SingleViewTest::TearDown();
  }
  std::vector<uint8_t> Shown(const gui::Control& control) {
    const gui::Rect r = gui::test::ScreenRectOf(control);
    return robot.Luminances(r.Left, r.Top, r.Width(), r.Height());
  }

  vkt_testing::XRobot robot;
};

TEST_F(XResOneForm, AMessageBoxOverTheWindowLeavesItsResultPanelDrawn) {
  TResOneForm* form = Open(Record(14).Value(0, -3550));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->ResultPanel.Caption(), "35.5 dB");
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == form; }, 3000));
  gui::test::WaitFor([] { return false; }, 300);
  std::vector<uint8_t> before = Shown(form->ResultPanel);
  ASSERT_FALSE(before.empty());
  // The caption shows: the panel holds the dark strokes of its text.
  ASSERT_LT(*std::min_element(before.begin(), before.end()), 80);

  // The panel at the middle of the main window, over which a message box
  // comes up.
  const gui::Rect panel = gui::test::ScreenRectOf(form->ResultPanel);
  const gui::Rect frame = gui::test::ScreenRectOf(MainWindow());
  form->SetBounds(form->Left() + (frame.Left + frame.Right) / 2 - (panel.Left + panel.Right) / 2,
                  form->Top() + (frame.Top + frame.Bottom) / 2 - (panel.Top + panel.Bottom) / 2, form->Width(),
                  form->Height());
  gui::test::WaitFor([] { return false; }, 300);
  before = Shown(form->ResultPanel);
  gui::test::Reset();
  gui::Clock::UseReal();
  const gui::Rect shownPanel = gui::test::ScreenRectOf(form->ResultPanel);
  bool boxOverPanel = false;
  gui::Timer answer(400);
  answer.OnTimer = [&](gui::Component*) {
    answer.SetEnabled(false);
    for (const auto& w : robot.ShownWindows()) {
      if (w.title != "Result") continue;
      boxOverPanel = w.left < shownPanel.Right && shownPanel.Left < w.left + w.width && w.top < shownPanel.Bottom &&
                     shownPanel.Top < w.top + w.height;
    }
    robot.Key("Return");
  };
  gui::MessageBox("The result is saved.", "Result", gui::MB_OK | gui::MB_ICONINFORMATION);
  gui::test::WaitFor([] { return false; }, 300);
  // Only a box that lay over the panel can have left it drawn or not.
  ASSERT_TRUE(boxOverPanel) << "the message box showed over the result panel";
  EXPECT_EQ(Shown(form->ResultPanel), before);
}

// The micro-interruption window in its summary and its list view, in each
// language: every control shows whole.
TEST_F(XResOneForm, TheMicroInterruptionWindowShowsEachControlWholeInEachLanguage) {
  EXPECT_THAT(CoveredInEachLanguage([] { return Open<TResBreakForm>(BreakRecord()); },
                                    [](gui::Form& form) {
                                      auto& breaks = dynamic_cast<TResBreakForm&>(form);
                                      if (!breaks.ListButton.Visible()) return false;
                                      breaks.ListButton.Click();
                                      return true;
                                    },
                                    kXSettleMs),
              ::testing::IsEmpty());
}

}  // namespace
}  // namespace transfer
