// The ADSL2+ window on a real X server: its buttons show whole beside the
// summary group, and a click on each opens its parameter view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/x_robot/x_robot.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"

namespace transfer {
namespace {

class Adsl2XTest : public Adsl2ViewTest {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    Adsl2ViewTest::SetUp();
  }
  void TearDown() override {
    if (robot.Connected()) Adsl2ViewTest::TearDown();
  }

  vkt_testing::XRobot robot;
};

TEST_F(Adsl2XTest, TheParameterButtonsShowWholeAndAClickOpensTheirView) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  form->SetBounds(0, 0, form->Width(), form->Height());
  ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == form; }, 3000));
  const struct {
    gui::Button& button;
    gui::Form* view;
  } cases[] = {{form->SysparButton, SysAdsl2Form}, {form->CableButton, CabAdsl2Form}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button.Caption());
    // Under a window manager the main window may still be taking the place
    // the manager gives it.
    EXPECT_TRUE(gui::test::WaitFor([&c] { return gui::test::ShowsWhole(c.button); }, 3000));
    gui::Form* opened = nullptr;
    gui::test::AnswerModal([&opened](gui::Form& f) {
      opened = &f;
      f.SetModalResult(gui::mrOk);
    });
    const gui::Rect r = gui::test::ScreenRectOf(c.button);
    robot.Click((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_TRUE(gui::test::WaitFor([&] { return opened != nullptr; }, 3000));
    EXPECT_EQ(opened, c.view);
  }
}

// Every control of the window shows whole, in each language, on the tone,
// grid and DMM pages.
TEST_F(Adsl2XTest, NoControlCoversAnotherInAnyLanguage) {
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    TResAdsl2Form* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    form->SetBounds(0, 0, form->Width(), form->Height());
    ASSERT_TRUE(gui::test::WaitFor([&] { return MainWindow().ActiveMDIChild() == form; }, 3000));
    for (int page = 0; page < 3; ++page) {
      gui::test::WaitFor([] { return false; }, 100);
      const std::vector<std::string> covered = gui::test::CoveredControls(*form);
      EXPECT_THAT(covered, ::testing::IsEmpty()) << "language " << int(language) << " page " << A().Page;
      if (form->NextButton.Enabled()) form->NextButton.Click();
    }
    form->Close();
  }
}

}  // namespace
}  // namespace transfer
