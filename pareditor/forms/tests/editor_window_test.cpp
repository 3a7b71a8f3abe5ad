// The parameter set editor window as the program opens it: the page of a
// file's set type, the pages of template choices, the impedance choices,
// and the check before a save with the window off the screen meanwhile.
#include "pareditor/pages/par_edit2_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/test_seam.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/pages/frequency_raster.h"
#include "pareditor/pages/page_families.h"
#include "pareditor/pages/page_selection.h"
#include "pareditor/pages/uk_family.h"
#include "pareditor/shell/road_state.h"

namespace pareditor {
namespace {

// The checks run as callbacks inside the editor's own modal run, because the window a file opens
// can be looked at only while that run lasts. Tests that need no open window call the form's
// methods directly.
class EditorWindowTest : public EditorFixture {
 protected:
  // Brings the program up to the visible main window. The ASSERT leaves this helper alone, so
  // after a failed start the calling test still goes on.
  void StartUp() {
    Start("");
    gui::Clock::Advance(3000);
    ASSERT_TRUE(MainForm->Visible());
  }
  // Opens a file of setType as the user does and runs look() inside the
  // editor's modal run.
  // validBlocks: blocks whose values pass the checks of the page's edits.
  void OpenFile(int32_t setType, std::function<void(TParEdit2Form&)> look, bool validBlocks = false) {
    // The set type is part of the file name, so each type has its own file in the test's
    // directory; type 3, say, would give set3.Vkt2PPar.
    const std::string path = (dir / ("set" + std::to_string(setType) + ".Vkt2PPar")).string();
    if (validBlocks) {
      WriteRecordFile(path, setType, ValidRecord(setType, "MY SET"));
    } else {
      WriteParamFile(path, setType);
    }
    // The answer is queued before the drop, since the modal run waits inside the call that opens
    // it. A failed ASSERT within look returns from look alone, so the modal result is still set
    // and the run ends.
    gui::test::AnswerModal([look](gui::Form& form) {
      ASSERT_EQ(&form, ParEdit2Form);
      look(*ParEdit2Form);
      form.SetModalResult(gui::mrCancel);
    });
    MainForm->DropFiles({path});
    // The drop gets 200 ms of test clock before the count is read. An answer left over here means
    // that the editor never opened and that look never ran.
    gui::Clock::Advance(200);
    EXPECT_EQ(gui::test::Unanswered(), 0u);
  }
  // Names come back in the order of the table, whatever the position on the screen, so expected
  // lists must keep that order: the UK page gives UkSys, UkCable1, UkCable3.
  static std::vector<std::string> ShownBoxes(TParEdit2Form& f) {
    std::vector<std::string> shown;
    const std::pair<const char*, gui::Control*> boxes[] = {
        {"SysPar", &f.SysParGroupBox},  {"Cable1", &f.CableGroupBox1},     {"Cable2", &f.CableGroupBox2},
        {"AdslSys", &f.AdslSysParGroupBox}, {"AdslCable", &f.AdslCableGroupBox}, {"CRW", &f.CRWGroupBox},
        {"UkSys", &f.UkSysparGroupBox}, {"UkCable1", &f.UkCableParGroupBox1}, {"UkCable2", &f.UkCableParGroupBox2},
        {"UkCable3", &f.UkCableParGroupBox3}};
    for (const auto& [name, box] : boxes) {
      if (box->Visible()) shown.push_back(name);
    }
    return shown;
  }
  static int Right(const gui::Control& c) { return c.Left() + c.Width(); }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(EditorWindowTest, AFileOfEachSetTypeOpensThePageOfItsType) {
  StartUp();
  // Setting PortChoice alone does not refresh the commands; UpdateCommands carries it over. With
  // no port, every page below must show "Save to instr." disabled.
  common::PortChoice = 0;
  MainForm->UpdateCommands();
  const struct {
    int32_t setType;
    const char* title;
    int32_t pageKind;
    std::vector<std::string> boxes;
    int width;
    // The expected right edge of the Close button. On the first four pages it is the width less
    // 10, as 756 gives 746; on the UK page the buttons stand further left, at 285 of 790.
    int anchorRight;
  } kCases[] = {
      {kSetTypeAdsl, "Modify parameters: ADSL DMT", 2, {"AdslSys", "AdslCable"}, 756, 746},
      {kSetTypeDsl1, "Modify parameters: DSL 1 PAIR", 1, {"SysPar", "Cable1"}, 580, 570},
      {kSetTypeDsl2, "Modify parameters: DSL 2 PAIR", 3, {"SysPar", "Cable1", "Cable2"}, 705, 695},
      {kSetTypeVoice, "Modify parameters: VOICE FR.", 7, {"SysPar", "Cable1"}, 580, 570},
      {kSetTypeUk, "Modify parameters: UK SYSTEM", 12, {"UkSys", "UkCable1", "UkCable3"}, 790, 285},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setType);
    // The case can be captured by reference because OpenFile runs the callback before it returns,
    // while c is still alive.
    OpenFile(c.setType, [&c](TParEdit2Form& f) {
      EXPECT_EQ(f.Caption(), c.title);
      EXPECT_EQ(f.PageKind, c.pageKind);
      // A set read from a file keeps its name, here "MY SET" in the name box; a template choice
      // sets KeepName to 0 instead.
      EXPECT_EQ(f.KeepName, 1);
      EXPECT_EQ(ShownBoxes(f), c.boxes);
      EXPECT_EQ(f.Width(), c.width);
      EXPECT_EQ(f.Height(), 555);
      EXPECT_EQ(Right(f.CloseButton), c.anchorRight);
      EXPECT_EQ(f.Edit300.Text(), "MY SET");
      EXPECT_FALSE(f.SaveToInstrButton.Enabled());
      EXPECT_TRUE(f.SaveToDiscButton.Enabled());
      EXPECT_EQ(f.ClosedByButton, 0);
      EXPECT_THAT(gui::test::AccessProblems(f), IsEmpty());
      EXPECT_THAT(gui::test::AccessNameClashes(f), IsEmpty());
      EXPECT_EQ(gui::test::AccessWindowRole(f), "Dialog");
      // The name box ends with the lower buttons, 5 pixels above the
      // window's lower edge.
      EXPECT_EQ(f.SystemGroupBox.Top(), 480);
      EXPECT_EQ(f.SystemGroupBox.Top() + f.SystemGroupBox.Height(), f.ClientHeight() - 5);
      // The raster panel goes with the SysPar box, so it shows on the two DSL pages and the voice
      // page and is hidden for ADSL and UK.
      EXPECT_EQ(f.RasterPanel.Visible(), f.SysParGroupBox.Visible());
      // It opens below the main window's menu bar and tool bar.
      const gui::Form& main = *MainForm;
      EXPECT_GE(f.Top(), main.Top() + main.FrameWidth() + main.CaptionHeight() + main.MenuHeight() +
                             MainForm->ToolBar2.Top() + MainForm->ToolBar2.Height());
    });
    // Opening a set, looking at it and cancelling must not mark it as changed.
    EXPECT_EQ(AutoMode, 0);
    EXPECT_EQ(EditorModified, 0);
  }
  // UK: the buttons stand above the name box, beside the system box.
  OpenFile(kSetTypeUk, [](TParEdit2Form& f) {
    EXPECT_EQ(f.SaveToInstrButton.Top(), 390);
    EXPECT_EQ(f.CloseButton.Top(), 425);
    EXPECT_LE(Right(f.CloseButton), f.UkCableParGroupBox1.Left());
  });
  // The other half of the port rule: with a port chosen, the same DSL page offers the save to the
  // instrument that was disabled above.
  common::PortChoice = 1;
  MainForm->UpdateCommands();
  OpenFile(kSetTypeDsl1, [](TParEdit2Form& f) {
    EXPECT_TRUE(f.SaveToInstrButton.Enabled());
    EXPECT_EQ(f.SaveToInstrButton.Top(), 460);
    EXPECT_EQ(f.SaveToDiscButton.Top(), 495);
    EXPECT_EQ(f.RasterPanel.Top(), 414);
  });
}

// In each language the main window and the editor window of each set type
// show every control whole, and no two fields share a name.
TEST_F(EditorWindowTest, EveryWindowShowsEachControlWholeInEachLanguage) {
  StartUp();
  // Choosing the menu item takes the road of a user's switch, with all the caption updates it
  // brings, where setting LangIndex would change the number alone.
  for (gui::MenuItem* language : {&MainForm->English, &MainForm->German, &MainForm->Russian}) {
    language->Choose();
    // The trace tells which language failed: 0 is English, 1 Russian and 2 German.
    SCOPED_TRACE(int(common::LangIndex));
    EXPECT_THAT(gui::test::CoveredControls(*MainForm), IsEmpty());
    // Five set types in three languages make fifteen openings within one run of the program, so
    // texts left over from the language or page before would also show up here.
    for (int32_t setType : {kSetTypeAdsl, kSetTypeDsl1, kSetTypeDsl2, kSetTypeVoice, kSetTypeUk}) {
      OpenFile(setType, [setType](TParEdit2Form& f) {
        EXPECT_THAT(gui::test::CoveredControls(f), IsEmpty()) << f.Caption() << " set type " << setType;
        EXPECT_THAT(gui::test::AccessNameClashes(f), IsEmpty()) << f.Caption() << " set type " << setType;
      });
    }
  }
}

TEST_F(EditorWindowTest, StartedInRussianAndSwitchedToEnglishAFileShowsItsRangesInEnglish) {
  // Start is used without moving the clock, so that the Russian settings are written before the
  // start-up ticks have run. StartUp would already have brought the main window up.
  Start("");
  // The settings another program of the suite left: Russian.
  common::BuildSettingsPath();
  common::PortChoice = 0;
  common::LangIndex = 1;
  ASSERT_EQ(common::SaveEditorSettings(""), 1);
  gui::Clock::Advance(3000);
  // Russian must still stand after start-up. Otherwise the switch to English below would change
  // nothing and the range checks would prove nothing.
  ASSERT_EQ(common::LangIndex, 1);
  MainForm->English.Choose();
  OpenFile(kSetTypeDsl1, [](TParEdit2Form& f) {
    const gui::Edit& loss = *f.CableCells[0][TParEdit2Form::kLossCell];
    EXPECT_EQ(loss.Hint(), "0.0 - 80.0 dB");
    EXPECT_TRUE(loss.ShowHint());
    // The range is checked on two roads: as the hint of the edit and as the description that
    // assistive technology reads.
    EXPECT_EQ(gui::test::AccessDescription(f, "Loss max 1"), "0.0 - 80.0 dB");
    EXPECT_EQ(gui::test::AccessDescription(f, "Coding gain"), "0.0 - 6.0 dB");
  });
}

TEST_F(EditorWindowTest, AVoicePageCountsInHertzAndTheNextDslPageInKilohertzAgain) {
  StartUp();
  OpenFile(kSetTypeVoice, [](TParEdit2Form& f) {
    EXPECT_EQ(f.SysRows[TParEdit2Form::kFreqMinRow]->Unit.Caption(), "Hz");
    EXPECT_EQ(f.SysRows[TParEdit2Form::kFreqMaxRow]->Unit.Caption(), "Hz");
    EXPECT_EQ(f.SysRows[TParEdit2Form::kBitrateRow]->Unit.Caption(), "Bit/s");
    EXPECT_EQ(f.CableFrequencyUnit().Caption(), "Hz");
    // The size is asserted before the item is read, since an empty list has no item 0.
    ASSERT_EQ(f.RadioGroup1.Items().size(), 1u);
    EXPECT_EQ(f.RadioGroup1.Items()[0], "600 Ohm");
  });
  // The DSL page must write its own units and impedance; anything it left alone would still read
  // Hz, Bit/s or 600 Ohm from the voice page.
  OpenFile(kSetTypeDsl1, [](TParEdit2Form& f) {
    EXPECT_EQ(f.SysRows[TParEdit2Form::kFreqMaxRow]->Unit.Caption(), "kHz");
    EXPECT_EQ(f.SysRows[TParEdit2Form::kBitrateRow]->Unit.Caption(), "kBit/s");
    EXPECT_EQ(f.CableFrequencyUnit().Caption(), "kHz");
    EXPECT_THAT(f.RadioGroup1.Items(), ElementsAre("135 Ohm"));
    EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
  });
}

TEST_F(EditorWindowTest, TemplateChoicesSetPageBoxesAndWidthAndAMissingTemplateSaysSo) {
  StartUp();
  // The form is driven directly here, without a modal run: SelectTemplate sets up the page, and
  // the results are read from the form's fields and controls.
  TParEdit2Form& f = *ParEdit2Form;
  // The UK page comes first so that the HDSL choice after it has UK boxes to hide and a wider
  // window to bring back to 580.
  SelectUserDefinedEntry(kSetTypeUk);
  f.SelectTemplate(1);
  // The fields go by position, and -1 means no choice in that group. The second one is the family:
  // 0 ADSL, 5 HDSL, 6 SHDSL, 7 ISDN.
  Chooser = ChooserSelection{-1, 5, -1, 0, -1, -1, -1, -1};  // HDSL 1 pair after the UK page
  f.SelectTemplate(0);
  EXPECT_THAT(ShownBoxes(f), ElementsAre("SysPar", "Cable1"));
  EXPECT_EQ(f.Width(), 580);
  EXPECT_EQ(f.KeepName, 0);
  Chooser = ChooserSelection{-1, 0, 0, 0, -1, -1, -1, -1};
  f.SelectTemplate(0);
  EXPECT_EQ(f.SystemCode, 0x11110800u);
  EXPECT_EQ(f.PageKind, 2);
  EXPECT_EQ(f.Width(), 756);
  // A template's title has two spaces after the colon, where the title of an opened file has one.
  EXPECT_EQ(f.Caption(), "Modify parameters:  ITU-T G.992.1 (ANNEX A,B) ADSL OVER ISDN (B) EC 6 MBPS");
  Chooser = ChooserSelection{-1, 6, -1, -1, 0, 1, 0, -1};  // SHDSL 16-UCPAM 2W
  f.SelectTemplate(0);
  EXPECT_EQ(f.SystemSubCode, 0x413u);
  // A two-wire system needs one cable box, so the window is back at 580 from the 756 of the ADSL
  // page.
  EXPECT_FALSE(f.CableGroupBox2.Visible());
  EXPECT_EQ(f.Width(), 580);
  Chooser = ChooserSelection{-1, 7, -1, -1, -1, -1, -1, -1};  // ISDN primary rate
  f.SelectTemplate(0);
  // ISDN primary rate shares page kind 3 with the DSL 2 pair files, hence the second cable box and
  // the width of 705.
  EXPECT_EQ(f.PageKind, 3);
  EXPECT_EQ(f.SystemSubCode, 0x200000u);
  EXPECT_EQ(f.SystemCode, 0x80000000u);
  EXPECT_TRUE(f.CableGroupBox2.Visible());
  EXPECT_EQ(f.Width(), 705);
  // ADSL without a document finds no template and reports error 4; the
  // page and title are still set.
  gui::test::AnswerModal([](gui::Form& box) {
    EXPECT_EQ(MBoxText(), "Program error !");
    box.SetModalResult(gui::mrOk);
  });
  // The third field is -1 where the ADSL choice above had 0: that is the document left out. The
  // message box opens within SelectTemplate, so its answer had to be queued before the call.
  Chooser = ChooserSelection{-1, 0, -1, 0, -1, -1, -1, -1};
  f.SelectTemplate(0);
  EXPECT_EQ(f.PageKind, 2);
  EXPECT_EQ(f.Width(), 756);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(EditorWindowTest, TheUkChoicesShowTheSetsImpedanceAndFilter) {
  StartUp();
  TParEdit2Form& f = *ParEdit2Form;
  // The page kind and the set's values are put in by hand, so FillImpedanceItems can be tried for
  // the UK page without opening a file.
  f.PageKind = 12;
  UkSystemValues.LineImpedance = 600;
  UkSystemValues.FilterIndex = 10;
  f.FillImpedanceItems();
  EXPECT_THAT(f.LineImpedanceRadioGroup.Items(), ElementsAre("600 Ohm"));
  EXPECT_THAT(f.FilterRadioGroup.Items(), ElementsAre("SYSTEM"));
  EXPECT_EQ(f.FilterRadioGroup.ItemIndex(), 0);
  // For 150 no item is offered and the index is -1. The 600 Ohm item of the fill before must be
  // gone, so each fill has to start from an empty list.
  UkSystemValues.LineImpedance = 150;
  UkSystemValues.FilterIndex = 1;
  common::LangIndex = 2;
  f.FillImpedanceItems();
  EXPECT_THAT(f.LineImpedanceRadioGroup.Items(), IsEmpty());
  EXPECT_EQ(f.LineImpedanceRadioGroup.ItemIndex(), -1);
  EXPECT_THAT(f.FilterRadioGroup.Items(), ElementsAre("PSOPHO"));
  // Back to English before the captions are applied again.
  common::LangIndex = 0;
  // The ADSL choice offers three impedances until the page fills it.
  f.ApplyEditorCaptions();
  EXPECT_EQ(f.RadioGroup3.Items().size(), 3u);
  f.PageKind = 9;
  f.FillImpedanceItems();
  EXPECT_THAT(f.RadioGroup3.Items(), ElementsAre("100 Ohm"));
}

TEST_F(EditorWindowTest, TabWalksTheShownPageRowByRowAndOnToTheButtons) {
  StartUp();
  // Tab leaves one edit after another, so the file is written with valid blocks; default values
  // could fail an edit's check on the way.
  OpenFile(kSetTypeDsl2, [](TParEdit2Form& f) {
    gui::Edit& gain = f.SysRows[TParEdit2Form::kCodingGainRow]->Edit;
    gain.SetFocus();
    ASSERT_TRUE(gui::test::WaitFor([&gain] { return gain.Focused(); }, 2000));
    // One whole row comes first: the frequency, five cable cells and two crosstalk cells. The
    // ninth Tab must land on the frequency of the second row, not go down a column.
    const std::vector<gui::Control*> expected = {f.CableFreq[0].get(),
                                                 f.CableCells[0][0].get(), f.CableCells[0][1].get(),
                                                 f.CableCells[0][2].get(), f.CableCells[0][3].get(),
                                                 f.CableCells[0][4].get(), f.CrosstalkCells[0][0].get(),
                                                 f.CrosstalkCells[0][1].get(), f.CableFreq[1].get()};
    for (gui::Control* next : expected) {
      f.PressKey(gui::VK_TAB);
      EXPECT_TRUE(next->Focused());
    }
    // From the name on: the disabled "Save to instr." is passed over.
    f.Edit300.SetFocus();
    for (gui::Control* next : std::vector<gui::Control*>{&f.ArrangeButton, &f.SaveToDiscButton, &f.CloseButton}) {
      f.PressKey(gui::VK_TAB);
      EXPECT_TRUE(next->Focused());
    }
  }, true);
}

// Records which family checks ran and in what order, "s" for the system and "c" for the cable. It
// stands outside the test because the replaced checks are lambdas without captures, which can
// reach only static or namespace data.
std::string calls;

TEST_F(EditorWindowTest, ValidatePageChecksFamilyColumnAndNameWithTheWindowOffTheScreen) {
  StartUp();
  calls.clear();
  static int systemResult;
  // Assigned apart from the declaration: a static is initialised once per process, so a repeated
  // run of the test would otherwise start with the value left by the last one.
  systemResult = 0;
  ParamSetFamily& dsl1 = Families[static_cast<int>(FamilyId::Dsl1)];
  // The comma operator adds the letter first and then returns the result, so one expression both
  // records the call and decides the outcome.
  dsl1.ValidateSystem = [] { return calls += "s", systemResult; };
  dsl1.ValidateCable = [] { return calls += "c", 1; };
  const std::string path = (dir / "one.Vkt2PPar").string();
  WriteRecordFile(path, kSetTypeDsl1, ValidRecord(kSetTypeDsl1, "MY SET"));
  static std::vector<bool> visibleDuringMessage;
  visibleDuringMessage.clear();
  // Queues the answer to one expected message and notes whether the editor was visible while the
  // message was up.
  auto box = [](const char* text) {
    gui::test::AnswerModal([text](gui::Form& b) {
      EXPECT_EQ(MBoxText(), text);
      visibleDuringMessage.push_back(ParEdit2Form->Visible());
      b.SetModalResult(gui::mrOk);
    });
  };
  gui::test::AnswerModal([](gui::Form& form) {
    TParEdit2Form& f = *ParEdit2Form;
    // The system check fails, so validation stops there: the cable check is not called, as calls
    // shows, and no message comes up.
    EXPECT_EQ(f.ValidatePage(1), 0);
    EXPECT_EQ(calls, "s");
    systemResult = 1;
    // 800 kHz: band 1000000 Hz, so 1500 kHz is above it.
    f.SysRows[TParEdit2Form::kFreqMaxRow]->Edit.SetText("800");
    f.CheckValue();
    EXPECT_EQ(f.RasterText.Caption(), "Frequency raster: 20 kHz");
    f.CableFreq[0]->SetText("100");
    f.CableFreq[1]->SetText("1500");
    // This second pass adds "sc" to the first "s". Both family checks now pass, so it is the
    // frequency column that refuses the page.
    EXPECT_EQ(f.ValidatePage(1), 0);
    EXPECT_EQ(calls, "ssc");
    EXPECT_TRUE(f.Visible());
    // The focus returns with the window.
    EXPECT_TRUE(gui::test::WaitFor([&f] { return f.CableFreq[1]->Focused(); }, 2000));
    // 700 kHz lies within the band of 1000 kHz, so the column passes and validation gets as far as
    // the empty name.
    f.CableFreq[1]->SetText("700");
    f.Edit300.SetText("");
    EXPECT_EQ(f.ValidatePage(1), 0);
    EXPECT_TRUE(gui::test::WaitFor([&f] { return f.Edit300.Focused(); }, 2000));
    // A single blank counts as a name; just the empty text is refused.
    f.Edit300.SetText(" ");
    EXPECT_EQ(f.ValidatePage(1), 1);
    // Before any page there is nothing to check against.
    EXPECT_EQ(f.ValidatePage(0), 0);
    EXPECT_EQ(f.ClosedByButton, 0);
    form.SetModalResult(gui::mrCancel);
  });
  // Answers are used in the order they were queued. The editor's run opens first and the messages
  // come up inside it, so they are queued after it and in the order in which the checks fail.
  box("The value is out of frequency range !");
  box("The 'System name' is missing !");
  MainForm->DropFiles({path});
  gui::Clock::Advance(200);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  // Two entries also prove that there were exactly two messages: the failed system check and the
  // passing page showed none.
  EXPECT_EQ(visibleDuringMessage, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace pareditor
