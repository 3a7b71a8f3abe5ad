/*
 * Runs the program from start to exit on the virtual clock and checks what the user sees and what
 * reaches the settings file. A test starts the program through the ShellTest fixture, queues
 * answers for the modal forms it expects, and then advances the clock or chooses a menu item,
 * inside which those forms run. Answers therefore have to be queued before the step that opens the
 * form. Exit leaves the application marked as terminated, a state outside the fixture, so tests
 * that end the program clear it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "transfer/forms/com_form.h"
#include "transfer/forms/display_form.h"
#include "transfer/forms/mbox_form.h"
#include "transfer/forms/open_form.h"
#include "transfer/forms/tests/shell_fixture.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"

namespace transfer {
namespace {

// A file that cannot be opened gives an empty vector, not an error; callers check the size or use
// at() before they rely on a byte.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ShellTest, MainWindowAppearsOnTheThirdTick) {
  Start();
  EXPECT_TRUE(OpenForm->Visible());
  EXPECT_FALSE(MainForm->Visible());
  // Two ticks, then 999 ms, then 1 ms: the window has to appear at exactly 3000 ms, neither
  // earlier nor later.
  Ticks(2);
  EXPECT_FALSE(MainForm->Visible()) << "the first two ticks only run the clock";
  EXPECT_FALSE(MainForm->StatusBar.Panel(0)->Text.empty());
  gui::Clock::Advance(999);
  EXPECT_FALSE(MainForm->Visible());
  gui::Clock::Advance(1);
  EXPECT_TRUE(MainForm->Visible());
  EXPECT_FALSE(OpenForm->Visible());
  EXPECT_EQ(MainForm->Caption(), "VKT2+ Transfer Program");
  EXPECT_EQ(gui::Application::Instance()->Title(), "VKT2+ Transfer Program");
  EXPECT_TRUE(DisplayForm->ResolutionOk());
  EXPECT_EQ(gui::test::Unanswered(), 0u) << "no question on a large screen";
  EXPECT_EQ(MainForm->StatusBar.Panel(3)->Text,
            "Free memory: Auto. results - 10 / 10  Single results - 10 / 10  "
            "Bridge & DMM results - 20 / 20  TDR results - 10 / 10");
  EXPECT_TRUE(MainForm->NullProcTimer.Enabled());
}

TEST_F(ShellTest, DebugAndToneSwitchesAndTheNamedFile) {
  // Each switch sets its own flag, and the text after the last one becomes the file name.
  StartAndShow("-d -f missing.Vkt2PRes");
  EXPECT_EQ(DebugSwitch, 1u);
  EXPECT_EQ(FullToneRangeSwitch, 1u);
  EXPECT_TRUE(MainForm->Debug.Visible());
  EXPECT_EQ(MainForm->OpenDialog.FileName, "missing.Vkt2PRes");
  EXPECT_STREQ(CommandLineFile, "") << "the name is opened once";
  // No answer was queued for this box, so it shows up in the count of unanswered forms.
  EXPECT_EQ(gui::test::Unanswered(), 1u) << "the file cannot be opened: one error box";
}

TEST_F(ShellTest, WithoutDebugSwitchNoDebugMenu) {
  // Everything after the first switch is taken as the name, blanks included, so the second "-d" is
  // part of "name -d" and does not turn on the Debug menu.
  StartAndShow("-x name -d");
  EXPECT_FALSE(MainForm->Debug.Visible());
  EXPECT_EQ(MainForm->OpenDialog.FileName, "name -d");
}

TEST_F(ShellTest, SecondStartShowsNoMainWindow) {
  // Taking the lock first plays the instance that is already running. The assertion makes sure
  // that no other holder exists, or the refusal below would prove nothing.
  gui::InstanceLock running(kApplicationTitleEnglish);
  ASSERT_FALSE(running.AnotherInstanceRuns());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(StartTransferProgram(""));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("runs already on this display"), std::string::npos);
  EXPECT_EQ(MainForm, nullptr);
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  // Longer than the three ticks of a normal start, so a main window that merely came late would be
  // noticed.
  Ticks(5);
  EXPECT_EQ(MainForm, nullptr);
  gui::Application::Instance()->ResetTermination();
}

TEST_F(ShellTest, ExitWritesTheSettingsFileWithItsSum) {
  StartAndShow();
  common::EconomyMode = 0;
  MainForm->Exit.Choose();
  const std::vector<uint8_t> bytes = ReadFile(SettingsFile());
  // 2865 bytes of settings and one closing byte with their sum, which the next line computes again
  // over all but the last byte.
  ASSERT_EQ(bytes.size(), 2866u);
  EXPECT_EQ(bytes.back(), common::ByteSum(bytes.data(), bytes.size() - 1));
  EXPECT_EQ(ExitingFlag, 1u);
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  gui::Application::Instance()->ResetTermination();
}

TEST_F(ShellTest, ExitKeepsAReadOnlySettingsFileAndSaysSoOnce) {
  StartAndShow();
  // Leaves only read permission, so the save at exit has to fail while the test can still read the
  // file and compare it.
  std::filesystem::permissions(SettingsFile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const std::vector<uint8_t> before = ReadFile(SettingsFile());
  common::GraphColors[0] = 0x123456;  // a change the save would have carried
  std::vector<std::string> messages;
  gui::test::AnswerModal([&messages](gui::Form& f) {
    messages.push_back(MBoxForm->StaticText1.Caption());
    f.SetModalResult(gui::mrOk);
  });
  MainForm->Exit.Choose();
  EXPECT_EQ(messages, std::vector<std::string>{"File open error !"}) << "error 8";
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  EXPECT_EQ(ReadFile(SettingsFile()), before);
  // The directory holds the settings file and nothing else; a second entry would be a leftover of
  // the failed save.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no temporary file left";
  EXPECT_TRUE(gui::Application::Instance()->Terminated()) << "the shutdown goes on";
  gui::Application::Instance()->ResetTermination();
}

TEST_F(ShellTest, ExitWithAChangedResultAsksOnce) {
  StartAndShow();
  // With the file gone, its absence after the first Exit proves that answering No stopped the
  // shutdown before the settings were saved.
  std::filesystem::remove(SettingsFile());
  // The family byte of the working record decides which pool gets the slot; 1 is the single pool.
  // The slot is marked as modified between allocation and commit, while NewSingleSlot still names
  // it.
  CurrentRecord[rec::kFamily] = 1;
  ASSERT_TRUE(TryAllocSlotForFamily());
  SingleSlots.At(NewSingleSlot)->ModifiedFlag = 1;
  CommitNewSlotForFamily();
  // One answer for each Exit. A second question in either run would find no answer and be counted
  // as unanswered at the end.
  gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrNo); });
  MainForm->Exit.Choose();
  EXPECT_FALSE(gui::Application::Instance()->Terminated()) << "No keeps the program and the result";
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
  EXPECT_EQ(SingleSlots.Count(), 1);
  gui::test::AnswerModal([](gui::Form& f) { f.SetModalResult(gui::mrYes); });
  MainForm->Exit.Choose();
  EXPECT_TRUE(gui::Application::Instance()->Terminated());
  EXPECT_EQ(SingleSlots.Count(), 0);
  EXPECT_EQ(gui::test::Unanswered(), 0u);
  gui::Application::Instance()->ResetTermination();
}

TEST_F(ShellTest, LanguageOfTheSettingsFile) {
  // Language word 2 is German; the next test uses 1 for Russian.
  StartAndShow("", 2);
  EXPECT_EQ(MainForm->File.Caption(), "Datei");
  EXPECT_TRUE(MainForm->German.Checked());
  EXPECT_EQ(MainForm->GetCharset(), gui::ANSI_CHARSET);
}

TEST_F(ShellTest, RussianSettingsGiveCyrillicCaptions) {
  StartAndShow("", 1);
  EXPECT_EQ(MainForm->GetCharset(), gui::RUSSIAN_CHARSET);
  // Captions are held as Windows-1251 bytes, so they are converted before they can be compared
  // with the UTF-8 literals.
  EXPECT_EQ(common::ToUtf8(MainForm->File.Caption(), common::CodePage::Windows1251), "Файл");
  EXPECT_EQ(common::ToUtf8(MainForm->Operation.Caption(), common::CodePage::Windows1251), "Операция");
}

TEST_F(ShellTest, DamagedSettingsAreReportedAndDefaultsUsed) {
  WriteSettings(2);
  {
    std::fstream f(SettingsFile(), std::ios::in | std::ios::out | std::ios::binary);
    // Offset 2865 is the last byte of the 2866, the sum. Adding one always makes it wrong: even
    // 255 wraps to 0 and still differs.
    f.seekp(2865);
    const std::vector<uint8_t> bytes = ReadFile(SettingsFile());
    f.put(static_cast<char>(bytes.back() + 1));  // wrong sum
  }
  // false keeps Start from writing a fresh settings file over the damaged one.
  Start("", false);
  std::string message;
  gui::test::AnswerModal([&message](gui::Form& f) {
    message = MBoxForm->StaticText1.Caption();
    f.SetModalResult(gui::mrOk);
  });
  Ticks(3);
  EXPECT_EQ(message, "File error: 9!    The default parameters are used !");
  EXPECT_EQ(common::LangIndex, 0) << "the defaults, not the damaged file's German";
  EXPECT_TRUE(MainForm->Visible());
}

// COM1 chosen, its adapter not plugged in for this start: the session runs
// without a port, and the settings keep COM1 for the next start unless the
// user chooses in the port dialog.
class AbsentPortTest : public ShellTest {
 protected:
  // The port is written first and Start is told not to write, because its own write would set the
  // port back to 0. The message box runs inside the three ticks, so messages already holds its
  // text when a test body begins.
  void SetUp() override {
    ShellTest::SetUp();
    // A path inside the test's own directory that is never created, so opening COM1 fails.
    setenv("VKT_COM1", (dir + "unplugged").c_str(), 1);
    WriteSettings(0, 1);
    Start("", false);
    gui::test::AnswerModal([this](gui::Form& f) {
      messages.push_back(MBoxForm->StaticText1.Caption());
      f.SetModalResult(gui::mrOk);
    });
    Ticks(3);
  }
  void TearDown() override {
    unsetenv("VKT_COM1");
    gui::Application::Instance()->ResetTermination();
    ShellTest::TearDown();
  }
  // Exit saves the settings, and byte 0 of the file is the chosen port: 1 for COM1, 0 for none. It
  // ends the program, so call it last in a test; TearDown clears the termination.
  uint8_t PortKeptAfterExit() {
    MainForm->Exit.Choose();
    return ReadFile(SettingsFile()).at(0);
  }
  std::vector<std::string> messages;
};

TEST_F(AbsentPortTest, ThePortStaysChosenForTheNextStart) {
  EXPECT_EQ(messages, std::vector<std::string>{"Communication port not available !"});
  EXPECT_EQ(common::PortChoice, 0) << "the session runs without a port";
  EXPECT_EQ(PortKeptAfterExit(), 1);
}

// Looking at the dialog and answering Ok chooses nothing new: the kept
// port is tried again, reported missing again, and stays chosen.
TEST_F(AbsentPortTest, TheDialogShowsTheKeptPortAndOkWithoutAChangeKeepsIt) {
  std::vector<std::string> chosen;
  // Records the label of the chosen radio button, or "none" for an index of -1. The form passed in
  // must be the port dialog, since the cast is not checked.
  auto look = [&chosen](gui::Form& f) {
    const gui::RadioGroup& group = static_cast<TComForm&>(f).RadioGroup;
    chosen.push_back(group.ItemIndex() < 0 ? "none" : group.Items().at(static_cast<size_t>(group.ItemIndex())));
  };
  // Three answers for three forms in a row: the dialog closed with Ok, the box about the missing
  // port, and the dialog shown again, now cancelled.
  gui::test::AnswerModal([&](gui::Form& f) {
    look(f);
    static_cast<TComForm&>(f).OkButton.Click();
  });
  gui::test::AnswerModal([this](gui::Form& f) {
    messages.push_back(MBoxForm->StaticText1.Caption());
    f.SetModalResult(gui::mrOk);
  });
  gui::test::AnswerModal([&](gui::Form& f) {
    look(f);
    static_cast<TComForm&>(f).CancelButton.Click();
  });
  MainForm->Setupcommunication.Choose();
  EXPECT_EQ(chosen, (std::vector<std::string>{"Com1", "Com1"}));
  // Two equal messages: one from the start in SetUp, one from pressing Ok.
  EXPECT_EQ(messages, std::vector<std::string>(2, "Communication port not available !"));
  EXPECT_EQ(PortKeptAfterExit(), 1);
}

TEST_F(AbsentPortTest, NoPortChosenInTheDialogIsKept) {
  gui::test::AnswerModal([](gui::Form& f) {
    // Index -1 clears the choice, so this Ok is a real decision by the user and replaces the kept
    // COM1 with 0.
    static_cast<TComForm&>(f).RadioGroup.SetItemIndex(-1);
    f.SetModalResult(gui::mrOk);
  });
  MainForm->Setupcommunication.Choose();
  EXPECT_EQ(PortKeptAfterExit(), 0);
}

}  // namespace
}  // namespace transfer
