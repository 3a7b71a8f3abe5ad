// Forms, modal runs, timers and posted messages on the virtual clock.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <gtest/gtest.h>

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace gui;

// Takes forms through modal runs, timers and posted messages, mostly on a clock the tests move by
// hand, so that seconds of timer time pass without waiting. A test queues its answers with
// AnswerModal and then calls ShowModal, which takes them in order until one sets a result that
// closes the run. Timers fire inside Clock::Advance, and posted messages stay queued until the GUI
// thread processes them. One test switches to the real clock to check that a wait ends early.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { test::Begin(); }
};

// A small dialog as the programs write them: a check that hides the dialog
// while it runs, then shows it again with the outcome.
class CheckDialog : public Form {
 public:
  CheckDialog() {
    SetCaption("Check");
    SetBounds(0, 0, 300, 160);
    OkButton.SetModalResult(mrOk);
    OkButton.SetDefault(true);
    CancelButton.SetModalResult(mrCancel);
    CancelButton.SetCancel(true);
    // Returns at once; the check goes on from the timer while the dialog is hidden, and its third
    // tick ends the run with mrYes.
    StartButton.OnClick = [this](Component*) {
      Hide();
      Waiting.SetEnabled(true);
    };
    Waiting.OnTimer = [this](Component*) {
      ++ticks;
      if (ticks == 3) {
        Waiting.SetEnabled(false);
        Show();
        SetModalResult(mrYes);
      }
    };
  }
  Button OkButton{this};
  Button CancelButton{this};
  Button StartButton{this};
  Timer Waiting{1000, false};
  // Not reset between runs, so one dialog carries out one check: a second start would count on
  // from 3 and never meet the == 3 test.
  int ticks = 0;
};

TEST_F(FormTest, ModalRunSurvivesHideAndShowAndTimersFireInside) {
  CheckDialog dialog;
  test::AnswerModal([](Form& f) {
    static_cast<CheckDialog&>(f).StartButton.Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.IsModal());
  });
  // The first answer left the run open, so this one goes to the same run. Of the 5000 ms only the
  // first 3000 bring ticks, at 1000, 2000 and 3000, because the third tick stops the timer.
  test::AnswerModal([](Form&) { Clock::Advance(5000); });
  EXPECT_EQ(dialog.ShowModal(), mrYes);
  EXPECT_EQ(dialog.ticks, 3);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(dialog.IsModal());
  EXPECT_EQ(test::Unanswered(), 0u);
}

// A hidden window holds no native window and no pixels (a curtain over
// the frame holds megabytes); shown again it gets both and looks as before.
TEST_F(FormTest, AHiddenWindowGivesBackItsPixelsAndLooksTheSameShownAgain) {
  CheckDialog dialog;
  dialog.Show();
  QWidget* window = dialog.peer().widget.data();
  const QImage before = window->grab().toImage();
  ASSERT_NE(window->backingStore(), nullptr);
  dialog.Hide();
  EXPECT_EQ(test::NativeWindowOf(dialog), 0u);
  EXPECT_EQ(window->backingStore(), nullptr);
  dialog.Show();
  EXPECT_NE(test::NativeWindowOf(dialog), 0u);
  EXPECT_NE(window->backingStore(), nullptr);
  EXPECT_EQ(window->grab().toImage(), before);
  dialog.Hide();
}

TEST_F(FormTest, ModalResultsOfButtonsKeysAndCloseBox) {
  CheckDialog dialog;
  struct Case {
    std::function<void(CheckDialog&)> act;
    int result;
  } cases[] = {
      {[](CheckDialog& d) { d.OkButton.Click(); }, mrOk},
      {[](CheckDialog& d) { d.PressKey(VK_ESCAPE); }, mrCancel},
      {[](CheckDialog& d) { d.PressKey(VK_RETURN); }, mrOk},
      {[](CheckDialog& d) { d.Close(); }, mrCancel},
  };
  for (const Case& c : cases) {
    test::AnswerModal([&c](Form& f) { c.act(static_cast<CheckDialog&>(f)); });
    EXPECT_EQ(dialog.ShowModal(), c.result);
  }
}

TEST_F(FormTest, ModalResultZeroKeepsTheFormAndOnCloseCanRefuse) {
  CheckDialog dialog;
  int refusals = 1;
  // Compares before counting down: 1 <= 0 refuses the first query, 0 <= 0 allows the second. The
  // mrNone answer must not raise a query, or it would use up the refusal and mrOk would be
  // accepted.
  dialog.OnCloseQuery = [&](Component*, bool& canClose) { canClose = refusals-- <= 0; };
  test::AnswerModal([](Form& f) { f.SetModalResult(mrNone); });
  test::AnswerModal([](Form& f) { f.SetModalResult(mrOk); });  // refused
  test::AnswerModal([](Form& f) {
    EXPECT_TRUE(f.Visible());
    f.SetModalResult(mrNo);
  });
  EXPECT_EQ(dialog.ShowModal(), mrNo);
}

TEST_F(FormTest, ModalRunsNestAndAreLoggedInTheOrderTheyStart) {
  CheckDialog outer, inner;
  inner.SetCaption("Inner");
  test::AnswerModal([&](Form& f) {
    // Queued from inside the outer answer, so it goes to the inner run, which starts next.
    test::AnswerModal([](Form& g) { g.SetModalResult(mrNo); });
    EXPECT_EQ(inner.ShowModal(), mrNo);
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(outer.ShowModal(), mrOk);
  ASSERT_EQ(test::Log().size(), 2u);
  EXPECT_EQ(test::Log()[0].kind, test::Kind::Modal);
  EXPECT_EQ(test::Log()[0].form, &outer);
  EXPECT_EQ(test::Log()[1].form, &inner);
  EXPECT_EQ(test::Log()[1].caption, "Inner");
}

TEST_F(FormTest, UnscriptedModalRunEndsWithCancel) {
  CheckDialog dialog;
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(test::Unanswered(), 1u);
}

TEST_F(FormTest, AdvanceFiresTimersInOrder) {
  std::vector<int> fired;
  Timer second(1000), fast(300);
  second.OnTimer = [&](Component*) { fired.push_back(static_cast<int>(Clock::NowMs())); };
  // Negative times mark the fast timer, so one list shows both the order and which timer fired.
  fast.OnTimer = [&](Component*) { fired.push_back(-static_cast<int>(Clock::NowMs())); };
  fast.SetEnabled(false);
  Clock::Advance(10000);
  ASSERT_EQ(fired.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(fired[static_cast<size_t>(i)], (i + 1) * 1000);

  fired.clear();
  fast.SetEnabled(true);  // restarts its count at 10000
  Clock::Advance(1000);
  // Enabled at 10000 with a 300 ms period: 10300, 10600 and 10900 fall within the advance to
  // 11000, the next at 11200 does not.
  EXPECT_EQ(fired, (std::vector<int>{-10300, -10600, -10900, 11000}));
}

TEST_F(FormTest, TimerStoppedInItsHandlerFiresOnce) {
  Timer t(100);
  int count = 0;
  t.OnTimer = [&](Component*) {
    ++count;
    t.SetEnabled(false);
  };
  // Room for ten firings at 100 ms, so a count of 1 shows that the disable took hold within the
  // same advance.
  Clock::Advance(1000);
  EXPECT_EQ(count, 1);
}

class Receiver : public Form {
 public:
  // Records the message and the thread it arrives on, then passes it to Form so that the normal
  // handling still happens.
  void Dispatch(const Message& m) override {
    received.push_back(m);
    threads.push_back(std::this_thread::get_id());
    Form::Dispatch(m);
  }
  std::vector<Message> received;
  std::vector<std::thread::id> threads;
};

TEST_F(FormTest, MessagesPostedFromWorkersArriveOnTheGuiThreadInOrder) {
  Receiver form;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) PostMessage(&form, WM_USER + 1, static_cast<uintptr_t>(i), -i);
  });
  worker.join();
  EXPECT_TRUE(form.received.empty());
  EXPECT_EQ(PendingMessageCount(), 100u);
  Application::Instance()->ProcessMessages();
  ASSERT_EQ(form.received.size(), 100u);
  for (size_t i = 0; i < 100; ++i) {
    EXPECT_EQ(form.received[i].WParam, i);
    EXPECT_EQ(form.threads[i], std::this_thread::get_id());
  }
}

TEST_F(FormTest, WaitMessagesWaitsOnlyOnTheRealClockAndOnlyUntilSomethingArrives) {
  using namespace std::chrono;
  Application& app = *Application::Instance();
  Receiver form;
  auto start = steady_clock::now();
  app.WaitMessages(5000);
  EXPECT_LT(steady_clock::now() - start, milliseconds(1000)) << "the virtual clock never waits";

  Clock::UseReal();
  std::thread worker([&] {
    std::this_thread::sleep_for(milliseconds(50));
    PostMessage(&form, WM_USER, 7, 0);
  });
  start = steady_clock::now();
  // Another event may end a wait first; the message must end one well
  // before its 5 seconds are up.
  while (form.received.empty() && steady_clock::now() - start < milliseconds(4000)) app.WaitMessages(5000);
  const auto waited = steady_clock::now() - start;
  // Joined before the fatal assertion below, which returns from the test on failure: destroying a
  // thread that is still joinable would end the program.
  worker.join();
  ASSERT_EQ(form.received.size(), 1u);
  EXPECT_LT(waited, milliseconds(4000)) << "the message ends the wait";
}

TEST_F(FormTest, MessagesForADestroyedFormAreDropped) {
  auto* form = new Receiver;
  PostMessage(form, WM_USER, 1, 2);
  // The message is still queued for this form here; the delivery that follows must count 0 instead
  // of calling into the deleted object.
  delete form;
  EXPECT_EQ(DeliverPostedMessages(), 0u);
}

TEST_F(FormTest, PostedCloseClosesAfterTheHandlerReturns) {
  Form form;
  form.Show();
  int closes = 0;
  form.OnClose = [&](Component*, CloseAction&) { ++closes; };
  PostMessage(&form, WM_CLOSE, 0, 0);
  EXPECT_TRUE(form.Visible());
  DeliverPostedMessages();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.Visible());
}

}  // namespace
