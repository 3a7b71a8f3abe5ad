// The editor's pages as a person meets them on an X server. Resting the
// pointer on a value edit shows its range as a tool tip in the current
// language, also after the language changed while the page was open, and a
// screen reader finds the range after the edit's name. In every language
// the window has the width of its page, every box lies inside the window
// and clear of the others, and every title, unit and edit of a box lies
// inside it and clear of its neighbours; no control is covered or cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/lang_text.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "gui/test_seam.h"
#include "pareditor/pages/adsl_pages.h"
#include "pareditor/pages/dsl_pages.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/pages/tests/x_editor_form_fixture.h"
#include "pareditor/pages/uk_pages.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace pareditor {
namespace {

bool Inside(const gui::Rect& inner, const gui::Rect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
         inner.Bottom <= outer.Bottom;
}
bool Apart(const gui::Rect& a, const gui::Rect& b) {
  return a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
}
std::string Text(const gui::Rect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}
// What a control shows, to say which one is out of place.
std::string What(const gui::Control& c) {
  auto quoted = [](const std::string& text) { return "\"" + common::ToUtf8(text, common::LangCodePage()) + "\""; };
  if (auto* l = dynamic_cast<const gui::Label*>(&c)) return "label " + quoted(l->Caption());
  if (auto* b = dynamic_cast<const gui::GroupBox*>(&c)) return "box " + quoted(b->Caption());
  if (auto* b = dynamic_cast<const gui::Button*>(&c)) return "button " + quoted(b->Caption());
  if (auto* e = dynamic_cast<const gui::Edit*>(&c)) return "edit " + quoted(e->AccessibleName());
  return "control";
}

struct Shown {
  const gui::Control* control;
  gui::Rect rect;
};
std::vector<Shown> ShownChildren(const gui::Control& parent) {
  std::vector<Shown> shown;
  for (const gui::Control* c : parent.Controls()) {
    const gui::Rect r = gui::test::ScreenRectOf(*c);
    if (r.Width() > 0 && r.Height() > 0) shown.push_back({c, r});
  }
  return shown;
}

// The faults of one group of siblings: out of area, or on one another.
void ExpectLaidOut(const std::vector<Shown>& children, const gui::Rect& area, const std::string& where) {
  for (size_t i = 0; i < children.size(); ++i) {
    EXPECT_TRUE(Inside(children[i].rect, area))
        << where << ": " << What(*children[i].control) << " at " << Text(children[i].rect) << " is cut by "
        << Text(area);
    for (size_t j = i + 1; j < children.size(); ++j) {
      EXPECT_TRUE(Apart(children[i].rect, children[j].rect))
          << where << ": " << What(*children[i].control) << " at " << Text(children[i].rect) << " lies on "
          << What(*children[j].control) << " at " << Text(children[j].rect);
    }
  }
}

class XPagesOnScreenTest : public XEditorFormTest {
 protected:
  void SetUp() override {
    XEditorFormTest::SetUp();
    if (IsSkipped()) return;
    MakeForm();
    ConnectDslPages();
    ConnectAdslPages();
    ConnectUkPage();
    form->SetLeft(20);
    form->SetTop(20);
  }
  void TearDown() override {
    common::LangIndex = 0;
    XEditorFormTest::TearDown();
  }
  // A set of setType opened in language lang, as a file opens it: the
  // page, its values and its hints, the window on the screen.
  void Open(int32_t setType, uint8_t lang) {
    common::LangIndex = lang;
    BuildLimitTexts();
    ASSERT_TRUE(SelectUserDefinedEntry(setType));
    form->SelectTemplate(1);
    ShowFamilyPage(form->PageKind);
    form->Show();
    ASSERT_TRUE(gui::test::WaitFor([&] { return WindowOnScreen().Width() > 0; }, 3000));
    gui::test::WaitFor([] { return false; }, 100);
  }
  // The window on the screen as the server shows it (no frame: no window
  // manager draws one).
  gui::Rect WindowOnScreen() {
    const unsigned long id = gui::test::NativeWindowOf(*form);
    for (const vkt_testing::XRobot::ShownWindow& w : robot.ShownWindows()) {
      if (w.window == id) return gui::Rect{w.left, w.top, w.left + w.width, w.top + w.height};
    }
    return gui::Rect{};
  }
  // The tool tip that shows once the pointer rests on the edit; empty
  // when none comes.
  std::string ToolTipOver(const gui::Edit& edit) {
    // From a place without a tip, once the last one is gone.
    const gui::Rect window = WindowOnScreen();
    robot.MoveTo(window.Right - 3, window.Bottom - 3);
    gui::test::WaitFor([] { return gui::test::ShownToolTip().empty(); }, 3000);
    const gui::Rect r = gui::test::ScreenRectOf(edit);
    robot.MoveTo((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    gui::test::WaitFor([] { return !gui::test::ShownToolTip().empty(); }, 2000);
    return gui::test::ShownToolTip();
  }
};

TEST_F(XPagesOnScreenTest, ThePointerOnAValueEditShowsItsRangeAndAScreenReaderReadsItAfterTheName) {
  struct Case {
    const char* what;
    int32_t setType;
    gui::Edit* (*edit)(TParEdit2Form&);
    const char* name;
    const char* range;
  };
  const Case kCases[] = {
      {"DSL 1 pair system level", kSetTypeDsl1,
       [](TParEdit2Form& f) { return &f.SysRows[TParEdit2Form::kSystemLevelRow]->Edit; }, "System level",
       "0.0 - 16.00 dBm"},
      {"DSL 1 pair Freq. min", kSetTypeDsl1,
       [](TParEdit2Form& f) { return &f.SysRows[TParEdit2Form::kFreqMinRow]->Edit; }, "Freq. min", "0 - 2200 kHz"},
      {"DSL 1 pair loss of row 1", kSetTypeDsl1,
       [](TParEdit2Form& f) { return f.CableCells[0][TParEdit2Form::kLossCell].get(); }, "Loss max 1",
       "0.0 - 80.0 dB"},
      {"DSL 1 pair frequency of row 1", kSetTypeDsl1, [](TParEdit2Form& f) { return f.CableFreq[0].get(); },
       "Freq. 1", "1 - 2200 kHz"},
      {"ADSL tones level down", kSetTypeAdsl,
       [](TParEdit2Form& f) { return f.AdslDown[TParEdit2Form::kTonesLevelRow].get(); }, "Tones level Down",
       "-6.00 - 0.00 dBm/tone"},
      {"ADSL loss of row 1", kSetTypeAdsl,
       [](TParEdit2Form& f) { return f.AdslCableCells[0][TParEdit2Form::kLossCell].get(); }, "Loss max 1",
       "0.0 - 180.0 dB"},
      // The tone range has no unit and keeps the blank before it.
      {"ADSL cable tone of row 1", kSetTypeAdsl, [](TParEdit2Form& f) { return f.AdslTone[0].get(); },
       "Frequency n 1", "1 - 511 "},
      {"UK R Wire max", kSetTypeUk, [](TParEdit2Form& f) { return &f.RWireMax->Edit; }, "R Wire max",
       "0 - 100 Ohm/km"},
      {"UK R Loading coil", kSetTypeUk, [](TParEdit2Form& f) { return &f.RLoadingCoil->Edit; }, "R Loading coil",
       "0.0 - 100.0 Ohm"},
      // The UK table has no limits: no tip, the cell named all the same.
      {"UK loss of row 1", kSetTypeUk, [](TParEdit2Form& f) { return f.UkRows[0][0][1].get(); }, "Loss max 1", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Open(c.setType, 0);
    EXPECT_EQ(ToolTipOver(*c.edit(*form)), c.range);
    EXPECT_EQ(gui::test::AccessDescription(*form, c.name), c.range);
    if (*c.range == '\0') {
      EXPECT_TRUE(gui::test::AccessAction(*form, c.name, gui::test::Act::SetFocus)) << "the cell has its name";
    }
  }
}

TEST_F(XPagesOnScreenTest, ALanguageChangeOnTheOpenPageShowsTheRangeInTheNewLanguageWithoutStrayBytes) {
  // Russian as another program of the suite left the settings, then
  // English, Russian and English again.
  Open(kSetTypeDsl1, 1);
  const gui::Edit& loss = *form->CableCells[0][TParEdit2Form::kLossCell];
  EXPECT_EQ(ToolTipOver(loss), "0.0 - 80.0 дБ");
  struct Step {
    uint8_t lang;
    const char* name;
    const char* range;
  };
  const Step kSteps[] = {{0, "Loss max 1", "0.0 - 80.0 dB"},
                         {1, "Затух. макс 1", "0.0 - 80.0 дБ"},
                         {0, "Loss max 1", "0.0 - 80.0 dB"}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.range);
    common::LangIndex = step.lang;
    BuildLimitTexts();
    form->LanguageChanged();
    EXPECT_EQ(ToolTipOver(loss), step.range);
    EXPECT_EQ(gui::test::AccessDescription(*form, step.name), step.range);
    EXPECT_EQ(ToolTipOver(form->SysRows[TParEdit2Form::kBitrateRow]->Edit),
              step.lang == 0 ? "0 - 30000 kBit/s" : "0 - 30000 кбит/с");
  }
}

TEST_F(XPagesOnScreenTest, EveryPageKindFitsItsWindowInEveryLanguage) {
  struct Case {
    const char* page;
    int32_t setType;
    bool secondUkTable;
    int width;
  };
  const Case kCases[] = {
      {"DSL 1 pair", kSetTypeDsl1, false, 580}, {"DSL 2 pair", kSetTypeDsl2, false, 705},
      {"VOICE FR.", kSetTypeVoice, false, 580}, {"ADSL", kSetTypeAdsl, false, 756},
      {"UK", kSetTypeUk, false, 790},           {"UK, second table page", kSetTypeUk, true, 790},
  };
  for (uint8_t lang : {0, 1, 2}) {
    for (const Case& c : kCases) {
      const std::string where = std::string(c.page) + ", language " + std::to_string(lang);
      SCOPED_TRACE(where);
      Open(c.setType, lang);
      if (c.secondUkTable) form->NextButton1.Click();
      EXPECT_EQ(form->Width(), c.width);
      const gui::Rect window = WindowOnScreen();
      EXPECT_EQ(window.Width(), c.width - 2 * form->FrameWidth());
      const std::vector<Shown> boxes = ShownChildren(*form);
      ExpectLaidOut(boxes, window, where);
      for (const Shown& box : boxes) {
        if (!dynamic_cast<const gui::GroupBox*>(box.control)) continue;
        // Inside the frame line of the box.
        const gui::Rect inner{box.rect.Left + 2, box.rect.Top + 2, box.rect.Right - 2, box.rect.Bottom - 2};
        ExpectLaidOut(ShownChildren(*box.control), inner, where + ", " + What(*box.control));
      }
      // Nor is any control covered or its caption cut, down to the last.
      EXPECT_EQ(gui::test::CoveredControls(*form), std::vector<std::string>{}) << where;
      form->Hide();
    }
  }
}

}  // namespace
}  // namespace pareditor
