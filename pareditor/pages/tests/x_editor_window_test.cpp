// The editor window on a real X server: leaving a cell by a real click
// names the control the click went to, and a check that keeps the focus
// shows its message once and keeps the click from its button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/gui.h"
#include "pareditor/pages/dsl_pages.h"
#include "pareditor/pages/field_checks.h"
#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/pages_init.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"
#include "testing/x_robot/x_robot.h"

namespace pareditor {
namespace {

gui::Point Centre(const gui::Rect& r) { return gui::Point{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

std::vector<ErrorCode> messages;

// The editor's modules in their first state, no message yet.
void StartClean() {
  gui::Init();
  InitEditorShell();
  InitEditorPages();
  messages.clear();
}

// The window on the screen, active, the focus in edit.
bool ShownWithFocusIn(TParEdit2Form& form, gui::Edit& edit) {
  form.SetLeft(100);
  form.SetTop(50);
  form.Show();
  const bool active = gui::test::WaitFor(
      [&] {
        form.BringToFront();
        return form.Active();
      },
      3000);
  edit.SetFocus();
  return active && gui::test::WaitFor([&] { return edit.Focused(); }, 3000);
}

TEST(XEditorWindowTest, LeavingACellTowardsCloseNamesCloseAndARefusedLeaveShowsOneMessage) {
  vkt_testing::XRobot robot;
  if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
  StartClean();
  Shell.ReportError = [](ErrorCode code) { messages.push_back(code); };
  TParEdit2Form form(nullptr, [] { return false; });
  SelectUserDefinedEntry(2);
  form.SelectTemplate(1);
  gui::Edit& cell = *form.CableFreq[0];
  std::vector<gui::Control*> exits;
  int saves = 0, closes = 0;
  form.SaveToDiscButton.OnClick = [&](gui::Component*) { ++saves; };
  form.CloseButton.OnClick = [&](gui::Component*) { ++closes; };
  // As a page's cell handler does: leaving towards "Close" needs no value.
  cell.OnExit = [&](gui::Component*, gui::Control* next) {
    exits.push_back(next);
    if (next != &form.CloseButton) CheckIntEdit(cell, 1, 2200);
  };
  ASSERT_TRUE(ShownWithFocusIn(form, cell));

  gui::Point p = Centre(gui::test::ScreenRectOf(form.SaveToDiscButton));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(gui::test::WaitFor([&] { return !exits.empty(); }, 3000));
  gui::test::WaitFor([] { return false; }, 300);
  EXPECT_EQ(exits, std::vector<gui::Control*>{&form.SaveToDiscButton});
  EXPECT_EQ(messages, std::vector<ErrorCode>{kErrorValueMissing});
  EXPECT_TRUE(cell.Focused());
  EXPECT_EQ(saves, 0);

  p = Centre(gui::test::ScreenRectOf(form.CloseButton));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(gui::test::WaitFor([&] { return closes == 1; }, 3000));
  EXPECT_EQ(exits, (std::vector<gui::Control*>{&form.SaveToDiscButton, &form.CloseButton}));
  EXPECT_EQ(messages.size(), 1u);
  form.Hide();
}

bool shownDuringMessage;

TEST(XEditorWindowTest, ASaveCheckTakesTheWindowOffTheScreenAndBringsItBackOnTheFailingCell) {
  vkt_testing::XRobot robot;
  if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
  StartClean();
  TParEdit2Form form(nullptr, [] { return false; });
  // The message is up for a moment, as a box would be, with the loop
  // running meanwhile.
  Shell.ReportError = [](ErrorCode code) {
    messages.push_back(code);
    shownDuringMessage = ParEdit2Form->Visible();
    gui::test::WaitFor([] { return false; }, 300);
  };
  ParEdit2Form = &form;
  Families[static_cast<int>(FamilyId::Dsl1)].ValidateSystem = [] { return 1; };
  Families[static_cast<int>(FamilyId::Dsl1)].ValidateCable = [] { return 1; };
  SelectUserDefinedEntry(2);
  form.SelectTemplate(1);
  RasterIndex = 1;
  form.CableFreq[0]->SetText("1500");
  form.Edit300.SetText("X");
  ASSERT_TRUE(ShownWithFocusIn(form, form.Edit300));
  EXPECT_EQ(form.ValidatePage(1), 0);
  EXPECT_EQ(messages, std::vector<ErrorCode>{kErrorOutOfFreqRange});
  EXPECT_FALSE(shownDuringMessage);
  // Back on the screen, active, the failing cell with the focus.
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(gui::test::WaitFor([&] { return form.Active() && form.CableFreq[0]->Focused(); }, 3000));
  EXPECT_FALSE(form.Edit300.Focused());
  form.Hide();
  ParEdit2Form = nullptr;
}

// Types text into edit by real key presses, what it held first removed.
void TypeInto(vkt_testing::XRobot& robot, gui::Edit& edit, const std::string& text) {
  edit.SetFocus();
  gui::test::WaitFor([&] { return edit.Focused(); }, 3000);
  edit.SetText("");
  for (char c : text) robot.Key(c == '.' ? "period" : std::string(1, c));
  gui::test::WaitFor([&] { return edit.Text() == text; }, 3000);
}

TEST(XEditorWindowTest, TheOnePairEditsAreCheckedAsTheUserLeavesThemButNeverTowardsClose) {
  vkt_testing::XRobot robot;
  if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
  StartClean();
  Shell.ReportError = [](ErrorCode code) { messages.push_back(code); };
  TParEdit2Form form(nullptr, [] { return false; });
  ParEdit2Form = &form;
  ConnectDslPages();
  SelectUserDefinedEntry(2);
  form.SelectTemplate(1);
  const char* values[] = {"100", "1100", "10.0", "2048", "3.0", "3.0"};
  for (int i = 0; i < TParEdit2Form::kSysRows; ++i) form.SysRows[i]->Edit.SetText(values[i]);
  form.CableFreq[0]->SetText("300");
  form.CableFreq[1]->SetText("100");
  gui::Edit& freqMax = form.SysRows[TParEdit2Form::kFreqMaxRow]->Edit;
  ASSERT_TRUE(ShownWithFocusIn(form, freqMax));

  TypeInto(robot, freqMax, "600");
  robot.Key("Tab");
  ASSERT_TRUE(gui::test::WaitFor([&] { return form.RasterText.Caption().ends_with("20 kHz"); }, 3000));

  // A return loss above the one pair page's 40 dB: one message, the focus
  // back in the cell, and the press on "Arrange" kept from it.
  gui::Edit& returnLoss = *form.CableCells[6][TParEdit2Form::kReturnLossCell];
  TypeInto(robot, returnLoss, "45");
  gui::Point p = Centre(gui::test::ScreenRectOf(form.ArrangeButton));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(gui::test::WaitFor([&] { return !messages.empty(); }, 3000));
  gui::test::WaitFor([] { return false; }, 300);
  EXPECT_EQ(messages, std::vector<ErrorCode>{kErrorOutOfLimits});
  EXPECT_TRUE(returnLoss.Focused());
  EXPECT_EQ(form.CableFreq[0]->Text(), "300");
  returnLoss.SetText("");

  // Towards "Close" nothing is checked, and "Close" takes the press.
  TypeInto(robot, freqMax, "2300");
  p = Centre(gui::test::ScreenRectOf(form.CloseButton));
  robot.Click(p.X, p.Y);
  ASSERT_TRUE(gui::test::WaitFor([&] { return form.ClosedByButton == 1; }, 3000));
  EXPECT_EQ(messages.size(), 1u);
  form.Hide();
  ParEdit2Form = nullptr;
}

}  // namespace
}  // namespace pareditor

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  gui::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
