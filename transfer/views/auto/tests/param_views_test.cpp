/*
 * Checks the system, cable and PSD views that the buttons of an automatic result open. The tests
 * edit a record through Change, open it with OpenRecord and then read the views, which are shared
 * global forms that outlive a single result, so texts can linger from one showing to the next. The
 * views run modally: an answer must be queued with AnswerModal before the click or ShowModal that
 * starts the dialog, and the checks that need a shown window run inside that answer. Labels follow
 * the global common::LangIndex at the moment they are set.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "gui/access_walk.h"

#include "transfer/views/auto/cab_param_forms.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/sys_param_forms.h"
#include "transfer/views/auto/tests/adsl2_view_fixture.h"

namespace transfer {
namespace {

using namespace testing_records::adsl2;

class ParamViewsTest : public Adsl2ViewTest {
 protected:
  // Runs the dialog of a button as the user would and closes it.
  static void ShowAndClose(gui::Button& button) {
    // The click returns only after the dialog has closed, so the answer that closes it has to be
    // queued first.
    gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrOk); });
    button.Click();
  }
  // A Russian text as the forms hold it, in the language's code page.
  static std::string Russian(const char* text) { return common::GetLangText(common::MultiLangText{"-", " ", text}); }
  static bool Shown(int label, int edit, int unit) {
    // A row counts as shown only when its label, its value and its unit are all visible.
    return SysAdsl2Form->StaticText(label)->Visible() && SysAdsl2Form->Edit(edit)->Visible() &&
           SysAdsl2Form->StaticText(unit)->Visible();
  }
};

TEST_F(ParamViewsTest, TheTovaMusAndAdluRowsFollowTheSystemAndTheSoftware) {
  // Code 146 shows none of the three rows. With 141 the Tova row appears, the MUS row needs a Tova
  // level other than 0 here, and the ADLU row goes when its tone, 40, lies past the last upstream
  // tone, 31.
  const struct {
    uint8_t code;
    int8_t tova;
    const char* version;
    int16_t adlu;  // 31 is the last upstream tone
    bool tovaRow, musRow, adluRow;
    const char* mus;
  } cases[] = {
      {146, 3, "5.45", 31, false, false, false, ""},
      {141, 0, "5.45", 31, true, false, true, ""},
      {141, 3, "5.44", 31, true, true, true, "-112"},
      {141, 3, "5.45", 40, true, true, false, "-35"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " tova " + std::to_string(c.tova) + " " + c.version);
    Change().Byte(kSystemCode, c.code).Byte(kTova, static_cast<uint8_t>(c.tova)).Chars(rec::kSoftwareVersion, c.version);
    // The stored MUS level is -35 in all four cases, so the -112 expected for software 5.44 does
    // not come from this field; with 5.45 the stored value is shown.
    Change().SignedWord(rec::kMusLevel, -35).SignedWord(rec::kAdluTone, c.adlu);
    TResAdsl2Form* form = OpenRecord();
    ASSERT_NE(form, nullptr);
    // The form is shared between the cases, so the field is emptied to make sure that a text found
    // later was written by this showing.
    SysAdsl2Form->Edit(20)->SetText("");
    ShowAndClose(form->SysparButton);
    EXPECT_EQ(gui::test::Unanswered(), 0u);
    EXPECT_EQ(SysAdsl2Form->Edit(1)->Text(), "33");
    EXPECT_EQ(SysAdsl2Form->Edit(6)->Text(), "31");
    EXPECT_EQ(SysAdsl2Form->Edit(18)->Text(), "SYSTEM");
    EXPECT_EQ(Shown(20, 19, 21), c.tovaRow);
    EXPECT_EQ(Shown(22, 20, 23), c.musRow);
    EXPECT_EQ(Shown(24, 21, 25), c.adluRow);
    if (c.tovaRow) {
      EXPECT_EQ(SysAdsl2Form->Edit(19)->Text(), std::to_string(c.tova));
    }
    EXPECT_EQ(SysAdsl2Form->Edit(20)->Text(), c.mus);
    EXPECT_EQ(SysAdsl2Form->PsdButton.Visible(), c.code == 141);
    if (c.code != 141) {
      // Without the PSD button beside it the close button moves to the middle of the window.
      EXPECT_EQ(SysAdsl2Form->CloseButton.Left(), (SysAdsl2Form->Width() - SysAdsl2Form->CloseButton.Width()) / 2);
    }
    EXPECT_GE(autoCalls.updateCommands, 1);
    // The result is closed and its messages delivered before the next case changes the record and
    // opens it again.
    form->Close();
    DeliverMessages();
  }
}

TEST_F(ParamViewsTest, ALanguageSwitchRelabelsTheNextShownViews) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  ShowAndClose(form->SysparButton);
  ShowAndClose(form->CableButton);
  EXPECT_EQ(SysAdsl2Form->Caption(), "System parameters");
  EXPECT_EQ(SysAdsl2Form->StaticText(3)->Caption(), "Tones fr. min.");
  EXPECT_EQ(CabAdsl2Form->Caption(), "Cable parameters");
  EXPECT_EQ(SysAdsl2Form->GetCharset(), 0);
  // The result window stays open across the switch; the views pick up the new language because
  // their buttons label them anew at the next showing.
  common::LangIndex = 1;
  ShowAndClose(form->SysparButton);
  ShowAndClose(form->CableButton);
  EXPECT_EQ(SysAdsl2Form->Caption(), Russian("Параметры системы"));
  EXPECT_EQ(SysAdsl2Form->StaticText(3)->Caption(), Russian("Тоны мин."));
  EXPECT_EQ(SysAdsl2Form->CloseButton.Caption(), Russian("Закрыть"));
  EXPECT_EQ(SysAdsl2Form->GetCharset(), gui::RUSSIAN_CHARSET);
  EXPECT_EQ(CabAdsl2Form->Caption(), Russian("Допустимые пределы параметров линии"));
  EXPECT_EQ(CabAdsl2Form->StaticText(4)->Caption(), Russian("Затух."));
  EXPECT_EQ(CabAdsl2Form->StaticText(6)->Caption(), Russian("макс"));
  EXPECT_EQ(CabAdsl2Form->GetCharset(), gui::RUSSIAN_CHARSET);
}

TEST_F(ParamViewsTest, TheCableViewShowsElevenBreakpointsBetweenTwelveRows) {
  // Entries are two bytes wide, hence the step of 2 * r. Row 10 gets tone 140, the last one shown;
  // row 11 gets 150, which has no field.
  for (int r = 0; r < 12; ++r) Change().Word(kLimitTone + 2 * r, static_cast<uint16_t>(40 + 10 * r));
  // Loss is stored in hundredths, so 5000 reads 50.0, while impedance is in whole ohms. The
  // columns start at fixed field numbers: loss maximum at 40, so row 11 is field 51, and impedance
  // minimum at 60, so row 3 is field 63.
  Change().SignedWord(kLossMax, 5000).SignedWord(kLossMax + 2 * 11, 6000).SignedWord(kImpMin + 2 * 3, 9000);
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  CabAdsl2Form->Edit(10)->SetText("stale");
  ShowAndClose(form->CableButton);
  EXPECT_EQ(CabAdsl2Form->Edit(0)->Text(), "40");
  EXPECT_EQ(CabAdsl2Form->Edit(10)->Text(), "140");
  EXPECT_EQ(CabAdsl2Form->Edit(11), nullptr) << "the twelfth breakpoint is not shown";
  EXPECT_EQ(CabAdsl2Form->Edit(20)->Text(), std::string(A().LimitKHzTexts[0]));
  EXPECT_EQ(CabAdsl2Form->Edit(40)->Text(), "50.0");
  EXPECT_EQ(CabAdsl2Form->Edit(51)->Text(), "60.0");
  // Row 1 was not given a loss limit above, and its field holds a single blank rather than a
  // number.
  EXPECT_EQ(CabAdsl2Form->Edit(41)->Text(), " ");
  EXPECT_EQ(CabAdsl2Form->Edit(63)->Text(), "9000") << "ohm limits are whole ohms";
  // 467 wide, and one pixel more so that the client area holds the group
  // inside this frame.
  EXPECT_EQ(CabAdsl2Form->Width(), 468);
  EXPECT_EQ(CabAdsl2Form->ClientWidth(), CabAdsl2Form->GroupBox1.Width());
  // Escape closes the one-pair and two-pair views only.
  EXPECT_FALSE(CabAdsl2Form->CloseButton.Cancel());
  EXPECT_FALSE(CabAdslForm->CloseButton.Cancel());
  EXPECT_TRUE(CabDsl1Form->CloseButton.Cancel());
  EXPECT_TRUE(CabVoiceForm->CloseButton.Cancel());
  EXPECT_TRUE(CabDsl2Form->CloseButton.Cancel());
  EXPECT_NE(CabDsl2Form->Edit(171), nullptr);
  EXPECT_EQ(CabDsl1Form->Edit(0), nullptr) << "no tone column in the one-pair layout";
}

TEST_F(ParamViewsTest, EveryValueOfTheSystemAndCableViewsIsNamedByItsLabels) {
  TResAdsl2Form* form = OpenRecord();
  ASSERT_NE(form, nullptr);
  auto walkModally = [](gui::Form& view) {
    SCOPED_TRACE(view.Caption());
    std::vector<std::string> problems, clashes;
    std::string role;
    // The role and the problems are collected while the dialog is up, since the window counts as a
    // dialog only during its modal run; they are judged after it has closed.
    gui::test::AnswerModal([&](gui::Form& f) {
      role = gui::test::AccessWindowRole(f);
      problems = gui::test::AccessProblems(f);
      clashes = gui::test::AccessNameClashes(f);
      f.SetModalResult(gui::mrOk);
    });
    view.ShowModal();
    EXPECT_EQ(role, "Dialog");
    EXPECT_THAT(problems, testing::IsEmpty());
    EXPECT_THAT(clashes, testing::IsEmpty());
  };
  for (TSysParamForm* view : std::initializer_list<TSysParamForm*>{SysAdslForm, SysAdsl2Form, SysDsl1Form,
                                                                    SysDsl2Form, SysVoiceForm, SysFreeForm, SysUkForm}) {
    // The views are shown here without the result's buttons, so the labels are set by hand first.
    view->SetSysParamLabels();
    walkModally(*view);
  }
  for (TCabParamForm* view : std::initializer_list<TCabParamForm*>{CabAdslForm, CabAdsl2Form, CabDsl1Form,
                                                                    CabVoiceForm, CabDsl2Form}) {
    view->SetCabParamLabels();
    walkModally(*view);
  }
  // The walk checks each value against the label beside or above it; the
  // second line of a row and the lower rows of a table have their names
  // from the row and the column too; a limit table's cells carry the
  // number of their breakpoint or band.
  const struct {
    gui::Form* view;
    gui::Edit* edit;
    const char* name;
  } named[] = {
      {SysAdsl2Form, SysAdsl2Form->Edit(1), "Tones fr. min. Down stream n"},
      {SysAdsl2Form, SysAdsl2Form->Edit(4), "Tones fr. min. Up stream kHz"},
      {SysAdsl2Form, SysAdsl2Form->Edit(17), "Line impedance Ohm"},
      {SysFreeForm, SysFreeForm->Edit(3), "Line impedance Ohm"},
      {SysDsl1Form, SysDsl1Form->Edit(4), "Bitrates kbps"},
      {SysUkForm, SysUkForm->Edit(7), "R Wire max Ohm/km"},
      {CabAdsl2Form, CabAdsl2Form->Edit(10), "Frequency n 11"},
      {CabAdsl2Form, CabAdsl2Form->Edit(30), "Frequency kHz 11"},
      {CabAdsl2Form, CabAdsl2Form->Edit(51), "Loss dB max 12"},
      {CabAdsl2Form, CabAdsl2Form->Edit(71), "Impedance Ohm min 12"},
      {CabAdsl2Form, CabAdsl2Form->Edit(91), "Impedance Ohm max 12"},
      {CabDsl2Form, CabDsl2Form->Edit(171), "Fext dB min 12"},
  };
  // The lookup goes by accessible name in a shown window, so the view is shown for it and hidden
  // again before the next entry.
  for (const auto& n : named) {
    n.view->Show();
    EXPECT_EQ(gui::test::AccessRole(*n.view, n.name), "EditableText") << n.name;
    n.view->Hide();
  }
}

// In each language every control of each system and cable view lies inside
// its window and shows its whole caption.
TEST_F(ParamViewsTest, EveryViewShowsEachControlWholeInEachLanguage) {
  // The first test finds the PSD button and the Tova row with this system code.
  Change().Byte(kSystemCode, 141);
  ASSERT_NE(OpenRecord(), nullptr);
  std::vector<gui::Form*> views{SysAdslForm, SysAdsl2Form, SysDsl1Form, SysDsl2Form,  SysVoiceForm, SysFreeForm,
                                SysUkForm,   CabAdslForm,  CabAdsl2Form, CabDsl1Form, CabVoiceForm, CabDsl2Form};
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    for (gui::Form* view : views) {
      // The list holds plain forms, so the casts pick the label setter that fits; a view matches
      // one of the two. Relabelling must come before the showing, or the check would measure the
      // previous language's captions.
      if (auto* sys = dynamic_cast<TSysParamForm*>(view)) sys->SetSysParamLabels();
      if (auto* cab = dynamic_cast<TCabParamForm*>(view)) cab->SetCabParamLabels();
      gui::test::AnswerModal([language](gui::Form& f) {
        EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty()) << f.Caption() << " language " << int(language);
        f.SetModalResult(gui::mrOk);
      });
      view->ShowModal();
    }
  }
  // The language index is global and is put back for the tests that follow.
  common::LangIndex = 0;
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

class PsdViewsTest : public ParamViewsTest {
 protected:
  TResAdsl2Form* OpenPsdResult(uint16_t dsLast) {
    // The system code must be 141, for which the system view offers the PSD button; dsLast sets
    // where the downstream band ends.
    Change().Byte(kSystemCode, 141).Word(kDsLast, dsLast);
    return OpenRecord();
  }
};

TEST_F(PsdViewsTest, TheTableReadsDownItsColumnGroups) {
  // The number of rows is the tone count divided by 4, rounded down, plus 1. Nine tones give 9 / 4
  // + 1 = 3 rows, filled downwards: 33 to 35, 36 to 38, 39 to 41. Eight tones also give 3 rows, so
  // the third group ends with 40 and the last row holds just two tones.
  const struct {
    uint16_t dsLast;
    int rows;
    std::vector<std::string> firstRow, lastRow;  // the tones of a row
  } cases[] = {
      {41, 3, {"33", "36", "39"}, {"35", "38", "41"}},  // 9 tones: 33 to 41, the fourth group empty
      {40, 3, {"33", "36", "39"}, {"35", "38"}},        // 8 tones
  };
  for (const auto& c : cases) {
    TResAdsl2Form* form = OpenPsdResult(c.dsLast);
    ASSERT_NE(form, nullptr);
    PsdForm->SetFormA();
    EXPECT_EQ(PsdForm->Caption(), "Automatic Test Result: Downstream Tx Psd");
    EXPECT_EQ(PsdForm->HeaderControl.Width(), 640);
    EXPECT_EQ(PsdForm->ListView.Width(), 658);
    ASSERT_EQ(PsdForm->ListView.ItemCount(), c.rows) << c.dsLast;
    auto tonesOf = [](const gui::ListItem& item) {
      std::vector<std::string> tones{item.Caption()};
      // The caption is the first group's tone. Two value cells follow it, so the next groups'
      // tones sit at sub-items 2, 5 and 8. Empty groups add no cells, which is why the expected
      // rows differ in length.
      for (size_t i = 2; i < item.SubItems().size(); i += 3) tones.push_back(item.SubItems()[i]);
      return tones;
    };
    EXPECT_EQ(tonesOf(*PsdForm->ListView.Item(0)), c.firstRow) << c.dsLast;
    EXPECT_EQ(tonesOf(*PsdForm->ListView.Item(c.rows - 1)), c.lastRow) << c.dsLast;
    // The text array counts tones from 0, so tone 33 is at index 32.
    EXPECT_EQ(PsdForm->ListView.Item(0)->SubItems()[1], std::string(A().DsTxPsdTexts[32]));
    form->Close();
    DeliverMessages();
  }
}

TEST_F(PsdViewsTest, TheGraphClipsTheCurveAndTheReadoutShowsTheValue) {
  TResAdsl2Form* form = OpenPsdResult(57);
  ASSERT_NE(form, nullptr);
  // The number and its text are stored apart, so both are set. At -20 the value lies above the
  // graph's ceiling of -30: the curve must be cut there while the readout still gives the true
  // value.
  A().DsTxPsd[39] = -20;  // tone 40
  common::CopyText(A().DsTxPsdTexts[39], "-20.0");
  // The system view, its PSD button, the table, its graph button.
  gui::test::AnswerModal([](gui::Form& f) {
    auto& sys = dynamic_cast<TSysAdsl2Form&>(f);
    EXPECT_TRUE(sys.PsdButton.Visible());
    EXPECT_EQ(sys.PsdButton.Left(), 50);
    // This click runs the table modally, and the table's click runs the graph, so the inner views
    // have closed before this one gets its result. The answers are queued in that order of
    // opening, all before the first click.
    sys.PsdButton.Click();
    f.SetModalResult(gui::mrOk);
  });
  gui::test::AnswerModal([](gui::Form& f) {
    auto& table = dynamic_cast<TPsdForm&>(f);
    table.GraphButton.Click();
    f.SetModalResult(gui::mrOk);
  });
  // Shows that the innermost answer really ran; otherwise its checks could be skipped without a
  // failure.
  bool graphShown = false;
  gui::test::AnswerModal([&](gui::Form& f) {
    graphShown = true;
    auto& graph = dynamic_cast<TGrPsdForm&>(f);
    EXPECT_EQ(graph.Caption(), "Graph: Automatic Test Result ---- Downstream Tx Psd");
    EXPECT_EQ(graph.Result.Count(), 26) << "tones 33 to 58";
    // Tone 40 is the eighth from 33, index 7 in the series and position 8 on the slider.
    EXPECT_EQ(graph.Result.YValue(7), -30) << "drawn at the ceiling";
    graph.LeftRight.SetPosition(8);
    graph.LeftRightClick();
    EXPECT_EQ(graph.StaticText5.Caption(), "n = 40");
    EXPECT_EQ(graph.StaticText7.Caption(), "-20.0 dBm/Hz");
    // The curve has one point more than the cursor: it is drawn on to tone 58, while the cursor
    // ends at 57, the last tone of the band.
    EXPECT_EQ(graph.Cursor.Count(), 25);
    EXPECT_EQ(graph.Cursor.YValue(7), -30);
    uint16_t key = gui::VK_END;
    graph.FormKeyDown(key);
    EXPECT_EQ(graph.LeftRight.Position(), 25);
    EXPECT_EQ(graph.StaticText5.Caption(), "n = 57");
    // Moved away from the end first, so that the 25 after the click cannot be left over from the
    // End key.
    graph.LeftRight.SetPosition(1);
    // Right of the last cursor tone, inside the plot.
    const int x = (graph.Result.XToPixel(57) + graph.Result.XToPixel(58)) / 2;
    // The click falls between tones 57 and 58, where the curve still runs but the cursor cannot
    // follow, so it stays on position 25.
    graph.ChartMouseDown(gui::MouseButton::Left, x, graph.Result.YToPixel(-60));
    EXPECT_EQ(graph.LeftRight.Position(), 25);
    f.SetModalResult(gui::mrOk);
  });
  form->SysparButton.Click();
  EXPECT_TRUE(graphShown);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(PsdViewsTest, ABandPastTheLastToneStopsThere) {
  // The switch is set before the record is opened, and the decoded tone count of 512 is checked
  // before the band is built on it.
  FullToneRangeSwitch = 1;
  TResAdsl2Form* form = OpenPsdResult(511);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(A().DsToneCount, 512);
  const PsdTones tones = CurrentPsdTones();
  EXPECT_EQ(tones.First, 33);
  // The band includes both ends: 512 - 33 + 1 = 480.
  EXPECT_EQ(tones.Count, 480) << "tones 33 to 512";
  PsdForm->SetFormA();
  // The same row rule as for short bands gives 121 rows, although 480 tones would fit into four
  // groups of 120.
  EXPECT_EQ(PsdForm->ListView.ItemCount(), 480 / 4 + 1);
  GrPsdForm->ShowPsdGraph();
  // Unlike the shorter band, the curve gets no extra point here, since that would be tone 513,
  // past the last one counted.
  EXPECT_EQ(GrPsdForm->Result.Count(), 480);
  uint16_t key = gui::VK_END;
  GrPsdForm->FormKeyDown(key);
  EXPECT_EQ(GrPsdForm->StaticText5.Caption(), "n = 512");
}

}  // namespace
}  // namespace transfer
