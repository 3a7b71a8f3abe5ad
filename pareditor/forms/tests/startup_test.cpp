// The program from its start to its end on the virtual clock.
#include "pareditor/forms/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "gui/gui.h"
#include "pareditor/forms/com_form.h"
#include "pareditor/forms/editor_forms.h"
#include "pareditor/forms/main_form.h"
#include "pareditor/forms/open_form.h"
#include "pareditor/pages/par_edit2_form.h"
#include "pareditor/shell/param_limits.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/standard_templates.h"
#include "pareditor/forms/tests/editor_fixture.h"

namespace pareditor {
namespace {

namespace fs = std::filesystem;

// Runs the program from its start through the opening window to the settings written on exit,
// including files on the command line, a second start, a small screen and an absent port. Start
// launches the program with a command line, and the virtual clock then carries it on: the main
// window takes over at three seconds. Modal forms are answered by functions queued beforehand with
// AnswerModal, so these must be in place before the clock or a click brings the form up. Forms,
// settings and the termination flag are global, which is why tests that start the program
// repeatedly stop or reset it in between.
TEST_F(EditorFixture, MainWindowAppearsOnTheThirdTickAndTheClockRuns) {
  Start("");
  EXPECT_TRUE(OpenForm->Visible());
  gui::Clock::Advance(2000);
  EXPECT_FALSE(MainForm->Visible());
  const std::string firstTime = MainForm->StatusBar.Panel(3)->Text;
  gui::Clock::Advance(1000);
  EXPECT_TRUE(MainForm->Visible());
  EXPECT_FALSE(OpenForm->Visible());
  EXPECT_EQ(MainForm->Caption(), "VKT2+ Parameter Set Editor");
  gui::Clock::Advance(1000);
  EXPECT_NE(MainForm->StatusBar.Panel(3)->Text, firstTime);
}

TEST_F(EditorFixture, FirstShowingBuildsTheTemplatesAndHints) {
  Start("");
  gui::Clock::Advance(3000);
  // The templates and hints are read only once the window is up, because its first showing is what
  // builds them.
  ASSERT_TRUE(MainForm->Visible());
  EXPECT_EQ(common::ReadU16BE(SystemTemplates[FindSystemTemplate("ISDN basic rate")] + 8), 160);
  EXPECT_EQ(common::ReadS16BE(ShdslTemplateIndex[112] + 29), 2480);
  EXPECT_STREQ(LimitHintTexts[6], "0 - 30000 kBit/s");
}

TEST_F(EditorFixture, SecondStartEndsAtOnceAndSaysWhy) {
  {
    // A lock held by the test plays the part of the running editor. The inner block releases it,
    // so that the second Start below can take it.
    gui::InstanceLock running("VKT2+ Parameter Set Editor");
    ASSERT_FALSE(running.AnotherInstanceRuns());
    testing::internal::CaptureStderr();
    Start("");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("runs already on this display"), std::string::npos);
    EXPECT_FALSE(started);
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_TRUE(gui::Application::Instance()->Terminated());
    // The refused start left the application terminated; the flag has to be cleared before the
    // program can be started again in this process.
    gui::Application::Instance()->ResetTermination();
  }
  // A running editor holds the lock.
  Start("");
  gui::InstanceLock other("VKT2+ Parameter Set Editor");
  EXPECT_TRUE(other.AnotherInstanceRuns());
}

TEST_F(EditorFixture, ScreenBelow800x600IsRefusedWithErrorOne) {
  // One pixel row short of the minimum; the next test takes exactly 800 by 600 and must run.
  gui::test::SetScreenSize(800, 599);
  Start("");
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  ASSERT_FALSE(gui::test::Log().empty());
  EXPECT_EQ(gui::test::Log()[0].form, MBoxForm);
  EXPECT_EQ(MBoxText(), "The screen area must be minimum 800 by 600 pixels !");
}

TEST_F(EditorFixture, ScreenOf800x600Runs) {
  gui::test::SetScreenSize(800, 600);
  Start("");
  EXPECT_FALSE(gui::Application::Instance()->Terminated());
}

TEST_F(EditorFixture, ParameterFileOnTheCommandLineOpensAfterThreeSeconds) {
  const std::string path = (dir / "My set.Vkt2PPar").string();
  WriteParamFile(path, kSetTypeDsl2);
  // The file name contains a blank, and the path must be accepted both bare and in quotation
  // marks.
  for (const std::string& line : {path, "\"" + path + "\""}) {
    Start(line.c_str());
    // Static, because the window replacement captures nothing and can still reach it. It is set
    // back to 0 for each start.
    static int editorRuns;
    editorRuns = 0;
    Editor.ShowEditorWindow = [] { return ++editorRuns, static_cast<int>(gui::mrCancel); };
    gui::Clock::Advance(3000);
    EXPECT_EQ(SetType, kSetTypeDsl2);
    // At three seconds the file has been read but not yet taken over; the working name and blocks
    // are checked after the next 100 ms.
    EXPECT_EQ(DataReady, 1);
    gui::Clock::Advance(100);
    EXPECT_STREQ(WorkingSetName, "MY SET");
    EXPECT_EQ(Dsl2CableBlock[0], 0x42);
    // The editor window opened directly, on the file's set.
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(AutoMode, 0);
    Stop();
  }
}

// A set type no page family takes has no page to open on at start-up: the
// file is refused as one of another software version.
TEST_F(EditorFixture, AFileOfAnUnknownSetTypeIsRefusedAtStartUp) {
  // Values between and beyond the known types, with zero, a negative one and the largest 32-bit
  // number, so that none of them is used as a page index.
  for (const int32_t type : {0, 5, 99, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(type);
    const std::string path = (dir / "Unknown.Vkt2PPar").string();
    WriteParamFile(path, type);
    Start(path.c_str());
    static int editorRuns;
    editorRuns = 0;
    Editor.ShowEditorWindow = [] { return ++editorRuns, static_cast<int>(gui::mrCancel); };
    std::vector<std::string> messages;
    // Queued before the clock moves, because the refusal comes up while it advances.
    gui::test::AnswerModal([&messages](gui::Form& f) {
      messages.push_back(MBoxText());
      f.SetModalResult(gui::mrOk);
    });
    gui::Clock::Advance(3100);
    EXPECT_EQ(messages, std::vector<std::string>{"Not available, incompatible software version !"});
    EXPECT_EQ(editorRuns, 0);
    EXPECT_EQ(AutoMode, 0);
    EXPECT_TRUE(MainForm->Visible());
    Stop();
  }
}

// Once a page family was shown, a file of an unknown set type opens on it
// with the file's name, its blocks going nowhere.
TEST_F(EditorFixture, AFileOfAnUnknownSetTypeOpensOnThePagesShownBefore) {
  const std::string known = (dir / "Known.Vkt2PPar").string();
  const std::string unknown = (dir / "Unknown.Vkt2PPar").string();
  WriteParamFile(known, kSetTypeDsl2);
  WriteParamFile(unknown, 5);
  {
    // Opened for reading and writing together, which keeps the existing contents; writing alone
    // would empty the file.
    std::fstream f(unknown, std::ios::in | std::ios::out | std::ios::binary);
    // The record starts after four bytes of the file, so its offsets are shifted by 4.
    f.seekp(4 + record_offset::kSystemName);
    // The name becomes OTHERT; the sum follows the five bytes changed.
    f.write("OTHER", 5);
    f.seekg(537);
    const int sum = f.get();
    // A seek is needed between reading and writing on the same stream, and the read has also moved
    // the position past the last byte.
    f.seekp(537);
    // The new letters add up to 386 and the old ones to 350, so the sum grows by 36. The cast cuts
    // it to one byte, as the file's sum wraps at 256.
    f.put(static_cast<char>(sum + ('O' + 'T' + 'H' + 'E' + 'R') - ('M' + 'Y' + ' ' + 'S' + 'E')));
  }
  Start(known.c_str());
  static int editorRuns;
  editorRuns = 0;
  Editor.ShowEditorWindow = [] { return ++editorRuns, static_cast<int>(gui::mrCancel); };
  gui::Clock::Advance(3100);
  ASSERT_EQ(editorRuns, 1);
  // A mark that differs from the 0x42 in the file's blocks: if loading touched this block, the
  // last check would see it.
  std::memset(Dsl2CableBlock, 0x17, kCableBlockSize);
  gui::test::AnswerFile(unknown);
  MainForm->Load.Choose();
  gui::Clock::Advance(100);
  EXPECT_EQ(editorRuns, 2);
  EXPECT_STREQ(WorkingSetName, "OTHERT");
  EXPECT_EQ(ParEdit2Form->PageKind, 3) << "the DSL two pair pages stay";
  EXPECT_EQ(Dsl2CableBlock[0], 0x17);
}

TEST_F(EditorFixture, ExitWritesTheSettingsWithPortAndLanguage) {
  Start("");
  gui::Clock::Advance(3000);
  common::PortChoice = 3;
  common::LangIndex = 2;
  MainForm->Exit.Choose();
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  // Exit has already written the file at this point. Byte 0 holds the port and byte 2 the
  // language, which the values 3 and 2 tell apart.
  std::ifstream in(dir / "DefaultPar.sdb", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(bytes.size(), 2866u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[2], 2);
}

TEST_F(EditorFixture, SettingsThatCannotBeCreatedShowOneBoxNamingTheFile) {
  Start("");
  gui::Clock::Advance(3000);
  // The directory "gone" does not exist, so the file can't be created there. The failure must be
  // reported once, with the full path, and must not repeat.
  common::SettingsPath = (dir / "gone" / "DefaultPar.sdb").string();
  size_t boxes = 0;
  std::string text;
  gui::test::AnswerModal([&](gui::Form& f) {
    ++boxes;
    text = MBoxText();
    f.SetModalResult(gui::mrOk);
  });
  MainForm->Exit.Choose();
  EXPECT_EQ(boxes, 1u);
  EXPECT_EQ(text, "File open error: " + common::SettingsPath + "!");
}

// COM1 chosen, its adapter not plugged in for this start: the editor runs
// without a port and still leaves COM1 chosen for the next start unless the
// user chooses in the port dialog.
class AbsentPortTest : public EditorFixture {
 protected:
  // Writes a settings file that names port 1 before the program starts, then lets that start find
  // the port missing. The path has to be built before the settings are saved, since the save goes
  // there.
  void SetUp() override {
    EditorFixture::SetUp();
    common::CopyText(common::ProgramDir, (dir.string() + "/").c_str());
    common::BuildSettingsPath();
    common::PortChoice = 1;
    ASSERT_EQ(common::SaveEditorSettings(""), 1);
    // Points COM1 to a name that doesn't exist in the test directory, which acts as the unplugged
    // adapter.
    setenv("VKT_COM1", (dir / "unplugged").c_str(), 1);
    Start("");
    // Takes the message about the missing port, which comes up before the three seconds are over.
    gui::test::AnswerModal(AnswerBox());
    gui::Clock::Advance(3000);
  }
  void TearDown() override {
    unsetenv("VKT_COM1");
    EditorFixture::TearDown();
  }
  // Returns an answer for one box that adds its text to messages; a test queues a fresh one for
  // each further box.
  std::function<void(gui::Form&)> AnswerBox() {
    return [this](gui::Form& f) {
      messages.push_back(MBoxText());
      f.SetModalResult(gui::mrOk);
    };
  }
  // Leaves the program and returns the first byte of the settings file, the port for the next
  // start. A missing file gives -1 from get, which no port equals.
  int PortKeptAfterExit() {
    MainForm->Exit.Choose();
    std::ifstream in(dir / "DefaultPar.sdb", std::ios::binary);
    return in.get();
  }
  std::vector<std::string> messages;
};

TEST_F(AbsentPortTest, ThePortStaysChosenForTheNextStart) {
  EXPECT_EQ(messages, std::vector<std::string>{"Communication port not available !"});
  // The running session drops to 0 while the saved choice remains 1; the two must not be mixed up
  // when the settings are written.
  EXPECT_EQ(common::PortChoice, 0) << "the session runs without a port";
  EXPECT_EQ(PortKeptAfterExit(), 1);
}

// Looking at the port dialog and answering Ok chooses nothing new: the kept
// port is tried again, reported missing again, and stays chosen.
TEST_F(AbsentPortTest, ThePortDialogShowsTheKeptPortAndOkWithoutAChangeKeepsIt) {
  std::vector<std::string> chosen;
  auto look = [&chosen](gui::Form& f) {
    const gui::RadioGroup& group = static_cast<TComForm&>(f).RadioGroup;
    // With nothing selected the index is negative, and converting it to size_t would make the
    // lookup throw.
    chosen.push_back(group.ItemIndex() < 0 ? "none" : group.Items().at(static_cast<size_t>(group.ItemIndex())));
  };
  // Three modal runs follow each other: the dialog answered with Ok, the message that the port is
  // missing, and the dialog once more, now cancelled. The answers are queued in that order.
  gui::test::AnswerModal([&](gui::Form& f) {
    look(f);
    static_cast<TComForm&>(f).OkButton.Click();
  });
  gui::test::AnswerModal(AnswerBox());
  gui::test::AnswerModal([&](gui::Form& f) {
    look(f);
    static_cast<TComForm&>(f).CancelButton.Click();
  });
  MainForm->SetupCommunications.Choose();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Com1", "Com1"}));
  // One message came from the start in SetUp, the other from trying the port again after Ok.
  EXPECT_EQ(messages, std::vector<std::string>(2, "Communication port not available !"));
  EXPECT_EQ(PortKeptAfterExit(), 1);
}

}  // namespace
}  // namespace pareditor
