// The layer on a real X server, driven through it as a person does: the
// focus going to a dialog and back, the close box and the Close button of
// MDI children, the greyed look of a disabled button as the server shows
// it, the boxes and modal forms shown over the main window reaching the
// screen.
#include "gui/gui.h"
#include "testing/x_robot/x_robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace gui;

std::vector<std::string> heard;

Point Centre(const Rect& r) { return Point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

class Child : public Form {
 public:
  explicit Child(std::string name) : Form(FormStyle::MDIChild), name_(std::move(name)) {
    SetBounds(20, 20, 300, 200);
    SetCaption(name_);
    CloseButton.SetBounds(100, 100, 75, 25);
    CloseButton.SetCaption("Close");
    CloseButton.OnClick = [this](Component*) { PostMessage(this, WM_CLOSE, 0, 0); };
    OnActivate = [this](Component*) { heard.push_back("activate " + name_); };
    OnClose = [](Component*, CloseAction& action) {
      action = CloseAction::Free;
      // As a busy state does: the pending messages run.
      Application::Instance()->ProcessMessages();
    };
  }
  Button CloseButton{this};

 private:
  std::string name_;
};

class XDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    Init();
    heard.clear();
    frame = app.MainForm();
    if (!frame) frame = app.CreateForm<Form>(FormStyle::MDIForm);
    frame->SetBounds(0, 0, 900, 700);
    frame->Show();
    // Without a window manager a window gets the focus only once it is on
    // the screen.
    ASSERT_TRUE(test::WaitFor(
        [this] {
          frame->BringToFront();
          return frame->Active();
        },
        3000));
  }
  void TearDown() override {
    while (frame && frame->MDIChildCount() > 0) {
      frame->MDIChildren(0)->Close();
      app.ProcessMessages();
    }
  }
  void Click(const Rect& r) {
    const Point p = Centre(r);
    robot.Click(p.X, p.Y);
  }
  Application& app = *Application::Instance();
  vkt_testing::XRobot robot;
  Form* frame = nullptr;
};

TEST_F(XDisplayTest, TheFocusComingBackFromADialogActivatesNoChild) {
  app.CreateForm<Child>("first");
  app.CreateForm<Child>("second");
  ASSERT_TRUE(test::WaitFor([] { return heard.size() >= 2; }, 3000));
  heard.clear();
  Form dialog;
  dialog.SetBounds(300, 300, 200, 120);
  dialog.Show();
  ASSERT_TRUE(test::WaitFor(
      [&] {
        dialog.BringToFront();
        return dialog.Active();
      },
      3000));
  dialog.Hide();
  ASSERT_TRUE(test::WaitFor(
      [this] {
        frame->BringToFront();
        return frame->Active();
      },
      3000));
  test::WaitFor([] { return false; }, 200);
  EXPECT_TRUE(heard.empty()) << heard.front();
}

TEST_F(XDisplayTest, CloseBoxAndCloseButtonFreeTheChildWithoutActivatingIt) {
  auto* first = app.CreateForm<Child>("first");
  auto* second = app.CreateForm<Child>("second");
  ASSERT_TRUE(test::WaitFor([&] { return frame->ActiveMDIChild() == second; }, 3000));
  heard.clear();
  Click(test::CloseBoxOf(*second));
  ASSERT_TRUE(test::WaitFor([this] { return frame->MDIChildCount() == 1; }, 3000));
  EXPECT_EQ(frame->MDIChildren(0), first);
  EXPECT_EQ(heard, std::vector<std::string>{"activate first"});
  test::WaitFor([&] { return frame->ActiveMDIChild() == first; }, 1000);
  Click(test::ScreenRectOf(first->CloseButton));
  ASSERT_TRUE(test::WaitFor([this] { return frame->MDIChildCount() == 0; }, 3000));
}

TEST_F(XDisplayTest, ADisabledButtonShowsGreyedText) {
  auto* child = app.CreateForm<Child>("buttons");
  Button enabled(child);
  enabled.SetBounds(10, 10, 90, 25);
  enabled.SetCaption("WWWW");
  Button disabled(child);
  disabled.SetBounds(10, 50, 90, 25);
  disabled.SetCaption("WWWW");
  disabled.SetEnabled(false);
  test::WaitFor([] { return false; }, 300);
  // Inside the frame of the button only its text is dark.
  auto darkest = [this](const Control& c) {
    const Rect r = test::ScreenRectOf(c);
    return robot.DarkestLuminance(r.Left + 5, r.Top + 5, r.Width() - 10, r.Height() - 10);
  };
  EXPECT_LT(darkest(enabled), 60);
  EXPECT_GT(darkest(disabled), 100);
}

// What the server shows of a window over the main one: some dark ink (its
// text) and mostly the light faces of the window and its buttons, not the
// black of a window the program never painted.
struct Shown {
  int darkest = -1;
  int lightShare = 0;  // percent of the pixels with a luminance above 150
};

Shown ShownOf(vkt_testing::XRobot& robot, const vkt_testing::XRobot::ShownWindow& w) {
  const std::vector<uint8_t> pixels = robot.Luminances(w.left, w.top, w.width, w.height);
  Shown shown;
  if (pixels.empty()) return shown;
  shown.darkest = *std::min_element(pixels.begin(), pixels.end());
  const auto light = std::count_if(pixels.begin(), pixels.end(), [](uint8_t l) { return l > 150; });
  shown.lightShare = static_cast<int>(100 * light / static_cast<long>(pixels.size()));
  return shown;
}

// Looks, while a box or modal form runs, at the topmost shown window until
// it has the given title and its texts and faces are on the screen (3 s at
// most), then has it closed (given the window seen, 0 if none had the
// title).
class ModalLook {
 public:
  ModalLook(vkt_testing::XRobot& robot, std::string title, std::function<void(unsigned long)> close)
      : robot_(robot), title_(std::move(title)), close_(std::move(close)) {
    timer_.OnTimer = [this](Component*) { Look(); };
  }
  Shown seen;
  std::string topmost;

 private:
  void Look() {
    const auto windows = robot_.ShownWindows();
    if (!windows.empty()) {
      topmost = windows.back().title;
      if (topmost == title_) {
        window_ = windows.back().window;
        seen = ShownOf(robot_, windows.back());
      }
    }
    const bool painted = seen.darkest >= 0 && seen.darkest < 80 && seen.lightShare > 70;
    if (!painted && ++looks_ < 30) return;
    timer_.SetEnabled(false);
    close_(window_);
  }
  vkt_testing::XRobot& robot_;
  std::string title_;
  std::function<void(unsigned long)> close_;
  Timer timer_{100};
  int looks_ = 0;
  unsigned long window_ = 0;
};

TEST_F(XDisplayTest, AMessageBoxOverTheMainWindowShowsItsTextAndButton) {
  ModalLook look(robot, "Error !", [this](unsigned long box) {
    if (box) {
      robot.AskToClose(box);
    } else {
      robot.Key("Escape");
    }
  });
  MessageBox("File error: 11!", "Error !", MB_OK | MB_ICONERROR);
  EXPECT_EQ(look.topmost, "Error !");
  EXPECT_LT(look.seen.darkest, 80) << "no text ink on the screen";
  EXPECT_GT(look.seen.lightShare, 70) << "the box's faces are not on the screen";
}

TEST_F(XDisplayTest, AModalFormOverTheMainWindowShowsItsCaptionsAndButtonFaces) {
  Form dialog;
  dialog.SetBorderStyle(BorderStyle::Dialog);
  dialog.SetCaption("Get result");
  dialog.SetBounds(300, 250, 260, 140);
  Label text(&dialog);
  text.SetBounds(20, 20, 200, 16);
  text.SetCaption("Number of the result:");
  Button ok(&dialog);
  ok.SetBounds(20, 60, 90, 25);
  ok.SetCaption("Ok");
  Button cancel(&dialog);
  cancel.SetBounds(130, 60, 90, 25);
  cancel.SetCaption("Cancel");
  ModalLook look(robot, "Get result", [&dialog](unsigned long) { dialog.SetModalResult(mrOk); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_EQ(look.topmost, "Get result");
  EXPECT_LT(look.seen.darkest, 80) << "no caption ink on the screen";
  EXPECT_GT(look.seen.lightShare, 70) << "the form's faces are not on the screen";
}

}  // namespace
