// Which MDI child hears of activation: only a change of the active child
// counts, never the frame getting the focus back, and a child on its way
// out hears nothing more. Where a child opens among the others.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace gui;

std::vector<std::string> heard;

class Child : public Form {
 public:
  explicit Child(std::string name) : Form(FormStyle::MDIChild), name_(std::move(name)) {
    SetBounds(10, 10, 300, 200);
    OnActivate = [this](Component*) { heard.push_back("activate " + name_); };
    OnDeactivate = [this](Component*) { heard.push_back("deactivate " + name_); };
    OnClose = [this](Component*, CloseAction& action) {
      action = CloseAction::Free;
      if (whileClosing) whileClosing();
    };
  }
  void Dispatch(const Message& m) override {
    heard.push_back("message " + name_);
    Form::Dispatch(m);
  }
  std::function<void()> whileClosing;

 private:
  std::string name_;
};

class MdiActivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    heard.clear();
    // Children go into the main form: one frame serves the whole binary.
    frame = app.MainForm();
    if (!frame) frame = app.CreateForm<Form>(FormStyle::MDIForm);
    ASSERT_EQ(frame->GetFormStyle(), FormStyle::MDIForm);
    frame->SetBounds(0, 0, 1024, 768);
    frame->Show();
  }
  void TearDown() override {
    while (frame->MDIChildCount() > 0) {
      frame->MDIChildren(0)->Close();
      app.ProcessMessages();
    }
    Init();
  }
  // A dialog takes the focus and gives it back to the frame.
  void FocusToDialogAndBack() {
    Form dialog;
    dialog.Show();
    QApplication::processEvents();
    dialog.Hide();
    frame->BringToFront();
    QApplication::processEvents();
  }
  Application& app = *Application::Instance();
  Form* frame = nullptr;
};

TEST_F(MdiActivationTest, OnlyAChangeOfTheActiveChildActivates) {
  auto* first = app.CreateForm<Child>("first");
  app.CreateForm<Child>("second");
  EXPECT_EQ(heard, (std::vector<std::string>{"activate first", "deactivate first", "activate second"}));
  heard.clear();
  FocusToDialogAndBack();
  FocusToDialogAndBack();
  EXPECT_TRUE(heard.empty());
  first->BringToFront();
  EXPECT_EQ(heard, (std::vector<std::string>{"deactivate second", "activate first"}));
}

TEST_F(MdiActivationTest, AClosingChildIsNeitherActivatedNorSentMessages) {
  auto* first = app.CreateForm<Child>("first");
  auto* second = app.CreateForm<Child>("second");
  // The close handler lets messages run, and a message for the child waits.
  second->whileClosing = [&] {
    PostMessage(second, WM_USER, 0, 0);
    FocusToDialogAndBack();
    app.ProcessMessages();
  };
  heard.clear();
  second->Close();
  app.ProcessMessages();
  EXPECT_EQ(heard, std::vector<std::string>{"activate first"});
  EXPECT_EQ(frame->MDIChildCount(), 1);
  EXPECT_EQ(frame->MDIChildren(0), first);
}

// A child opened where it would hide another completely cascades from it:
// the same place twice, then a larger window over both; a smaller one over
// a larger, and a window moved in code once shown, stay where they are.
TEST_F(MdiActivationTest, AChildThatWouldHideAnotherCompletelyOpensCascadedFromIt) {
  struct Opened {
    int left, top, width, height;
    std::pair<int, int> shownAt;
  };
  const Opened cases[] = {
      {10, 10, 300, 200, {10, 10}},
      {10, 10, 300, 200, {36, 36}},
      {0, 0, 500, 400, {62, 62}},
      {50, 50, 150, 150, {50, 50}},
  };
  std::vector<std::unique_ptr<Child>> children;
  for (const Opened& c : cases) {
    auto* child = children.emplace_back(std::make_unique<Child>("child")).get();
    child->SetBounds(c.left, c.top, c.width, c.height);
    child->Show();
    EXPECT_EQ(std::pair(child->Left(), child->Top()), c.shownAt) << "asked at " << c.left << ", " << c.top;
  }
  Form& first = *children.front();
  first.SetBounds(62, 62, 500, 400);
  EXPECT_EQ(std::pair(first.Left(), first.Top()), std::pair(62, 62));
}

// Children that place themselves, each asked for the middle of the area:
// they cascade from it, start again at the top left where the next step
// would leave the area, and stay inside it. Built again once shown, a
// child keeps its place, also one the user moved, and is moved back only
// as far as its new size would reach out of the area.
TEST_F(MdiActivationTest, ChildrenPlacedByTheirBuildCascadeInsideTheAreaAndKeepTheirPlace) {
  const Rect area = test::MdiAreaOf(*frame);
  const int width = 500, height = 400, step = 26;
  const int middleLeft = (area.Width() - width) / 2, middleTop = (area.Height() - height) / 2;
  std::vector<std::unique_ptr<Child>> children;
  std::vector<std::pair<int, int>> places;
  for (int i = 0; i < 10; ++i) {
    auto* child = children.emplace_back(std::make_unique<Child>("child")).get();
    child->SetBoundsCascaded(middleLeft, middleTop, width, height);
    child->Show();
    places.emplace_back(child->Left(), child->Top());
  }
  const int fitting = (area.Height() - height - middleTop) / step + 1;  // steps down from the middle
  for (int i = 0; i < 10; ++i) {
    const int k = i < fitting ? i : i - fitting;
    const std::pair<int, int> expected =
        i < fitting ? std::pair(middleLeft + k * step, middleTop + k * step) : std::pair(k * step, k * step);
    EXPECT_EQ(places[static_cast<size_t>(i)], expected) << "child " << i;
  }
  Child& first = *children.front();
  first.SetBoundsCascaded(0, 0, width, height);
  EXPECT_EQ(std::pair(first.Left(), first.Top()), places.front()) << "built again";
  first.SetBounds(40, 60, width, height);
  first.SetBoundsCascaded(middleLeft, middleTop, width, height);
  EXPECT_EQ(std::pair(first.Left(), first.Top()), std::pair(40, 60)) << "moved by the user, built again";
  first.SetBoundsCascaded(middleLeft, middleTop, width, area.Height() - 10);
  EXPECT_EQ(std::pair(first.Left(), first.Top()), std::pair(40, 10)) << "grown past the bottom";
}

}  // namespace
