// Where the focus goes and what hears of it: the exit event of an edit, the
// tab order, a focus given while the form is hidden, a form leaving the
// screen within its modal run, and a form that keeps its place.
#include "gui/gui.h"
#include "gui/qt_bridge.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace gui;

// Drives real Qt widgets on a small form of two edits and a button, and checks where the keyboard
// focus lands and which exit events are heard. SetUp makes the first edit's OnExit append to exits
// and the button count into clicks; the tests then act by key, mouse, SetFocus or window calls and
// compare those records. Showing or raising a window reaches the focus through Qt's event queue,
// which is why processEvents is called in between.
QWidget* WidgetOf(const Control& c) { return c.peer().widget.data(); }

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::Begin();
    form.SetBounds(0, 0, 300, 200);
    first.SetBounds(10, 10, 80, 21);
    second.SetBounds(10, 40, 80, 21);
    button.SetBounds(10, 100, 75, 25);
    button.OnClick = [this](Component*) { ++clicks; };
    // The record is made before the focus is taken back, so a refused exit is still logged. Only
    // this edit has the handler: leaving another control adds nothing to exits.
    first.OnExit = [this](Component* sender, Control* next) {
      exits.push_back({sender, next});
      if (refuse) static_cast<Edit*>(sender)->SetFocus();
    };
  }
  // A fatal assertion leaves only the function it stands in, so when the focus is not obtained the
  // failure is recorded but the calling test still runs on.
  void ShowWithFocusIn(Control& control) {
    form.Show();
    QApplication::processEvents();  // the window becomes active
    control.SetFocus();
    ASSERT_TRUE(control.Focused());
  }
  struct Exit {
    Component* sender;
    Control* next;
    bool operator==(const Exit&) const = default;
  };
  // Declared before its children, which take its address, so it is built first and destroyed after
  // them.
  Form form;
  Edit first{&form};
  Edit second{&form};
  Button button{&form};
  std::vector<Exit> exits;
  bool refuse = false;
  int clicks = 0;
};

TEST_F(FocusTest, ExitNamesTheControlThatReceivesTheFocusByTabOrPress) {
  ShowWithFocusIn(first);
  form.PressKey(VK_TAB);
  EXPECT_TRUE(second.Focused());
  first.SetFocus();
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  EXPECT_EQ(exits, (std::vector<Exit>{{&first, &second}, {&first, &button}}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, ExitThatTakesTheFocusBackDropsThePressOnTheRefusedButton) {
  ShowWithFocusIn(first);
  refuse = true;
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  // One entry, not two: taking the focus back is not itself an exit of the first edit.
  EXPECT_EQ(exits, (std::vector<Exit>{{&first, &button}}));
  EXPECT_TRUE(first.Focused());
  EXPECT_EQ(clicks, 0);
  // Only that press: the next one clicks.
  refuse = false;
  QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, ABoxOpeningOrTheFormHidingIsNoExit) {
  ShowWithFocusIn(first);
  Form box;
  Button ok(&box);
  box.Show();
  box.BringToFront();
  QApplication::processEvents();
  ok.SetFocus();
  box.Hide();
  form.BringToFront();
  QApplication::processEvents();
  first.SetFocus();
  form.Hide();
  QApplication::processEvents();
  EXPECT_TRUE(exits.empty());
}

TEST_F(FocusTest, TabFollowsTheGivenOrderAcrossContainersAndSkipsDisabledEdits) {
  GroupBox group(&form);
  group.SetBounds(100, 10, 180, 150);
  Edit inGroup(&group);
  inGroup.SetBounds(10, 20, 60, 21);
  Edit companion(&group);
  companion.SetBounds(10, 50, 60, 21);
  companion.SetReadOnly(true);
  companion.SetEnabled(false);
  form.SetTabOrder({&second, &companion, &inGroup, &first, &button});
  ShowWithFocusIn(second);
  std::vector<Control*> visited;
  for (int i = 0; i < 3; ++i) {
    form.PressKey(VK_TAB);
    // Each Tab should add exactly one entry; a step that left none of these focused would shorten
    // the list, and two focused at once would lengthen it.
    for (Control* c : std::vector<Control*>{&first, &second, &inGroup, &companion, &button}) {
      if (c->Focused()) visited.push_back(c);
    }
  }
  EXPECT_EQ(visited, (std::vector<Control*>{&inGroup, &first, &button}));
}

TEST_F(FocusTest, ReturnInAMemoStartsALineWhileCtrlReturnPressesTheDefaultButtonAndTabLeaves) {
  Memo memo(&form);
  memo.SetBounds(100, 10, 180, 80);
  button.SetDefault(true);
  form.SetTabOrder({&memo, &first, &second, &button});
  int changes = 0;
  memo.OnChange = [&](Component*) { ++changes; };
  ShowWithFocusIn(memo);
  memo.TypeText("first");
  form.PressKey(VK_RETURN);
  memo.TypeText("second");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(clicks, 0) << "Return in the memo is a line break";
  // One change per typed character and one for the line break: 5 + 1 + 6 = 12.
  EXPECT_EQ(changes, 12);
  form.PressKey(VK_TAB);
  EXPECT_TRUE(first.Focused()) << "Tab leaves the memo";
  EXPECT_EQ(memo.Lines().back(), "second") << "and types no tab into it";
  memo.SetFocus();
  form.PressKey(VK_RETURN, ssCtrl);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(memo.Lines().size(), 2u);
  // In an edit, and in a memo that cannot be typed into, Return presses the
  // default button.
  first.SetFocus();
  form.PressKey(VK_RETURN);
  memo.SetReadOnly(true);
  memo.SetFocus();
  form.PressKey(VK_RETURN);
  // One click from Ctrl+Return, one from the edit and one from the read-only memo.
  EXPECT_EQ(clicks, 3);
}

TEST_F(FocusTest, AFocusGivenWhileHiddenTakesEffectOnShow) {
  second.SetFocus();
  EXPECT_FALSE(second.Focused());
  form.Show();
  QApplication::processEvents();
  EXPECT_TRUE(second.Focused());
}

TEST_F(FocusTest, AQuietHideAndShowInsideTheModalRunRunsNoHandlersAndKeepsTheFocus) {
  std::vector<std::string> heard;
  form.OnShow = [&](Component*) { heard.push_back("show"); };
  form.OnHide = [&](Component*) { heard.push_back("hide"); };
  // The script is handed over before ShowModal, which does not return until the script has set a
  // result.
  test::AnswerModal([&](Form& f) {
    QApplication::processEvents();
    second.SetFocus();
    f.SetVisibleQuietly(false);
    EXPECT_FALSE(f.Visible());
    f.SetVisibleQuietly(true);
    QApplication::processEvents();
    EXPECT_TRUE(f.Visible());
    // The window's focus is where it was; it has it once the window system
    // activates the window again.
    EXPECT_EQ(WidgetOf(f)->window()->focusWidget(), WidgetOf(second));
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  // One pair, from the modal run's own start and end; had the quiet calls run the handlers, there
  // would be four entries.
  EXPECT_EQ(heard, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(FocusTest, ALockedFormUndoesAMoveByTheUserAfterItsFirstShow) {
  // The unlocked pass is the counter-check: it shows that the same move does reach Left() when
  // nothing holds the form.
  for (const bool locked : {true, false}) {
    Form moved;
    moved.SetPositionLocked(locked);
    moved.SetBounds(50, 60, 200, 100);
    moved.Show();
    QApplication::processEvents();
    const QPoint before = WidgetOf(moved)->window()->pos();
    const int left = moved.Left();
    // Moves the Qt window itself, past the form's setters, as a drag by the user would.
    WidgetOf(moved)->window()->move(before + QPoint(120, 80));
    QApplication::processEvents();
    if (locked) {
      EXPECT_EQ(moved.Left(), left);
      EXPECT_EQ(WidgetOf(moved)->window()->pos(), before);
      // Code still places it.
      moved.SetLeft(left + 20);
      EXPECT_EQ(WidgetOf(moved)->window()->pos().x(), before.x() + 20);
    } else {
      EXPECT_GT(moved.Left(), left + 100);
    }
  }
}

}  // namespace
