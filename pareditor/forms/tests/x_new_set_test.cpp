// vkt_pareditor on a real X server, as a user starts a new set: the whole
// program on its own loop and the real clock, COM1 on a pseudo-terminal to
// the instrument peer, and a person on a thread of their own. The chooser is
// named for a screen reader, Escape cancels it, its groups and Modify work
// by keyboard, the editor closed by Escape brings it back with the same
// choice, and "Save to instr." ends it and starts the save at the peer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/access_walk.h"
#include "gui/gui.h"
#include "gui/test_seam.h"
#include "gui/tests/x_person.h"
#include "pareditor/forms/banners.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/instr_form.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/mbox_form.h"
#include "pareditor/forms/par_edit1_form.h"
#include "pareditor/forms/startup.h"
#include "pareditor/pages/par_edit2_form.h"
#include "testing/instrument_peer/instrument_peer.h"
#include "testing/sample_instrument/sample_instrument_process.h"

namespace pareditor {
namespace {

using vkt_testing::InstrumentPeer;

int programArgc = 1;
char programName[] = "vkt_pareditor";
char* programArgv[] = {programName, nullptr};

constexpr int kIsdnFamily = 7;
constexpr int kVoiceFamily = 8;

bool Idle() {
  return MainForm && MainForm->Visible() && MainForm->ParEditButton.Visible() && ParEdit1Form &&
         !ParEdit1Form->Visible() && !ParEdit2Form->Visible() && !InstrForm->Visible() && !MBoxForm->Visible();
}

class XNewSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!person.robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    gui::Init();
    ASSERT_TRUE(peer.Open());
    setenv("VKT_COM1", peer.PortPath().c_str(), 1);
    peer.SetSoftwareVersion("5.10");
    peer.SetFrequencyLimit(2208);
    peer.SetParamSlotCount(36);
    // The settings beside the program choose COM1, in English.
    ASSERT_EQ(common::SetProgramDir(), 1);
    common::BuildSettingsPath();
    common::PortChoice = 1;
    common::LangIndex = 0;
    ASSERT_EQ(common::SaveEditorSettings(""), 1);
    settingsPath = common::SettingsPath;
  }
  void TearDown() override {
    if (!settingsPath.empty()) std::filesystem::remove(settingsPath);
    unsetenv("VKT_COM1");
  }
  int RunWith(const std::function<void()>& script) {
    return person.RunProgram([] { return RunEditorProgram(*gui::Application::Instance(), programArgc, programArgv); },
                             Idle, [] { return gui::test::NativeWindowOf(*MainForm); }, script);
  }
  bool Shown(gui::Form& form) { return person.HasTheKeys(form); }
  bool ClickControl(gui::Control& control) {
    return person.Click([&control] { return gui::test::ScreenRectOf(control); });
  }
  // Tab until the button has the focus, then Space presses it.
  bool PressByKeyboard(gui::Button& button) {
    for (int tabs = 0; tabs < 16; ++tabs) {
      if (person.Look([&button] { return button.Focused(); })) {
        person.robot.Key("space");
        return true;
      }
      person.robot.Key("Tab");
      person.Pause(100);
    }
    return false;
  }
  bool Sent(uint16_t command) {
    for (const auto& r : peer.Requests())
      if (r.command == command) return true;
    return false;
  }

  InstrumentPeer peer;
  vkt_testing::XPerson person{[this] { peer.Serve(20); }};
  std::string settingsPath;
};

TEST_F(XNewSetTest, TheChooserByKeyboardAndTheRoadAroundModify) {
  const int exitCode = RunWith([this] {
    TParEdit1Form* chooser = ParEdit1Form;
    TParEdit2Form* editor = ParEdit2Form;
    ASSERT_TRUE(Shown(*MainForm));
    EXPECT_EQ(person.Look([] { return gui::test::CoveredControls(*MainForm); }), std::vector<std::string>{});
    ASSERT_TRUE(ClickControl(MainForm->ParEditButton));
    ASSERT_TRUE(Shown(*chooser));
    EXPECT_EQ(person.Look([] { return gui::test::AccessProblems(*ParEdit1Form); }), std::vector<std::string>{});
    // Neither the chooser nor the main window has a control covered or cut.
    EXPECT_EQ(person.Look([] { return gui::test::CoveredControls(*ParEdit1Form); }), std::vector<std::string>{});

    // Escape: Cancel, the DT choice kept.
    ASSERT_TRUE(person.ClickItem(chooser->DTAGRadioGroup, 0));
    person.robot.Key("Escape");
    ASSERT_TRUE(person.Until([] { return Idle(); }));
    EXPECT_EQ(person.Look([] { return ParEdit1Form->ModalResult(); }), gui::mrCancel);
    EXPECT_EQ(person.Look([] { return ParEdit1Form->DTAGRadioGroup.ItemIndex(); }), 0);

    // A standard by click, the next one by the arrow key, Modify by Tab and
    // Space.
    ASSERT_TRUE(ClickControl(MainForm->ParEditButton));
    ASSERT_TRUE(Shown(*chooser));
    ASSERT_TRUE(person.ClickItem(chooser->RadioGroup1, kIsdnFamily));
    ASSERT_TRUE(person.Until([] { return ParEdit1Form->RadioGroup1.ItemIndex() == kIsdnFamily; }));
    person.robot.Key("Down");
    ASSERT_TRUE(person.Until([] { return ParEdit1Form->RadioGroup1.ItemIndex() == kVoiceFamily; }));
    EXPECT_EQ(person.Look([] { return ParEdit1Form->DTAGRadioGroup.ItemIndex(); }), -1);
    EXPECT_EQ(person.Look([] { return gui::test::AccessProblems(*ParEdit1Form); }), std::vector<std::string>{});
    ASSERT_TRUE(PressByKeyboard(chooser->ModifyButton));
    ASSERT_TRUE(Shown(*editor));
    EXPECT_FALSE(person.Look([] { return ParEdit1Form->Visible(); }));
    // The editor opens below the main window's tool bar, and shows whole.
    EXPECT_GE(person.Look([] { return gui::test::ScreenRectOf(*ParEdit2Form).Top; }),
              person.Look([] { return gui::test::ScreenRectOf(MainForm->ToolBar2).Bottom; }));
    EXPECT_EQ(person.Look([] { return gui::test::CoveredControls(*ParEdit2Form); }), std::vector<std::string>{});
    EXPECT_EQ(person.Look([] { return ParEdit2Form->PageKind; }), 7);

    // The editor closed by Escape: the chooser again, with the same choice.
    ASSERT_TRUE(ClickControl(editor->Edit300));
    person.robot.Key("Escape");
    ASSERT_TRUE(Shown(*chooser));
    EXPECT_FALSE(person.Look([] { return ParEdit2Form->Visible(); }));
    EXPECT_EQ(person.Look([] { return ParEdit1Form->RadioGroup1.ItemIndex(); }), kVoiceFamily);
    EXPECT_EQ(person.Look([] { return ParEdit1Form->RadioGroup3.ItemIndex(); }), 0);

    // A name, then "Save to instr.": the chooser ends with OK and the
    // identify request reaches the instrument.
    ASSERT_TRUE(PressByKeyboard(chooser->ModifyButton));
    ASSERT_TRUE(Shown(*editor));
    ASSERT_TRUE(ClickControl(editor->Edit300));
    ASSERT_TRUE(person.Until([editor] { return editor->Edit300.Focused(); }));
    person.robot.Key("4");
    person.robot.Key("2");
    ASSERT_TRUE(person.Until([] { return ParEdit2Form->Edit300.Text() == "42"; }));
    ASSERT_TRUE(ClickControl(editor->SaveToInstrButton));
    // The check banner shown from the editor's run stays above the editor.
    EXPECT_TRUE(person.OnTop(*CheckForm));
    ASSERT_TRUE(person.Until([this] { return Sent(0); }));
    EXPECT_EQ(person.Look([] { return ParEdit1Form->ModalResult(); }), gui::mrOk);
    EXPECT_FALSE(person.Look([] { return ParEdit1Form->Visible(); }));

    // The list of the save; closed without a choice, it brings the editor
    // back on the unsaved set, whose close asks before the change is lost.
    ASSERT_TRUE(Shown(*InstrForm));
    EXPECT_EQ(person.Look([] { return InstrForm->LoadSaveButton.Caption(); }), "Save");
    ASSERT_TRUE(ClickControl(InstrForm->CloseButton));
    ASSERT_TRUE(Shown(*editor));
    EXPECT_EQ(person.Look([] { return ParEdit2Form->Edit300.Text(); }), "42");
    ASSERT_TRUE(ClickControl(editor->CloseButton));
    ASSERT_TRUE(Shown(*MBoxForm));
    ASSERT_TRUE(ClickControl(MBoxForm->Button1));
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(peer.Violations().empty());
}

// A value refused as the user leaves it, its box answered, then Close: the
// editor asks before the change is lost and the program runs on, the box
// that asks being the one that told of the refused value.
TEST_F(XNewSetTest, CloseAfterARefusedValueAsksBeforeTheChangeIsLost) {
  const int exitCode = RunWith([this] {
    ASSERT_TRUE(ClickControl(MainForm->ParEditButton));
    ASSERT_TRUE(Shown(*ParEdit1Form));
    ASSERT_TRUE(person.ClickItem(ParEdit1Form->DTAGRadioGroup, 0));
    ASSERT_TRUE(ClickControl(ParEdit1Form->ModifyButton));
    ASSERT_TRUE(Shown(*ParEdit2Form));
    ASSERT_EQ(person.Look([] { return ParEdit2Form->PageKind; }), 2);
    gui::Edit& margin = *ParEdit2Form->AdslDown[TParEdit2Form::kAdslNoiseMarginRow];
    ASSERT_TRUE(ClickControl(margin));
    ASSERT_TRUE(person.Until([&margin] { return margin.Focused(); }));
    person.robot.Key("End");
    for (int i = 0; i < 3; ++i) person.robot.Key("BackSpace");
    person.Type("99");
    ASSERT_TRUE(person.Until([&margin] { return margin.Text() == "99"; }));
    person.robot.Key("Tab");
    ASSERT_TRUE(Shown(*MBoxForm));
    EXPECT_EQ(person.Look([] { return MBoxForm->Caption(); }), "Error !");
    ASSERT_TRUE(ClickControl(MBoxForm->Button1));
    ASSERT_TRUE(Shown(*ParEdit2Form));
    ASSERT_TRUE(ClickControl(ParEdit2Form->CloseButton));
    ASSERT_TRUE(Shown(*MBoxForm));
    EXPECT_EQ(person.Look([] { return MBoxForm->Caption(); }), "Warning !");
    ASSERT_TRUE(ClickControl(MBoxForm->Button1));  // Yes: the change goes
    ASSERT_TRUE(Shown(*ParEdit1Form));
    person.robot.Key("Escape");
  });
  EXPECT_EQ(exitCode, 0);
}

// The sample instrument that scripts/instrument-peer starts, in a process
// of its own on the real clock: COM1 is the terminal it names, and "Get
// parameter from instrument" lists its sets.
class XSampleSetRead : public XNewSetTest {
 protected:
  void SetUp() override {
    XNewSetTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(sample.StartAsCom1(VKT_INSTRUMENT_PEER)) << "the sample instrument names its terminal";
  }
  vkt_testing::SampleInstrumentProcess sample;
};

TEST_F(XSampleSetRead, TheParameterMemoryIsReadAndListed) {
  const int exitCode = RunWith([this] {
    ASSERT_TRUE(ClickControl(MainForm->GetDataButton));
    // The set type asked first: ADSL, as it stands.
    ASSERT_TRUE(Shown(*DirTypeForm));
    ASSERT_TRUE(ClickControl(DirTypeForm->OkButton));
    ASSERT_TRUE(person.Until([] { return InstrForm->Visible() && InstrForm->ListView.ItemCount() > 1; }, 20000));
    EXPECT_EQ(person.Look([] { return InstrForm->ListView.Item(0)->Caption(); }), "ADSL A 6M EXCHANGE NORTH");
    EXPECT_EQ(person.Look([] { return InstrForm->ListView.Item(1)->Caption(); }), "ADSL2+ A 16M CABINET 7");
    ASSERT_TRUE(ClickControl(InstrForm->CloseButton));
    ASSERT_TRUE(person.Until([] { return Idle(); }));
  });
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
}  // namespace pareditor
