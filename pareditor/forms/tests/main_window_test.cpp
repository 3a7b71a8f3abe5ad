// The main window once it is up: languages, the Get command and the port,
// the error banner, the message box, dropped files and the file dialogs'
// directory, and what a screen reader finds.
#include "pareditor/forms/main_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "common/lang_text.h"
#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "gui/test_seam.h"
#include "pareditor/forms/about_form.h"
#include "pareditor/forms/banners.h"
#include "pareditor/forms/com_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/editor_images.h"
#include "pareditor/forms/error_form.h"
#include "pareditor/forms/instr_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/tests/editor_fixture.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/param_set_file.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "testing/pty/pseudo_terminal.h"

namespace pareditor {
namespace {

namespace fs = std::filesystem;

// The window is up after the splash's third tick.
class MainWindowTest : public EditorFixture {
 protected:
  // Can be called again after Stop, which gives a test a second run of the program. The ASSERT
  // ends this helper and not the test that called it.
  void StartUp(const char* commandLine = "") {
    Start(commandLine);
    gui::Clock::Advance(3000);
    ASSERT_TRUE(MainForm->Visible());
  }
  // The captions are bytes in the code page of their language, while the expected texts in this
  // source are UTF-8, so both can be compared only after conversion. Any number other than 1251 is
  // taken as Windows-1252.
  static std::string Shown(const std::string& text, int codePage) {
    return common::ToUtf8(text, codePage == 1251 ? common::CodePage::Windows1251 : common::CodePage::Windows1252);
  }
  // The command stands in three places: menu item, tool button and large button. The tool button
  // is judged by its image and drag mode, not by Enabled. This is not the opposite of GetIsOn:
  // when the three disagree, both return false, so tests expect the state they want to be true.
  static bool GetIsOff() {
    return !MainForm->Getdatafrominstrument.Enabled() && MainForm->ILoadToolButton.ImageIndex() == kImageGetGreyed &&
           MainForm->ILoadToolButton.GetDragMode() == gui::DragMode::Automatic && !MainForm->GetDataButton.Enabled();
  }
  static bool GetIsOn() {
    return MainForm->Getdatafrominstrument.Enabled() && MainForm->ILoadToolButton.ImageIndex() == kImageGet &&
           MainForm->ILoadToolButton.GetDragMode() == gui::DragMode::Manual && MainForm->GetDataButton.Enabled();
  }
};

TEST_F(MainWindowTest, LanguageSwitchChangesEveryCaptionTheCheckMarkThePortTextAndTheRangeHints) {
  StartUp();
  // With no port chosen, the port text is a word that differs between the languages.
  common::PortChoice = 0;
  struct Case {
    gui::MenuItem* item;
    int langIndex, codePage;
    std::vector<std::string> captions;  // File, Exit, Language, Operation, Get button, About
    const char* portText;
    const char* toneLevelRange;  // a range hint of the editor
  };
  // English comes last, so its texts too have to be set again after another language and cannot
  // merely be left from the start.
  const Case cases[] = {
      {&MainForm->German, 2, 1252,
       {"&Datei", "&Beenden", "&Sprache", "&Bearbeiten", "Parameter übertragen vom Messgerät", "&Info"}, "COM: Kein",
       "-6.00 - 0.00 dBm/Ton"},
      {&MainForm->Russian, 1, 1251,
       {"&Файл", "&Выход", "&Язык", "&Операция", "Получить данные  из прибора", "О про&грамме"}, "COM: Никакой",
       "-6.00 - 0.00 дБм/тон"},
      {&MainForm->English, 0, 1252,
       {"&File", "&Exit", "&Language", "&Operation", "Get parameter from instrument", "&About"}, "COM: None",
       "-6.00 - 0.00 dBm/tone"},
  };
  for (const Case& c : cases) {
    c.item->Choose();
    EXPECT_EQ(common::LangIndex, c.langIndex);
    const std::vector<std::string> captions{
        MainForm->File.Caption(),      MainForm->Exit.Caption(),          MainForm->Language.Caption(),
        MainForm->Operation.Caption(), MainForm->GetDataButton.Caption(), MainForm->About.Caption()};
    std::vector<std::string> shown;
    for (const std::string& caption : captions) shown.push_back(Shown(caption, c.codePage));
    EXPECT_EQ(shown, c.captions);
    // The tool button has no caption to compare; its hint must be the same text as the caption of
    // the Get button.
    EXPECT_EQ(Shown(MainForm->ILoadToolButton.Hint(), c.codePage), c.captions[4]);
    EXPECT_EQ(Shown(PortPanelText(common::PortChoice), c.codePage), c.portText);
    // The range hints are texts built beforehand, so a switch has to build them anew. The unit
    // shows it: dBm/Ton, дБм/тон, dBm/tone.
    EXPECT_EQ(Shown(LimitHintTexts[4], c.codePage), c.toneLevelRange);
    // Exactly one of the three items may carry the check mark.
    EXPECT_EQ(MainForm->English.Checked(), c.langIndex == 0);
    EXPECT_EQ(MainForm->Russian.Checked(), c.langIndex == 1);
    EXPECT_EQ(MainForm->German.Checked(), c.langIndex == 2);
    // Russian alone needs its own charset; German and English share the ANSI one.
    EXPECT_EQ(MainForm->GetCharset(), c.langIndex == 1 ? gui::RUSSIAN_CHARSET : gui::ANSI_CHARSET);
  }
  // PortPanelText takes the port as its argument, so port 5 can be asked for without changing
  // PortChoice.
  EXPECT_EQ(Shown(PortPanelText(5), 1252), "COM: PCU40");
}

TEST_F(MainWindowTest, GetIsOffWithoutAPortAndOnOnceTheDialogOpensOne) {
  vkt_testing::PseudoTerminal peer;
  // COM1 is led to a pseudo terminal, so the dialog has a real device to open. The terminal object
  // must live until the end of the test.
  setenv("VKT_COM1", peer.SlavePath().c_str(), 1);
  StartUp();
  common::PortChoice = 0;
  MainForm->UpdateCommands();
  EXPECT_TRUE(GetIsOff());
  // The first item of the dialog is port 1, since PortChoice keeps 0 for no port; clicking item 0
  // therefore gives PortChoice 1 below.
  gui::test::AnswerModal([](gui::Form& f) {
    ComForm->RadioGroup.ClickItem(0);
    f.SetModalResult(gui::mrOk);
  });
  MainForm->SetupCommunications.Choose();
  EXPECT_EQ(common::PortChoice, 1);
  EXPECT_TRUE(GetIsOn());
  // Removed again so that later tests in the same process do not find the path of a terminal that
  // is gone.
  unsetenv("VKT_COM1");
}

TEST_F(MainWindowTest, MainCommandsCanBeTakenAndGivenBackFromTheLogic) {
  StartUp();
  // A port is chosen first, since the Get command comes back on only with one. The test makes no
  // UpdateCommands call, so EnableMainCommands itself has to take the port into account.
  common::PortChoice = 1;
  DisableMainCommands();
  EXPECT_EQ(DialogUp, 1);
  EXPECT_FALSE(MainForm->GetDataButton.Visible());
  EXPECT_EQ(MainForm->LoadToolButton.GetDragMode(), gui::DragMode::Automatic);
  EnableMainCommands();
  EXPECT_EQ(DialogUp, 0);
  EXPECT_TRUE(MainForm->ParEditButton.Visible());
  EXPECT_TRUE(GetIsOn());
}

TEST_F(MainWindowTest, BannerShowsBottomLeftTurnsThePortPanelRedAndGoesOnTheThirdTick) {
  StartUp();
  common::PortChoice = 1;
  // Code 145 gives a banner and not a modal box: the call returns with the window up, and no
  // answer has to be queued.
  ErrorForm->ReportError(145);
  ASSERT_TRUE(ErrorForm->Visible());
  // Within the 2-px window frame the offscreen platform reports on a show.
  EXPECT_NEAR(ErrorForm->Left(), MainForm->Left(), 2);
  EXPECT_NEAR(ErrorForm->Top(), MainForm->Top() + MainForm->Height() - 200, 2);
  EXPECT_EQ(MainForm->PortPanelColor(), gui::clRed);
  // While the banner stands, the main commands are away just as after DisableMainCommands.
  EXPECT_FALSE(MainForm->GetDataButton.Visible());
  EXPECT_EQ(MainForm->ILoadToolButton.GetDragMode(), gui::DragMode::Automatic);
  // Two seconds are two ticks and the banner still stands; the further second brings the third
  // tick, which hides it and gives the commands back.
  gui::Clock::Advance(2000);
  EXPECT_TRUE(ErrorForm->Visible());
  gui::Clock::Advance(1000);
  EXPECT_FALSE(ErrorForm->Visible());
  EXPECT_TRUE(MainForm->GetDataButton.Visible());
  EXPECT_TRUE(GetIsOn());
}

TEST_F(MainWindowTest, MessageBoxButtonsStandTwentyPixelsInTheTextTenAndANarrowTextWidensTheBox) {
  StartUp();
  struct Case {
    const char* text;
    bool widened;
  };
  // The long question makes the box wide enough by itself; with the single character it is the two
  // buttons that set the width.
  for (const Case c : {Case{"Overwrite the file on the disc with the set you have edited?", false},
                       Case{"?", true}}) {
    // The geometry is read inside the answer, while the box is up. Capturing by reference is sound
    // because ShowModal runs in the same turn of the loop.
    gui::test::AnswerModal([&](gui::Form& box) {
      EXPECT_EQ(MBoxForm->Button1.Left(), 20) << c.text;
      if (!c.widened) {
        EXPECT_EQ(box.ClientWidth() - MBoxForm->Button2.Left() - MBoxForm->Button2.Width(), 20) << c.text;
        // The text ends 10 pixels inside the client area.
        EXPECT_EQ(box.ClientWidth() - MBoxForm->StaticText.Left() - MBoxForm->StaticText.Width(), 10) << c.text;
      } else {
        // Too narrow for both buttons 20 px in: they stand 10 px apart.
        EXPECT_EQ(MBoxForm->Button2.Left(), MBoxForm->Button1.Left() + MBoxForm->Button1.Width() + 10);
        // The widened box is measured from the buttons: 20 pixels, Button1, 10 pixels, Button2, 20
        // pixels.
        EXPECT_EQ(box.ClientWidth(), MBoxForm->Button2.Left() + MBoxForm->Button2.Width() + 20);
      }
      EXPECT_EQ(MBoxForm->Button1.Top(), MBoxForm->Button2.Top());
      box.SetModalResult(gui::mrNo);
    });
    MBoxForm->SetFormA(kImageQuestion, kButtonsYesNo, c.text, "Query");
    MBoxForm->ShowModal();
  }
  // The box stands over the main window.
  EXPECT_EQ(MBoxForm->Left(), MainForm->Left() + (MainForm->Width() - MBoxForm->Width()) / 2);
}

TEST_F(MainWindowTest, QuestionsAreTrueOnlyForYesAndTheCloseBoxCountsAsNo) {
  StartUp();
  // The three questions share one box and one rule for the answer, so they go through the same
  // checks by function pointer.
  bool (*const questions[])() = {AskOverwrite, AskSure, AskDiscardChanges};
  for (bool (*ask)() : questions) {
    gui::test::AnswerModal([](gui::Form&) { MBoxForm->Button1.Click(); });
    EXPECT_TRUE(ask());
    gui::test::AnswerModal([](gui::Form&) { MBoxForm->Button2.Click(); });
    EXPECT_FALSE(ask());
    // Closed without either button, which must not pass for consent: nothing is overwritten or
    // discarded because a box was closed.
    gui::test::AnswerModal([](gui::Form& box) { box.Close(); });
    EXPECT_FALSE(ask());
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  // While the box was up the main commands were away; they are back.
  EXPECT_TRUE(MainForm->LoadDiscButton.Visible());
}

TEST_F(MainWindowTest, CodeZeroShowsNothing) {
  StartUp();
  // The log may already hold entries from the start, so its size before and after is compared, not
  // its size with zero.
  const size_t asked = gui::test::Log().size();
  ErrorForm->ReportError(0);
  EXPECT_EQ(gui::test::Log().size(), asked);
  EXPECT_FALSE(ErrorForm->Visible());
}

TEST_F(MainWindowTest, ADroppedFileOpensTheFirstFileOnlyAndABadOneNothing) {
  StartUp();
  // Static because the hook below is a lambda without captures; set to 0 separately so that a
  // repeated run counts from the start.
  static int editorRuns;
  editorRuns = 0;
  // Stands in for the editor's modal run: it counts the call and returns at once as if the user
  // had cancelled.
  Editor.ShowEditorWindow = [] { return ++editorRuns, static_cast<int>(gui::mrCancel); };
  const std::string good = (dir / "good.Vkt2PPar").string();
  const std::string other = (dir / "other.Vkt2PPar").string();
  WriteParamFile(good, kSetTypeDsl2);
  WriteParamFile(other, kSetTypeUk);
  MainForm->DropFiles({good, other});
  gui::Clock::Advance(200);
  // The DSL 2 set is the first of the two dropped files. The UK type here, or a second editor run,
  // would mean that the other file was opened as well.
  EXPECT_EQ(SetType, kSetTypeDsl2);
  EXPECT_EQ(editorRuns, 1);

  const std::string bad = (dir / "bad.Vkt2PPar").string();
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before it is dropped.
  std::ofstream(bad) << "not a set";
  // The bad file brings up one message box, and the count of editor runs has to stay at 1.
  gui::test::AnswerModal([](gui::Form& box) { box.SetModalResult(gui::mrOk); });
  MainForm->DropFiles({bad});
  gui::Clock::Advance(200);
  EXPECT_EQ(editorRuns, 1);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

TEST_F(MainWindowTest, DialogsStartInTheLastDirectoryAlsoOnTheNextRun) {
  const fs::path sets = dir / "sets";
  fs::create_directories(sets);
  WriteParamFile((sets / "a.Vkt2PPar").string(), kSetTypeDsl2);
  StartUp();
  // The load goes through to the editor, so the hook returns at once and the first run can end
  // without another answer.
  Editor.ShowEditorWindow = [] { return static_cast<int>(gui::mrCancel); };
  gui::test::AnswerFile((sets / "a.Vkt2PPar").string());
  MainForm->Load.Choose();
  gui::Clock::Advance(200);
  // The first run is ended from the menu before Stop, so the second one can know the directory
  // only from what was kept between runs.
  MainForm->Exit.Choose();
  Stop();

  StartUp();
  gui::test::CancelFile();
  MainForm->Load.Choose();
  // Both dialogs of the second run are cancelled, so no file is chosen there. The save dialog must
  // still start in the directory that the load dialog started in.
  gui::test::CancelFile();
  MainForm->SaveSetToDisc();
  std::vector<std::string> dirs;
  for (const gui::test::Asked& asked : gui::test::Log()) {
    if (asked.kind == gui::test::Kind::OpenFile || asked.kind == gui::test::Kind::SaveFile) {
      dirs.push_back(asked.initialDir);
    }
  }
  // The log covers both runs: the load dialog of the first, then load and save of the second. The
  // size is asserted before the entries are read by index.
  ASSERT_EQ(dirs.size(), 3u);
  EXPECT_EQ(dirs[0], dir.string() + "/");
  EXPECT_EQ(dirs[1], sets.string() + "/");
  EXPECT_EQ(dirs[2], sets.string() + "/");
}

TEST_F(MainWindowTest, MainWindowBoxAndBannersAreReadableByScreenReaders) {
  StartUp();
  EXPECT_THAT(gui::test::AccessProblems(*MainForm), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*MainForm), testing::IsEmpty());
  // The question box is modal, so it has to be checked from within its answer. The banners below
  // return at once and are checked after the call that shows them.
  gui::test::AnswerModal([](gui::Form& box) {
    EXPECT_THAT(gui::test::AccessProblems(box), testing::IsEmpty());
    EXPECT_THAT(gui::test::AccessNameClashes(box), testing::IsEmpty());
    box.SetModalResult(gui::mrNo);
  });
  AskSure();
  ErrorForm->ReportError(144);
  EXPECT_THAT(gui::test::AccessProblems(*ErrorForm), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*ErrorForm), testing::IsEmpty());
  ShowWaitBanner();
  EXPECT_THAT(gui::test::AccessProblems(*PWaitForm), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*PWaitForm), testing::IsEmpty());
  HideWaitBanner();
  ShowCheckBanner();
  EXPECT_THAT(gui::test::AccessProblems(*CheckForm), testing::IsEmpty());
  EXPECT_THAT(gui::test::AccessNameClashes(*CheckForm), testing::IsEmpty());
  HideCheckBanner();
}

// A screen reader reads what went wrong, not only the caption and the button.
TEST_F(MainWindowTest, TheErrorAndReportBoxesGiveTheirMessageToAssistiveTechnologyInEachLanguage) {
  StartUp();
  struct Case {
    gui::MenuItem* language;
    const char* missing;
    const char* saved;
  };
  const Case cases[] = {
      {&MainForm->English, "The value is missing !", "The parameters saved into the instrument !"},
      {&MainForm->German, "Parameter fehlt !", "Das Parameter wurde in das Gerät gespeichert !"},
      {&MainForm->Russian, "Значение не указано !", "Данные сохранены в приборе !"},
  };
  for (const Case& c : cases) {
    c.language->Choose();
    for (const char* message : {c.missing, c.saved}) {
      // Declared outside the answer because the box is gone by the time AskSure or a report
      // returns; the texts are copied out while it is up.
      std::vector<std::string> texts;
      gui::test::AnswerModal([&](gui::Form& box) {
        texts = gui::test::AccessTexts(box);
        box.SetModalResult(gui::mrOk);
      });
      // This compares pointers, not text. It works because message is a copy of one of the two
      // pointers in the case.
      if (message == c.missing)
        ErrorForm->ReportError(176);
      else
        ReportSavedToInstrument();
      // The box also yields its caption and button text, so the message need only be among them.
      // These texts are compared as they come, without the conversion that captions need.
      EXPECT_THAT(texts, testing::Contains(std::string(message))) << int(common::LangIndex);
    }
  }
}

// In each language every small window of the program shows each control
// whole: the dialogs run modally, the error window and the banners shown.
TEST_F(MainWindowTest, EverySmallWindowShowsEachControlWholeInEachLanguage) {
  StartUp();
  for (gui::MenuItem* language : {&MainForm->English, &MainForm->German, &MainForm->Russian}) {
    language->Choose();
    SCOPED_TRACE(int(common::LangIndex));
    // Counts the windows really checked, since an answer that never ran would otherwise pass
    // unnoticed.
    int checked = 0;
    auto check = [&checked](gui::Form& f) {
      ++checked;
      EXPECT_THAT(gui::test::CoveredControls(f), testing::IsEmpty()) << f.Caption();
    };
    // The element type is spelled out because the four pointers are of different form classes,
    // from which a plain braced list could not deduce a common type.
    for (gui::Form* dialog : std::initializer_list<gui::Form*>{AboutForm, ComForm, InstrForm, DirTypeForm}) {
      gui::test::AnswerModal([&](gui::Form& f) {
        check(f);
        f.SetModalResult(gui::mrCancel);
      });
      dialog->ShowModal();
    }
    gui::test::AnswerModal([&](gui::Form& f) {
      check(f);
      f.SetModalResult(gui::mrNo);
    });
    AskSure();
    ErrorForm->ReportError(144);
    check(*ErrorForm);
    // Hidden by hand, since the clock does not move here and the third tick would not come.
    ErrorForm->Hide();
    ShowWaitBanner();
    check(*PWaitForm);
    HideWaitBanner();
    ShowCheckBanner();
    check(*CheckForm);
    HideCheckBanner();
    // Four dialogs, the question box, the error window and the two banners make eight.
    EXPECT_EQ(checked, 8);
  }
  EXPECT_EQ(gui::test::Unanswered(), 0u);
}

}  // namespace
}  // namespace pareditor
