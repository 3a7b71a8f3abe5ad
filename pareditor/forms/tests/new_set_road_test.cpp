// The road of a new set, offscreen: every choice the chooser offers, walked
// from its own groups, opens the editor on the page and title of its
// template; the template with a typed name passes "Save to disc" as it is,
// and the file opens again on the same page with the same texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/tests/temp_dir.h"
#include "gui/gui.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/par_edit1_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/shell_hooks.h"

namespace pareditor {
namespace {

namespace fs = std::filesystem;

std::vector<ErrorCode> errors;

// One choice: the item of each group (-1: none, or the group carries no
// meaning for it) and the texts of the chosen items.
struct ChooserPath {
  int32_t family = -1;  // RadioGroup1; -1 the DT systems
  int32_t variant = -1, option3 = -1, option4 = -1, rate = -1, second = -1;
  std::vector<std::string> texts;
  std::string Label() const {
    std::string label = family < 0 ? "DT" : std::to_string(family);
    for (const std::string& t : texts) label += " / " + t;
    return label;
  }
};

bool Offered(const gui::RadioGroup& g) { return g.Showing() && !g.Items().empty(); }

std::string Chosen(const gui::RadioGroup& g) {
  return g.ItemIndex() < 0 ? std::string() : g.Items()[static_cast<size_t>(g.ItemIndex())];
}

// The groups a path sets, in the order a user clicks them.
struct Step {
  gui::RadioGroup* group;
  int32_t ChooserPath::*index;
};
std::vector<Step> Steps(TParEdit1Form& f) {
  return {{&f.RadioGroup2, &ChooserPath::variant},
          {&f.RadioGroup3, &ChooserPath::option3},
          {&f.RadioGroup4, &ChooserPath::option4},
          {&f.RadioGroup5, &ChooserPath::rate},
          {&f.RadioGroup6, &ChooserPath::second}};
}

void ClickFamily(TParEdit1Form& f, int32_t family) {
  if (family < 0) {
    f.DTAGRadioGroup.ClickItem(0);
  } else {
    f.RadioGroup1.ClickItem(family);
  }
}

// Every choice: each item of each offered group, the groups read again
// after each click, since a click rebuilds the groups after it. Of the two
// option groups one item at a time is chosen.
void Walk(TParEdit1Form& f, ChooserPath path, size_t step, std::vector<ChooserPath>& all) {
  const std::vector<Step> steps = Steps(f);
  if (step == steps.size()) {
    for (const Step& s : steps) {
      if (path.*s.index >= 0) path.texts.push_back(Chosen(*s.group));
    }
    all.push_back(path);
    return;
  }
  const Step& s = steps[step];
  const bool secondOption = s.group == &f.RadioGroup4;
  if (!Offered(*s.group) || (secondOption && path.option3 >= 0)) return Walk(f, path, step + 1, all);
  const int32_t count = static_cast<int32_t>(s.group->Items().size());
  for (int32_t i = 0; i < count; ++i) {
    ClickFamily(f, path.family);
    for (size_t before = 0; before < step; ++before) {
      if (path.*steps[before].index >= 0) steps[before].group->ClickItem(path.*steps[before].index);
    }
    s.group->ClickItem(i);
    ChooserPath next = path;
    next.*s.index = i;
    Walk(f, next, step + 1, all);
  }
  // The second option group is chosen instead of the first.
  if (s.group == &f.RadioGroup3 && Offered(f.RadioGroup4)) {
    ChooserPath next = path;
    next.option3 = -1;
    Walk(f, next, step + 1, all);
  }
}

std::vector<ChooserPath> AllChoices(TParEdit1Form& f) {
  std::vector<ChooserPath> all;
  for (int32_t family = -1; family < static_cast<int32_t>(f.RadioGroup1.Items().size()); ++family) {
    ChooserPath path;
    path.family = family;
    ClickFamily(f, family);
    Walk(f, path, 0, all);
  }
  return all;
}

void Choose(TParEdit1Form& f, const ChooserPath& path) {
  ClickFamily(f, path.family);
  for (const Step& s : Steps(f)) {
    if (path.*s.index >= 0) s.group->ClickItem(path.*s.index);
  }
}

// The choice standing in the chooser: what the path clicked.
bool Holds(TParEdit1Form& f, const ChooserPath& path) {
  if ((path.family < 0) != (f.DTAGRadioGroup.ItemIndex() == 0) || f.RadioGroup1.ItemIndex() != path.family) return false;
  for (const Step& s : Steps(f)) {
    if (path.*s.index >= 0 && s.group->ItemIndex() != path.*s.index) return false;
  }
  return path.option3 >= 0 || f.RadioGroup3.ItemIndex() == -1;
}

bool Names(const ChooserPath& p, const char* word) {
  for (const std::string& t : p.texts) {
    if (t.find(word) != std::string::npos) return true;
  }
  return false;
}

// The page of the template: the family's, HDSL, SHDSL and ISDN on the two
// pair page for their two pair or four wire systems.
int32_t PageOf(const ChooserPath& p) {
  switch (p.family) {
    case -1: return p.variant == 0 ? 2 : 9;
    case 0: return 2;
    case 1: return 8;
    case 2: return 9;
    case 3: return 10;
    case 4: return 11;
    case 8: return 7;
    default: return Names(p, "2 PAIR") || Names(p, "4W") || Names(p, "PRIMARY") ? 3 : 1;
  }
}

bool AdslFamily(const ChooserPath& p) { return p.family <= 4; }

// The texts of every edit and radio group of the page shown, and the
// page's boxes.
void Collect(const gui::Control& c, std::vector<std::string>& texts) {
  if (!c.Showing()) return;
  if (const auto* edit = dynamic_cast<const gui::Edit*>(&c)) texts.push_back(edit->Text());
  if (const auto* group = dynamic_cast<const gui::RadioGroup*>(&c)) texts.push_back(Chosen(*group));
  for (const gui::Control* child : c.Controls()) Collect(*child, texts);
}
std::vector<std::string> PageTexts(const TParEdit2Form& f) {
  std::vector<std::string> texts;
  for (const gui::GroupBox* box :
       {&f.SysParGroupBox, &f.CableGroupBox1, &f.CableGroupBox2, &f.AdslSysParGroupBox, &f.AdslCableGroupBox}) {
    texts.push_back(box->Visible() ? "shown" : "hidden");
  }
  Collect(f, texts);
  return texts;
}

class NewSetRoadTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    errors.clear();
    scratch = common_test::ScratchPath("vkt_new_set_road_");
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    Start("");
    gui::Clock::Advance(3000);
    ASSERT_TRUE(MainForm->Visible());
    Shell.ReportError = [](ErrorCode code) { errors.push_back(code); };
  }
  void TearDown() override {
    EditorFixture::TearDown();
    fs::remove_all(scratch);
  }
  std::vector<ChooserPath> Choices() {
    std::vector<ChooserPath> all;
    gui::test::AnswerModal([&all](gui::Form& form) {
      all = AllChoices(*ParEdit1Form);
      form.SetModalResult(gui::mrCancel);
    });
    MainForm->ParametereditorClick(nullptr);
    return all;
  }
  // Modify on the path's choice, the name typed, "Save to disc", Close;
  // then the chooser back with the same choice; then the file opened again.
  void RunRoad(const ChooserPath& path, size_t n) {
    SCOPED_TRACE(path.Label());
    const std::string out = (scratch / ("set" + std::to_string(n) + ".Vkt2PPar")).string();
    const int32_t page = PageOf(path);
    std::vector<std::string> saved, reopened;
    errors.clear();
    gui::test::AnswerFile(out);
    gui::test::AnswerModal([&path](gui::Form&) {
      Choose(*ParEdit1Form, path);
      ASSERT_TRUE(Holds(*ParEdit1Form, path));
      ParEdit1Form->ModifyButton.Click();
    });
    gui::test::AnswerModal([&](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      TParEdit2Form& f = *ParEdit2Form;
      EXPECT_EQ(f.PageKind, page);
      EXPECT_EQ(f.AdslSysParGroupBox.Visible(), AdslFamily(path));
      EXPECT_EQ(f.SysParGroupBox.Visible(), !AdslFamily(path));
      EXPECT_EQ(f.CableGroupBox2.Visible(), page == 3);
      const std::string title = f.Caption();
      EXPECT_EQ(title.rfind("Modify parameters:  ", 0), 0u) << title;
      // The ADSL title names one recommendation for both documents.
      for (size_t i = path.family == 0 ? 1 : 0; i < path.texts.size(); ++i)
        EXPECT_NE(title.find(path.texts[i]), std::string::npos) << title << " lacks " << path.texts[i];
      EXPECT_EQ(f.Edit300.Text(), "");
      f.Edit300.SetFocus();
      f.Edit300.SetText("NEW SET " + std::to_string(n));
      f.SaveToDiscButton.Click();
      EXPECT_TRUE(errors.empty()) << "error " << (errors.empty() ? 0 : static_cast<int>(errors[0]));
      EXPECT_TRUE(f.Visible());
      EXPECT_EQ(f.ModalResult(), gui::mrNone);
      saved = PageTexts(f);
      EXPECT_GT(saved.size(), 20u) << "the page's edits are read";
      f.CloseButton.Click();
    });
    // Shown again, the DT systems get their variant back, whose handler
    // starts the rate at its first item.
    ChooserPath back = path;
    if (back.family < 0) back.rate = 0;
    gui::test::AnswerModal([&back](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit1Form);
      EXPECT_TRUE(Holds(*ParEdit1Form, back)) << "the chooser comes back with the same choice";
      ParEdit1Form->CloseButton.Click();
    });
    MainForm->ParametereditorClick(nullptr);
    ASSERT_EQ(gui::test::Unanswered(), 0u);
    ASSERT_TRUE(fs::exists(out));
    EXPECT_EQ(fs::file_size(out), 538u);

    gui::test::AnswerModal([&reopened](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      reopened = PageTexts(*ParEdit2Form);
      form.SetModalResult(gui::mrCancel);
    });
    MainForm->DropFiles({out});
    gui::Clock::Advance(200);
    ASSERT_EQ(gui::test::Unanswered(), 0u);
    EXPECT_EQ(reopened, saved);
    EXPECT_TRUE(errors.empty());
  }
  void RunRoads(bool adslFamily) {
    const std::vector<ChooserPath> all = Choices();
    size_t n = 0;
    for (const ChooserPath& path : all) {
      if (AdslFamily(path) == adslFamily) RunRoad(path, n++);
    }
    EXPECT_GT(n, 0u);
  }

  fs::path scratch;
};

// The walk finds what the groups hold: every family, its variants, options,
// rates and gauges, and for the DT systems their variants and rates.
TEST_F(NewSetRoadTest, TheWalkFindsEveryChoice) {
  const std::vector<ChooserPath> all = Choices();
  std::vector<size_t> perFamily(10, 0);
  for (const ChooserPath& p : all) ++perFamily[static_cast<size_t>(p.family + 1)];
  // DT 7 + 9 rates; ADSL 2 documents x 12; ADSL2 and ADSL2+ 2 x (2 x 3 +
  // 2 x 3 x 9 + 3); READSL2 and G-LITE 12; HDSL 4; SHDSL 2 x 8 + 4 x 4 x 4;
  // ISDN 2; VOICE FR. 3.
  EXPECT_EQ(perFamily, (std::vector<size_t>{16, 24, 126, 126, 12, 12, 4, 80, 2, 3}));
}

TEST_F(NewSetRoadTest, EveryDslAndVoiceChoiceIsSavedToDiscAndOpensAgain) { RunRoads(false); }

TEST_F(NewSetRoadTest, EveryAdslFamilyChoiceIsSavedToDiscAndOpensAgain) { RunRoads(true); }

}  // namespace
}  // namespace pareditor
