// The application loop, MDI children and key preview.
#include "gui/gui.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace gui;

// Tests that drive the application through its own loop and message queue: they terminate it, post
// messages to forms, or close windows, then check the code Run returns, the Terminated flag, the
// test log or the frame's list of children. Begin runs before each test and Init after it. The app
// reference is bound when the fixture is constructed, before Begin, so the tests count on the
// instance staying the same object throughout.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { test::Begin(); }
  void TearDown() override { Init(); }
  Application& app = *Application::Instance();
};

TEST_F(ApplicationTest, TerminationBeforeTheLoopEndsItAtOnce) {
  app.Terminate();
  EXPECT_EQ(app.Run(), 0);
}

// Gives a test two ways out of the running loop, chosen by the message it posts: WM_USER asks for
// a normal end, WM_USER + 1 lets an exception escape from Dispatch.
class Quitter : public Form {
 public:
  void Dispatch(const Message& m) override {
    if (m.Msg == WM_USER) Application::Instance()->Terminate();
    if (m.Msg == WM_USER + 1) throw std::runtime_error("broken handler");
  }
};

TEST_F(ApplicationTest, TerminationDuringTheLoopEndsIt) {
  Quitter form;
  // Posting only queues the message, so Terminate is called from inside Run and not before it.
  PostMessage(&form, WM_USER, 0, 0);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.Terminated());
}

TEST_F(ApplicationTest, ExceptionReachingTheLoopIsShownAndEndsWithNonZeroCode) {
  Quitter form;
  PostMessage(&form, WM_USER + 1, 0, 0);
  EXPECT_EQ(app.Run(), 1);
  ASSERT_EQ(test::Log().size(), 1u);
  EXPECT_EQ(test::Log()[0].kind, test::Kind::MessageBox);
  EXPECT_EQ(test::Log()[0].text, "broken handler");
}

TEST_F(ApplicationTest, TerminationEndsAModalRunWithCancel) {
  Form dialog;
  // The answer must be in place before ShowModal, which returns only when the dialog has ended. It
  // sets no modal result, so mrCancel comes from the termination alone.
  test::AnswerModal([&](Form&) { app.Terminate(); });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

class ResultWindow : public Form {
 public:
  ResultWindow() : Form(FormStyle::MDIChild) {
    SetBounds(10, 10, 300, 200);
    OnActivate = [this](Component*) { ++activations; };
    OnClose = [this](Component*, CloseAction& action) {
      // With keep set the close is refused and the window lives on; otherwise it is freed, and
      // pointers to it may then only be compared.
      if (keep) {
        action = CloseAction::None;
        return;
      }
      action = CloseAction::Free;
    };
    CloseButton.SetCancel(true);
    // Posted rather than closed directly, so the window is not freed while its own button's
    // handler is still running.
    CloseButton.OnClick = [this](Component*) { PostMessage(this, WM_CLOSE, 0, 0); };
  }
  Button CloseButton{this};
  int activations = 0;
  bool keep = false;
};

TEST_F(ApplicationTest, MdiChildrenAreCreatedActivatedMinimisedAndFreed) {
  Form* frame = app.CreateForm<Form>(FormStyle::MDIForm);
  frame->SetBounds(0, 0, 1024, 768);
  frame->Show();
  auto* first = app.CreateForm<ResultWindow>();
  auto* second = app.CreateForm<ResultWindow>();
  EXPECT_TRUE(first->Visible());
  ASSERT_EQ(frame->MDIChildCount(), 2);
  EXPECT_EQ(frame->MDIChildren(1), second);
  EXPECT_EQ(frame->ActiveMDIChild(), second);

  first->BringToFront();
  EXPECT_EQ(frame->ActiveMDIChild(), first);
  EXPECT_GE(first->activations, 1);

  second->SetWindowState(WindowState::Minimized);
  EXPECT_EQ(second->GetWindowState(), WindowState::Minimized);
  second->SetWindowState(WindowState::Normal);

  first->keep = true;
  first->Close();
  EXPECT_TRUE(frame->HasMDIChild(first));

  // Escape in the child presses its cancel button, which posts the close.
  second->PressKey(VK_ESCAPE);
  // The close itself waits in the queue here, unlike the direct Close further down, which the test
  // follows with a single pass.
  app.ProcessMessages();
  app.ProcessMessages();
  EXPECT_EQ(frame->MDIChildCount(), 1);
  EXPECT_FALSE(frame->HasMDIChild(second));
  EXPECT_EQ(frame->MDIChildren(0), first);

  first->keep = false;
  first->Close();
  app.ProcessMessages();
  EXPECT_EQ(frame->MDIChildCount(), 0);
  frame->Close();  // the main form: ends the program
  EXPECT_TRUE(app.Terminated());
}

TEST_F(ApplicationTest, KeyPreviewSeesKeysBeforeTheControlsAndCanSwallowThem) {
  Form form;
  Edit edit(&form);
  form.Show();
  edit.SetFocus();
  std::vector<uint16_t> keys;
  form.SetKeyPreview(true);
  form.OnKeyDown = [&](Component*, uint16_t& key, ShiftState) {
    keys.push_back(key);
    // The key comes by reference and is recorded before it is zeroed, so VK_LEFT still appears in
    // the list.
    if (key == VK_LEFT) key = 0;
  };
  form.PressKey('A');
  form.PressKey(VK_LEFT);
  form.PressKey(VK_F1 + 1);
  EXPECT_EQ(keys, (std::vector<uint16_t>{'A', VK_LEFT, VK_F1 + 1}));
}

}  // namespace
