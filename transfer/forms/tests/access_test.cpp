// The shell's windows as a screen reader or a desktop test robot finds
// them, opened as the program opens them: every control that takes focus
// or acts has a name and its own role.
#include "gui/access_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/lang_text.h"
#include "transfer/forms/about_form.h"
#include "transfer/forms/color_form.h"
#include "transfer/forms/com_form.h"
#include "transfer/forms/comment_form.h"
#include "transfer/forms/dir_forms.h"
#include "transfer/forms/error_form.h"
#include "transfer/forms/info_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/forms/waiting_banners.h"
#include "transfer/report/print_form.h"
#include "transfer/shell/error_messages.h"
#include "transfer/store/result_slots.h"
#include "transfer/store/shell_hooks.h"

namespace transfer {
namespace {

using ::testing::IsEmpty;

// Starts each test with the program running and its main window shown. The captions of the dialogs
// walked are collected, so that a test can count how many really opened.
class ShellAccessTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartAndShow();
  }
  // The next modal form is walked while it runs, then cancelled; a screen
  // reader announces it as a dialog.
  void WalkNextModal() {
    // The answer is registered before the dialog is opened, because the opening call returns only
    // when the dialog has closed. Each call of WalkNextModal serves one dialog.
    gui::test::AnswerModal([this](gui::Form& form) {
      walked.push_back(form.Caption());
      EXPECT_THAT(gui::test::AccessProblems(form), IsEmpty()) << form.Caption();
      EXPECT_THAT(gui::test::AccessNameClashes(form), IsEmpty()) << form.Caption();
      EXPECT_EQ(gui::test::AccessWindowRole(form), "Dialog") << form.Caption();
      // Ends the modal run; without a result the opening call would not return to the test.
      form.SetModalResult(gui::mrCancel);
    });
  }
  std::vector<std::string> walked;
};

TEST_F(ShellAccessTest, TheMainWindowHasNamedControls) {
  EXPECT_THAT(gui::test::AccessProblems(*MainForm), IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*MainForm), IsEmpty());
}

TEST_F(ShellAccessTest, EveryDialogHasNamedControls) {
  // A record of family 3 gets a slot of the TDR pool, which is made the active one, so that the
  // dialogs below find an open result to work on.
  CurrentRecord[rec::kFamily] = 3;
  ASSERT_TRUE(TryAllocSlotForFamily());
  ActiveTdrSlot = NewTdrSlot;
  CommitNewSlotForFamily();
  WalkNextModal();
  MainForm->About.Choose();
  WalkNextModal();
  RunColorDialog();
  WalkNextModal();
  EditResultComment();
  WalkNextModal();
  MainForm->Info.Click();
  WalkNextModal();
  ComSetupDialog(*ComForm);
  WalkNextModal();
  AskAreYouSure();
  WalkNextModal();
  ShowResultTypeDialog();
  WalkNextModal();
  PrintForm->ShowModal();
  // One caption for each of the eight calls of WalkNextModal. If, say, the Info button opened
  // nothing, only seven would be collected. The line after it finds the opposite case, a dialog
  // that opened with no answer waiting.
  EXPECT_EQ(walked.size(), 8u);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

// In each language every control of each dialog lies inside it and no
// other control covers it.
TEST_F(ShellAccessTest, EveryDialogShowsEachControlWholeInEachLanguage) {
  CurrentRecord[rec::kFamily] = 3;
  ASSERT_TRUE(TryAllocSlotForFamily());
  ActiveTdrSlot = NewTdrSlot;
  CommitNewSlotForFamily();
  // Three languages with six dialogs each, so 18 dialogs are opened. The captions are applied anew
  // after each change of LangIndex, since setting the index alone does not rewrite the main
  // window's texts.
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    MainForm->ApplyLanguageCaptions();
    const std::vector<std::function<void()>> openers = {
        [] { MainForm->About.Choose(); }, [] { RunColorDialog(); },          [] { EditResultComment(); },
        [] { MainForm->Info.Click(); },   [] { ComSetupDialog(*ComForm); }, [] { AskAreYouSure(); },
    };
    for (const auto& open : openers) {
      gui::test::AnswerModal([language](gui::Form& form) {
        // The cast to int makes the message show the language as a number; a uint8_t would be
        // printed as a character.
        EXPECT_THAT(gui::test::CoveredControls(form), IsEmpty()) << form.Caption() << " language " << int(language);
        EXPECT_THAT(gui::test::AccessNameClashes(form), IsEmpty()) << form.Caption() << " language " << int(language);
        form.SetModalResult(gui::mrCancel);
      });
      open();
    }
  }
  // LangIndex is a global and would carry the last language into later code. The checks in the
  // loop are EXPECTs, which do not leave the test, so this line is reached even after one of them
  // fails.
  common::LangIndex = 0;
}

// The banners are not modal: the calls that show them return, so each is checked directly while it
// is on screen, with no answer registered.
TEST_F(ShellAccessTest, TheBannersHaveNamedControls) {
  ShowWaitForm();
  EXPECT_THAT(gui::test::AccessProblems(*PWaitForm), IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*PWaitForm), IsEmpty());
  HideWaitForm();
  ShowCheckForm();
  EXPECT_THAT(gui::test::AccessProblems(*CheckForm), IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*CheckForm), IsEmpty());
  HideCheckForm();
  // Reporting an error is what brings up ErrorForm, so it is checked with a real message in it.
  ReportError(kErrorTimeout);
  EXPECT_THAT(gui::test::AccessProblems(*ErrorForm), IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*ErrorForm), IsEmpty());
}

}  // namespace
}  // namespace transfer
