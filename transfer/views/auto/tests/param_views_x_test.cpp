// The system and cable views of an ADSL2+ result on a real X server: opened
// by their buttons as a screen reader presses them, each runs as a dialog
// whose every value is named by the labels a reader sees beside or above it
// on the screen; and a locked Tova window shows nothing of what it locks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "testing/x_robot/x_robot.h"
#include "transfer/views/tests/on_x_server.h"
#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/gr_auto_form.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"
#include "transfer/views/auto/tests/tova_view_fixture.h"

namespace transfer {
namespace {

// The form is brought to the front and holds the keys. A window manager
// that keeps the focus from a program nobody has touched yet (it refuses an
// activation that no user's event came before) leaves it without the focus:
// the person then clicks into the form, as a user brings a window forward.
bool OnScreen(vkt_testing::XRobot& robot, gui::Form& form) {
  const auto active = [&] {
    form.BringToFront();
    return form.Active();
  };
  if (gui::test::WaitFor(active, 1000)) return true;
  const gui::Rect inside = gui::test::ScreenRectOf(form);
  robot.Click(inside.Left + 1, inside.Top + 1);
  return gui::test::WaitFor(active, 2000);
}

// What of the form shows covered or cut once the screen has settled: under
// a window manager the window just closed may lie over it for a moment.
std::vector<std::string> CoveredOnceSettled(const gui::Form& form) {
  std::vector<std::string> covered;
  gui::test::WaitFor(
      [&] {
        covered = gui::test::CoveredControls(form);
        return covered.empty();
      },
      2000);
  return covered;
}

using ParamViewsXTest = OnX<Adsl2ViewTest>;
using TovaXTest = OnX<TovaViewTest>;

TEST_F(ParamViewsXTest, EachViewRunsAsADialogWithEveryValueNamed) {
  Change().Byte(testing_records::adsl2::kSystemCode, 141);
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(OnScreen(robot, *form));
  for (const char* button : {"See Sys. par.", "See Cable par."}) {
    SCOPED_TRACE(button);
    std::string caption, role;
    std::vector<std::string> problems;
    gui::test::AnswerModal([&](gui::Form& dialog) {
      EXPECT_TRUE(OnScreen(robot, dialog));
      caption = dialog.Caption();
      role = gui::test::AccessWindowRole(dialog);
      problems = gui::test::AccessProblems(dialog);
      dialog.SetModalResult(gui::mrOk);
    });
    ASSERT_TRUE(gui::test::AccessAction(*form, button, gui::test::Act::Press));
    EXPECT_EQ(role, "Dialog") << caption;
    EXPECT_THAT(problems, testing::IsEmpty());
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

// In each language, on the screen: the system view, the PSD table and graph
// it leads to, the cable view and a graph window of the result show each
// control whole.
TEST_F(ParamViewsXTest, EachViewShowsEachControlWholeInEachLanguage) {
  Change().Byte(testing_records::adsl2::kSystemCode, 141).Word(testing_records::adsl2::kDsLast, 57);
  Change().Chars(rec::kAutoObject, "MAIN ST 1234 P56");  // the longest object the instrument holds
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    TResAdsl2Form* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(OnScreen(robot, *form));
    std::vector<std::string> seen;
    auto check = [&](gui::Form& f, gui::Button* next) {
      EXPECT_TRUE(OnScreen(robot, f));
      seen.push_back(f.Caption());
      EXPECT_THAT(CoveredOnceSettled(f), testing::IsEmpty()) << f.Caption() << " language " << int(language);
      if (next) next->Click();
      f.SetModalResult(gui::mrOk);
    };
    gui::test::AnswerModal([&](gui::Form& f) { check(f, &SysAdsl2Form->PsdButton); });
    gui::test::AnswerModal([&](gui::Form& f) { check(f, &PsdForm->GraphButton); });
    gui::test::AnswerModal([&](gui::Form& f) { check(f, nullptr); });
    form->SysparButton.Click();
    gui::test::AnswerModal([&](gui::Form& f) { check(f, nullptr); });
    form->CableButton.Click();
    EXPECT_EQ(seen.size(), 4u);
    ClickCell(*form, 3, 2);
    TGrAutoForm* graph = Graph(0);
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(OnScreen(robot, *graph));
    EXPECT_THAT(CoveredOnceSettled(*graph), testing::IsEmpty()) << "graph language " << int(language);
    graph->Close();
    form->Close();
    DeliverMessages();
  }
  common::LangIndex = 0;
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(TovaXTest, ALockedWindowOnTheScreenOffersNoLockedValue) {
  TResTovaForm* form = this->OpenRecord();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(OnScreen(robot, *form));
  const std::string estimate(T().ModelA.Text), tone(T().ToneFreqTexts[T().TovaFirstTone + 10]);
  auto readable = [&](const std::string& text) {
    const std::vector<std::string> texts = gui::test::AccessTexts(*form);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_FALSE(readable(estimate) || readable(tone));
  AnswerCodes({kLevel2Code});
  ASSERT_TRUE(gui::test::AccessAction(*form, "Password", gui::test::Act::Press));
  EXPECT_TRUE(readable(estimate) && readable(tone));
}

}  // namespace
}  // namespace transfer
