// The standard-system chooser as the main window's editor command opens
// it: the first choice, the exclusive DT and standard choices, restored
// selections, Modify with the editor's answers, and Close.
#include "pareditor/forms/par_edit1_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"

namespace pareditor {
namespace {

class ChooserTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Start("");
    gui::Clock::Advance(3000);
    TransferMode = kNoTransfer;
  }
  static constexpr uint8_t kNoTransfer = 0xFF;
  // Opens the chooser from the main window and runs look() in it; the
  // chooser then answers result unless look ended it.
  void InChooser(std::function<void(TParEdit1Form&)> look, int result = gui::mrCancel) {
    gui::test::AnswerModal([look, result](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit1Form);
      look(*ParEdit1Form);
      if (form.ModalResult() == gui::mrNone) form.SetModalResult(result);
    });
    MainForm->ParametereditorClick(nullptr);
  }
  static std::string Item(const gui::RadioGroup& g) {
    return g.ItemIndex() < 0 ? "(none)" : g.Items()[static_cast<size_t>(g.ItemIndex())];
  }
  // The DT systems at their first variant and rate, with its band plan.
  static void ExpectFirstDtChoice(const TParEdit1Form& f) {
    EXPECT_EQ(f.DTAGRadioGroup.ItemIndex(), 0);
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
    EXPECT_EQ(Item(f.RadioGroup2), "ADSL OVER ISDN");
    EXPECT_EQ(Item(f.RadioGroup5), "FDD 6656 KBPS");
    EXPECT_TRUE(f.Image2.Visible());
    EXPECT_TRUE(f.Image12.Visible());
    EXPECT_EQ(f.StaticText1.Caption(), "142 -  276 kHz");
    EXPECT_EQ(f.StaticText2.Caption(), "280 - 1100 kHz");
  }
};

TEST_F(ChooserTest, FirstOpeningShowsTheDtSystems) {
  InChooser([](TParEdit1Form& f) {
    ExpectFirstDtChoice(f);
    EXPECT_FALSE(f.RadioGroup3.Visible());
    EXPECT_TRUE(f.RadioGroup3.Items().empty());
    EXPECT_EQ(f.Caption(), "System parameter editor");
    EXPECT_EQ(gui::test::AccessProblems(f), std::vector<std::string>{});
    EXPECT_EQ(gui::test::AccessWindowRole(f), "Dialog");
  });
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(ChooserTest, StandardAndDtChoicesExcludeEachOther) {
  InChooser([](TParEdit1Form& f) {
    f.RadioGroup1.ClickItem(1);  // ADSL2
    EXPECT_EQ(f.DTAGRadioGroup.ItemIndex(), -1);
    EXPECT_EQ(Item(f.RadioGroup2), "EC");
    EXPECT_EQ(Item(f.RadioGroup3), "ADSL2 OVER ISDN (B)");
    EXPECT_EQ(f.RadioGroup4.ItemIndex(), -1);
    EXPECT_EQ(Item(f.RadioGroup5), "4096 KBPS");
    EXPECT_FALSE(f.RadioGroup6.Visible());
    f.RadioGroup4.ClickItem(0);
    EXPECT_EQ(f.RadioGroup3.ItemIndex(), -1);
    EXPECT_TRUE(f.RadioGroup6.Visible());
    EXPECT_EQ(Item(f.RadioGroup6), "768 KBPS");
    EXPECT_EQ(f.RadioGroup6.Items()[1], "1024 KBPS");
    f.RadioGroup3.ClickItem(2);
    EXPECT_EQ(f.RadioGroup4.ItemIndex(), -1);
    EXPECT_EQ(f.RadioGroup6.Items()[1], "996 KBPS");
    f.DTAGRadioGroup.ClickItem(0);
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
    EXPECT_EQ(Item(f.RadioGroup5), "FDD 6656 KBPS");
  });
}

TEST_F(ChooserTest, ReopeningRestoresTheStandardsSelections) {
  InChooser([](TParEdit1Form& f) {
    f.RadioGroup1.ClickItem(2);  // ADSL2+
    f.RadioGroup2.ClickItem(1);  // FDD
    f.RadioGroup3.ClickItem(2);  // POTS (M)
    f.RadioGroup6.ClickItem(8);
    EXPECT_TRUE(f.Image10.Visible());
    EXPECT_EQ(f.StaticText1.Caption(), " 26 -  276 kHz");
    EXPECT_EQ(f.StaticText2.Caption(), "280 - 2204 kHz");
  });
  InChooser([](TParEdit1Form& f) {
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), 2);
    EXPECT_EQ(f.RadioGroup2.ItemIndex(), 1);
    EXPECT_EQ(f.RadioGroup3.ItemIndex(), 2);
    EXPECT_EQ(f.RadioGroup6.ItemIndex(), 8);
    // The same standard clicked again keeps them too.
    f.RadioGroup1.ClickItem(2);
    EXPECT_EQ(f.RadioGroup6.ItemIndex(), 8);
  });
}

TEST_F(ChooserTest, ShdslRateLandsOnTheLastItemOfAShorterList) {
  InChooser([](TParEdit1Form& f) {
    f.RadioGroup1.ClickItem(6);
    EXPECT_EQ(Item(f.RadioGroup3), "16-TCPAM 2W");
    EXPECT_EQ(Item(f.RadioGroup5), "256 KBPS");
    f.RadioGroup5.ClickItem(7);
    f.RadioGroup4.ClickItem(0);
    EXPECT_EQ(f.RadioGroup5.Items().size(), 4u);
    EXPECT_EQ(f.RadioGroup5.ItemIndex(), 3);
    EXPECT_TRUE(f.RadioGroup6.Visible());
    EXPECT_EQ(Item(f.RadioGroup6), "0.4 mm");
    EXPECT_TRUE(f.Image11.Visible());
    EXPECT_FALSE(f.StaticText2.Visible());
    EXPECT_EQ(gui::test::AccessProblems(f), std::vector<std::string>{});
  });
}

// In each language the chooser shows every control whole, with the DT
// systems and with a standard whose every group shows.
TEST_F(ChooserTest, EachControlShowsWholeInEachLanguage) {
  for (gui::MenuItem* language : {&MainForm->English, &MainForm->German, &MainForm->Russian}) {
    language->Choose();
    SCOPED_TRACE(int(common::LangIndex));
    InChooser([](TParEdit1Form& f) {
      f.DTAGRadioGroup.ClickItem(0);
      EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty());
      f.RadioGroup1.ClickItem(1);  // ADSL2
      f.RadioGroup4.ClickItem(0);
      ASSERT_TRUE(f.RadioGroup6.Visible());
      EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty());
    });
  }
}

TEST_F(ChooserTest, VoiceShowsNoBandPlan) {
  InChooser([](TParEdit1Form& f) {
    f.RadioGroup1.ClickItem(8);
    for (int32_t n : {1, 2, 3, 4, 7, 8, 9, 10, 11}) EXPECT_FALSE(f.BandPicture(n)->Visible()) << n;
    EXPECT_FALSE(f.StaticText1.Visible());
    EXPECT_EQ(f.Width(), f.GroupBox1.Left() + f.GroupBox1.Width() + 20);
  });
}

TEST_F(ChooserTest, ModifyOpensTheEditorAndComesBackUnlessItEndsWithOk) {
  int editorRuns = 0;
  gui::test::AnswerModal([](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit1Form);
    ParEdit1Form->RadioGroup1.ClickItem(7);  // ISDN basic rate
    ParEdit1Form->ModifyButton.Click();
  });
  gui::test::AnswerModal([&](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit2Form);
    ++editorRuns;
    EXPECT_FALSE(ParEdit1Form->Visible());
    form.SetModalResult(gui::mrCancel);
  });
  gui::test::AnswerModal([&](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit1Form);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(ParEdit1Form->RadioGroup1.ItemIndex(), 7);
    form.SetModalResult(gui::mrCancel);
  });
  MainForm->ParametereditorClick(nullptr);
  EXPECT_EQ(editorRuns, 1);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(TransferMode, kNoTransfer);
}

TEST_F(ChooserTest, EditorClosedWithOkEndsTheChooserWithOkAndStartsTheSave) {
  gui::test::AnswerModal([](gui::Form&) {
    ParEdit1Form->RadioGroup1.ClickItem(8);
    ParEdit1Form->RadioGroup3.ClickItem(1);  // the V.17 fax modem
    ParEdit1Form->ModifyButton.Click();
  });
  gui::test::AnswerModal([](gui::Form& form) {
    ASSERT_EQ(&form, ParEdit2Form);
    EXPECT_TRUE(ParEdit2Form->Edit300.Text().empty());
    form.SetModalResult(gui::mrOk);
  });
  MainForm->ParametereditorClick(nullptr);
  EXPECT_EQ(ParEdit1Form->ModalResult(), gui::mrOk);
  EXPECT_EQ(TransferMode, kTransferSave);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(ChooserTest, CloseGivesCancelAndKeepsTheChoice) {
  gui::test::AnswerModal([](gui::Form&) {
    ParEdit1Form->RadioGroup1.ClickItem(5);
    ParEdit1Form->CloseButton.Click();
  });
  MainForm->ParametereditorClick(nullptr);
  EXPECT_EQ(ParEdit1Form->ModalResult(), gui::mrCancel);
  EXPECT_EQ(ParEdit1Form->RadioGroup1.ItemIndex(), 5);
  EXPECT_EQ(TransferMode, kNoTransfer);
}

// A set loaded from a file takes the chooser out of its choice: the UK
// group for a UK set (its handler empties the groups of the standard),
// neither the DT systems nor a standard, RadioGroup4 on the set type with
// its handler run, landing on the last item where the standard shown
// before has fewer. The editor still opens on the set type's page, and the
// chooser opened afterwards starts the DT systems at their first items.
TEST_F(ChooserTest, ALoadedSetOpensItsPageAndTheChooserAfterwardsOnTheDtSystems) {
  const struct {
    int32_t setType;
    const char* title;
    int32_t pageKind;
    int32_t radioGroup4;  // of ADSL2's two items, none for UK
  } kCases[] = {
      {kSetTypeAdsl, "Modify parameters: ADSL DMT", 2, 0},     {kSetTypeDsl1, "Modify parameters: DSL 1 PAIR", 1, 1},
      {kSetTypeDsl2, "Modify parameters: DSL 2 PAIR", 3, 1},   {kSetTypeVoice, "Modify parameters: VOICE FR.", 7, 1},
      {kSetTypeUk, "Modify parameters: UK SYSTEM", 12, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setType);
    InChooser([](TParEdit1Form& f) {
      f.RadioGroup1.ClickItem(1);  // ADSL2 over ISDN (B), RadioGroup4 empty
      ASSERT_EQ(f.RadioGroup4.Items().size(), 2u);
      ASSERT_EQ(f.RadioGroup3.ItemIndex(), 0);
    });
    const std::string path = (dir / ("set" + std::to_string(c.setType) + ".Vkt2PPar")).string();
    WriteParamFile(path, c.setType);
    gui::test::AnswerModal([&c](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      EXPECT_EQ(ParEdit2Form->Caption(), c.title);
      EXPECT_EQ(ParEdit2Form->PageKind, c.pageKind);
      EXPECT_EQ(ParEdit2Form->Edit300.Text(), "MY SET");
      form.SetModalResult(gui::mrCancel);
    });
    MainForm->DropFiles({path});
    gui::Clock::Advance(200);
    ASSERT_EQ(gui::test::Unanswered(), 0u);
    TParEdit1Form& f = *ParEdit1Form;
    EXPECT_EQ(f.UKRadioGroup.ItemIndex(), c.setType == kSetTypeUk ? 0 : -1);
    EXPECT_EQ(f.DTAGRadioGroup.ItemIndex(), -1);
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), -1);
    EXPECT_EQ(f.RadioGroup4.ItemIndex(), c.radioGroup4);
    EXPECT_EQ(f.RadioGroup3.ItemIndex(), -1) << "RadioGroup4's handler clears it";
    InChooser([](TParEdit1Form& f) {
      ExpectFirstDtChoice(f);
      // ADSL2 was left for the DT systems: it starts anew.
      f.RadioGroup1.ClickItem(1);
      EXPECT_EQ(f.RadioGroup3.ItemIndex(), 0);
      EXPECT_EQ(f.RadioGroup4.ItemIndex(), -1);
    });
  }
}

}  // namespace
}  // namespace pareditor
