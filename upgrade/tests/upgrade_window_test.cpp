// The program's window offscreen on the virtual clock, with COM1 on a
// pseudo-terminal to the fake upgrade loader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/access_walk.h"
#include "gui/application.h"
#include "gui/clock.h"
#include "gui/dialogs.h"
#include "gui/test_seam.h"
#include "loader_pump.h"
#include "testing/pty/pseudo_terminal.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "upgrade/upgrade_state.h"
#include "upgrade/window/upgrade_form.h"
#include "upgrade/window/upgrade_win_main.h"

namespace upgrade {
namespace {

namespace fs = std::filesystem;
using vkt_testing::FakeUpgradeLoader;
using vkt_testing::LoaderFault;
using vkt_testing::UpgradeImageBuilder;

// The text for a run that fails after it got past its start. A run that ends at the identify
// request reports "Upgrade cannot start." instead.
const char* kFailedText =
    "Upgrade failed.\n\nNow the instrument may be non-functional.\n\nStart the upgrade again!\n\nThe display may be "
    "dead now.";

struct Box {
  std::string caption;
  std::string text;
  unsigned flags;
};

// The tests drive the real form through its controls and read the outcome from the log of message
// boxes, the form's properties and the requests the loader received. Time moves only through Pump,
// so a test decides how far a run gets between two checks.
class UpgradeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The process id and the test name keep tests that run side by side out of each other's
    // folder. The folder becomes the current one because the image is written and looked for under
    // the bare name vkt2.bin.
    dir_ = fs::temp_directory_path() / ("vkt_upgrade_" + std::to_string(getpid()) + "_" + name);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    ASSERT_TRUE(loader.Open());
    setenv("VKT_COM1", loader.PortPath().c_str(), 1);
    // COM2 leads nowhere unless a test sets it to a second terminal.
    setenv("VKT_COM2", (dir_ / "no-such-port").c_str(), 1);
    gui::test::Begin();
    InitUpgrade();
  }

  void TearDown() override {
    // Tests that close the window themselves reset form, and then this step is skipped. The window
    // is closed while the form still exists, and only then is the form destroyed.
    if (form) {
      CloseUpgradeWindow();
      form.reset();
    }
    gui::Application::Instance()->ResetTermination();
    gui::test::Reset();
    // The old folder is made current again before the temporary one is removed.
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  void WriteImage(const std::vector<uint8_t>& bytes) { ASSERT_TRUE(vkt_testing::WriteFile("vkt2.bin", bytes)); }

  void Open() {
    // The test owns the form; the application gets only a bare pointer, so form has to live for as
    // long as the application uses it.
    form = OpenUpgradeWindow();
    gui::Application::Instance()->SetMainForm(form.get());
  }

  // Program time in steps of the link tick; the loader answers in between.
  void Pump(int ms) {
    // Time is rounded up to whole steps of 100 ms: Pump(7400) makes 74 steps, Pump(50) makes one.
    // The loader gets its turn after each step, so a reply reaches the program in a later step at
    // the earliest.
    for (int t = 0; t < ms; t += 100) {
      gui::Clock::Advance(100);
      ServeLoader(loader);
    }
  }

  void RunToIdle() {
    // The loop gives up after 2000 s of program time, and the assertion below then reports a run
    // that never ended.
    for (int i = 0; i < 20000 && UpgradeBusy(); ++i) Pump(100);
    ASSERT_FALSE(UpgradeBusy());
  }

  // The list is built anew from the log at each call, in the order the boxes were shown. It is a
  // copy, so a list taken earlier does not grow as the run goes on.
  static std::vector<Box> Boxes() {
    std::vector<Box> boxes;
    for (const gui::test::Asked& asked : gui::test::Log())
      if (asked.kind == gui::test::Kind::MessageBox) boxes.push_back({asked.caption, asked.text, asked.flags});
    return boxes;
  }

  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const Box& box : Boxes()) texts.push_back(box.text);
    return texts;
  }

  static bool Closed() { return gui::Application::Instance()->Terminated(); }

  FakeUpgradeLoader loader;
  std::unique_ptr<TUpgradeForm> form;

 private:
  fs::path dir_;
  fs::path previous_;
};

TEST_F(UpgradeWindow, StartsWithTheImageVersionAndModelAndCom1Open) {
  WriteImage(UpgradeImageBuilder::Typical("4.7", "VKT3").Bytes());
  Open();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(form->Caption(), "VKT3  Upgrade");
  EXPECT_EQ(form->VersionLabel.Caption(), "Software version: 4.7");
  EXPECT_TRUE(form->Com1Radio.Checked());
  EXPECT_FALSE(form->Com2Radio.Checked());
  EXPECT_TRUE(form->UpgradeButton.Enabled());
  EXPECT_EQ(form->UpgradeButton.Caption(), "&Software upgrade");
  EXPECT_EQ(form->FileMenu.Caption(), "&File");
  EXPECT_TRUE(form->EnglishItem.Checked());
  EXPECT_FALSE(form->Progress.Visible());
  EXPECT_EQ(form->StatusLabel.Caption(), "");
}

TEST_F(UpgradeWindow, FullRunWritesTheImageAndReportsSuccess) {
  UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1");
  WriteImage(image.Bytes());
  loader.SetIdentity("ABC-123", "S1-4");
  loader.SetInstalledVersion("4.6");
  std::vector<uint8_t> boot(loader.MainFlash().begin(), loader.MainFlash().begin() + 0x8000);
  std::vector<uint8_t> dspBlock0(loader.DspFlash().begin(), loader.DspFlash().begin() + 0x8000);
  Open();
  // Answers are queued before the click, in the order the boxes will come, because the
  // instructions are asked for within Click itself.
  gui::test::AnswerMessageBox(gui::IDOK);   // the instructions
  gui::test::AnswerMessageBox(gui::IDYES);  // newer than the installed version
  form->UpgradeButton.Click();
  EXPECT_TRUE(UpgradeBusy());
  EXPECT_TRUE(form->Progress.Visible());
  EXPECT_FALSE(form->UpgradeButton.Enabled());
  EXPECT_FALSE(form->FileMenu.Enabled());
  EXPECT_EQ(form->StatusLabel.Caption(), "Upgrade is in progress...");
  RunToIdle();

  // The streamed part is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(loader.Violations().empty()) << loader.Violations().front();
  std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].caption, "Check version");
  EXPECT_EQ(boxes[2].caption, "Upgrade complete");
  EXPECT_EQ(boxes[2].text, "Upgrade successfully completed.\n\nTurn off the instrument.");

  // Every block with data holds the image, every other block is erased.
  for (uint32_t a = 0x8000; a < 0x100000; a += 2048)
    ASSERT_TRUE(std::equal(&image.Main()[a], &image.Main()[a] + 2048, &loader.MainFlash()[a])) << a;
  // The end of a block is written as &v[a] + 2048, because v[a + 2048] would index past the end
  // for the last block, here the one at 0x7F800.
  for (uint32_t a = 0x8000; a < 0x80000; a += 2048)
    ASSERT_TRUE(std::equal(&image.Dsp()[a], &image.Dsp()[a] + 2048, &loader.DspFlash()[a])) << a;
  EXPECT_TRUE(std::equal(boot.begin(), boot.end(), loader.MainFlash().begin()));
  EXPECT_TRUE(std::equal(dspBlock0.begin(), dspBlock0.end(), loader.DspFlash().begin()));

  // One step per sector erased and per block written: 19 main and 8 DSP
  // sectors, and every block of the image that holds data.
  auto blocksWithData = [](const std::vector<uint8_t>& flash) {
    int blocks = 0;
    // A block counts as soon as one of its bytes differs from 0xFF. The first 0x8000 bytes are
    // left out, as they are not written.
    for (size_t a = 0x8000; a < flash.size(); a += 2048)
      blocks += !std::all_of(&flash[a], &flash[a] + 2048, [](uint8_t b) { return b == 0xFF; });
    return blocks;
  };
  const int steps = 19 + 8 + blocksWithData(image.Main()) + blocksWithData(image.Dsp());
  // Three requests come before the first step: the same three that
  // SameVersionAsksWithNoAsDefaultAndNoSendsNothingMore counts when the user declines. With 10
  // blocks of data, for example, there would be 27 + 10 = 37 steps and 40 requests.
  EXPECT_EQ(loader.Requests().size(), 3u + steps);
  EXPECT_EQ(form->Progress.Max(), steps);
  EXPECT_EQ(form->Progress.Position(), form->Progress.Max());
  EXPECT_EQ(form->PercentLabel.Caption(), "100.0 %");
  // The bar is hidden again at the end but keeps its last position, which is why the position can
  // still be checked above.
  EXPECT_FALSE(form->Progress.Visible());
  EXPECT_TRUE(form->UpgradeButton.Enabled());
  EXPECT_TRUE(form->FileMenu.Enabled());
}

// The information area lies in the first section whatever that section's
// count: an image whose first section is empty or short still carries its
// version and goes in whole.
class UpgradeWindowFirstSection : public UpgradeWindow {
 protected:
  // Runs a whole upgrade with the given image. The installed version 4.6 is older than the image's
  // 4.7, so the version question comes up and needs the second answer.
  void RunToSuccess(UpgradeImageBuilder& image) {
    WriteImage(image.Bytes());
    loader.SetIdentity("ABC-123", "S1-4");
    loader.SetInstalledVersion("4.6");
    Open();
    EXPECT_EQ(form->VersionLabel.Caption(), "Software version: 4.7");
    gui::test::AnswerMessageBox(gui::IDOK);
    gui::test::AnswerMessageBox(gui::IDYES);
    form->UpgradeButton.Click();
    RunToIdle();
    // The three boxes are the instructions, the version question and the result.
    ASSERT_EQ(BoxTexts().size(), 3u);
    EXPECT_EQ(BoxTexts()[2], "Upgrade successfully completed.\n\nTurn off the instrument.");
    EXPECT_TRUE(std::equal(image.Main().begin() + 0x8000, image.Main().end(), loader.MainFlash().begin() + 0x8000));
    EXPECT_TRUE(std::equal(image.Dsp().begin() + 0x8000, image.Dsp().end(), loader.DspFlash().begin() + 0x8000));
  }
  static UpgradeImageBuilder WithErasedFirstSection() {
    UpgradeImageBuilder image = UpgradeImageBuilder::Typical("4.7", "VKT2", "ABC", "S1");
    // The fill stops at 0xFFC0, so the information area keeps its contents and the window can
    // still show version 4.7.
    std::fill(image.Main().begin() + 0x8000, image.Main().begin() + 0xFFC0, 0xFF);
    return image;
  }
};

TEST_F(UpgradeWindowFirstSection, EmptyFirstSectionWithTheInformationArea) {
  UpgradeImageBuilder image = WithErasedFirstSection();
  RunToSuccess(image);
}

TEST_F(UpgradeWindowFirstSection, ShortFirstSectionWithTheInformationArea) {
  UpgradeImageBuilder image = WithErasedFirstSection();
  // Data goes back in at the start of the section only, less than one block of 2048 bytes, while
  // the rest up to the information area stays erased.
  image.DataSection(0x8000, 0x100, 7);
  RunToSuccess(image);
}

TEST_F(UpgradeWindow, SilentInstrumentCannotStartAndTheWindowStaysOpenMeanwhile) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // Command 0 is the identify request, the first one of a run, so the loader's silence stops the
  // run before anything is erased.
  loader.SetFault(LoaderFault::Silent, 0, true);
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  form->UpgradeButton.Click();
  // The wait for a reply ends between 7.4 s and 7.5 s: after 7400 ms only the instructions have
  // been shown, and the next 100 ms bring both error boxes.
  Pump(7400);
  EXPECT_EQ(Boxes().size(), 1u);
  // Exit has no effect while a run is busy. The same click closes the window at the end of this
  // test, when the run is over.
  form->ExitItem.Click();
  EXPECT_FALSE(Closed());
  Pump(100);
  std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Device not responding.");
  EXPECT_EQ(boxes[2].caption, "Upgrade failed");
  EXPECT_EQ(boxes[2].text, "Upgrade cannot start.");
  // The identify request is sent once and not repeated when no reply comes.
  EXPECT_EQ(loader.Requests().size(), 1u);
  EXPECT_FALSE(UpgradeBusy());
  EXPECT_TRUE(form->UpgradeButton.Enabled());
  form->ExitItem.Click();
  EXPECT_TRUE(Closed());
}

TEST_F(UpgradeWindow, SilenceDuringTheWritesIsAFailedUpgrade) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // Here the loader falls silent only at the write command, after identify has been answered, so
  // the final box is the failed upgrade and not "Upgrade cannot start."
  loader.SetFault(LoaderFault::Silent, 0x00010004, false);
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  form->UpgradeButton.Click();
  RunToIdle();
  std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Device not responding.");
  EXPECT_EQ(texts[2], kFailedText);
}

TEST_F(UpgradeWindow, WrongEchoedArgumentIsATransferError) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  loader.SetFault(LoaderFault::WrongArgument, 0x00020003, false, 5);
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  form->UpgradeButton.Click();
  RunToIdle();
  std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Data transfer error");
  EXPECT_EQ(boxes[2].text, kFailedText);
  size_t requests = loader.Requests().size();
  // Another 2 s of program time must not add a request: after the error the run is over.
  Pump(2000);
  EXPECT_EQ(loader.Requests().size(), requests);
}

TEST_F(UpgradeWindow, ShortIdentifyReplyCannotStart) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // A reply that is too short is reported as a transfer error, unlike silence, but at this first
  // request the run ends with the same "Upgrade cannot start."
  loader.SetFault(LoaderFault::ShortReply, 0, false);
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  form->UpgradeButton.Click();
  RunToIdle();
  std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Data transfer error");
  EXPECT_EQ(texts[2], "Upgrade cannot start.");
}

TEST_F(UpgradeWindow, TypeTwoInstrumentRefusesAnImageBelowVersion46) {
  WriteImage(UpgradeImageBuilder::Typical("4.5").Bytes());
  // This device word makes the loader answer as a type two instrument, for which 4.5 lies just
  // below the lowest version accepted, 4.6.
  loader.deviceWord = 0x20000;
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  form->UpgradeButton.Click();
  RunToIdle();
  std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[1].text, "This software version is too old for the connected device.\n\nCannot upgrade.");
  // The refusal follows the identify reply directly, before the installed version is read.
  EXPECT_EQ(loader.Requests().size(), 1u);
}

TEST_F(UpgradeWindow, SameVersionAsksWithNoAsDefaultAndNoSendsNothingMore) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  loader.SetInstalledVersion("4.7");
  Open();
  gui::test::AnswerMessageBox(gui::IDOK);
  gui::test::AnswerMessageBox(gui::IDNO);
  form->UpgradeButton.Click();
  RunToIdle();
  // 8 s is longer than the 7.5 s after which a missing reply is reported, so a reply timer left
  // running after the No would show up as a third box.
  Pump(8000);
  std::vector<Box> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, "Check version");
  // 0x100 is MB_DEFBUTTON2, which makes the second button, No, the default.
  EXPECT_EQ(boxes[1].flags, gui::MB_YESNO | gui::MB_ICONWARNING | 0x100u);
  EXPECT_NE(boxes[1].text.find("is the same as the version in the instrument"), std::string::npos);
  ASSERT_EQ(loader.Requests().size(), 3u);
  // The last request is the read at 0xFFC0, where the information area lies; no erase or write
  // follows it.
  EXPECT_EQ(loader.Requests().back().argument, 0xFFC0u);
}

TEST_F(UpgradeWindow, CancelInTheInstructionsSendsNothing) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  Open();
  gui::test::AnswerMessageBox(gui::IDCANCEL);
  form->UpgradeButton.Click();
  Pump(1000);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Software upgrade");
  EXPECT_EQ(Boxes()[0].flags, gui::MB_OKCANCEL | gui::MB_ICONINFORMATION);
  EXPECT_TRUE(loader.Requests().empty());
  EXPECT_FALSE(UpgradeBusy());
}

TEST_F(UpgradeWindow, ImageFileMessages) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    const char* message;
    bool folder = false;  // a folder named as the image
  };
  // The image names the model VKT3, so the caption VKT2 checked below shows that nothing from a
  // rejected file reaches the window.
  std::vector<uint8_t> good = UpgradeImageBuilder::Typical("4.7", "VKT3").Bytes();
  std::vector<uint8_t> badSum = good;
  // One flipped bit inside the main part is enough to make the sum wrong.
  badSum[0x10010] ^= 1;
  for (const Case& c : {Case{"missing", {}, "No data file found."},
                        Case{"bad sum", badSum, "Data file 'vkt2.bin' corrupt."},
                        Case{"main part only", std::vector<uint8_t>(good.begin(), good.begin() + 0x100000),
                             "Data file 'vkt2.bin' corrupt."},
                        Case{"folder", {}, "No data file found.", true}}) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, so each case clears the message log and the upgrade
    // state itself. Without that, the boxes of earlier cases would still be in the list compared
    // below.
    gui::test::Begin();
    InitUpgrade();
    // This also removes an empty folder of that name, and it is no error if nothing is there, as
    // in the first case.
    fs::remove("vkt2.bin");
    if (!c.bytes.empty()) WriteImage(c.bytes);
    if (c.folder) fs::create_directory("vkt2.bin");
    Open();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.message});
    EXPECT_FALSE(form->UpgradeButton.Enabled());
    EXPECT_EQ(form->Caption(), "VKT2  Upgrade");
    EXPECT_EQ(form->VersionLabel.Caption(), "");
    // The window is closed within the loop because the next case opens a new one.
    CloseUpgradeWindow();
    form.reset();
  }
}

TEST_F(UpgradeWindow, PortChoice) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // This replaces the loader's port that SetUp had set, so opening the window finds no usable
  // COM1.
  setenv("VKT_COM1", "no-such-port", 1);
  Open();
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot initialize COM1"});
  EXPECT_FALSE(form->Com1Radio.Checked());
  EXPECT_FALSE(form->UpgradeButton.Enabled());

  vkt_testing::PseudoTerminal second;
  ASSERT_TRUE(second.Open());
  // The variable is read when the port is chosen, so a change made while the window is open counts
  // at the next click.
  setenv("VKT_COM2", second.SlavePath().c_str(), 1);
  form->Com2Radio.Click();
  EXPECT_TRUE(form->Com2Radio.Checked());
  EXPECT_FALSE(form->Com1Radio.Checked());
  EXPECT_GE(UpgradePortId, 0);
  EXPECT_TRUE(form->UpgradeButton.Enabled());

  setenv("VKT_COM1", loader.PortPath().c_str(), 1);
  form->Com1Radio.Click();
  EXPECT_TRUE(form->Com1Radio.Checked());
  EXPECT_FALSE(form->Com2Radio.Checked());
  // Still only the message from the start: neither change of port added another.
  EXPECT_EQ(BoxTexts().size(), 1u);
}

TEST_F(UpgradeWindow, GermanWindowAndSwitchToEnglish) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // The language is set after InitUpgrade in SetUp and before Open, since the captions are made
  // when the window is built.
  UpgradeLanguage = 1;
  Open();
  EXPECT_EQ(form->UpgradeButton.Caption(), "Upgrade der &Software");
  EXPECT_EQ(form->FileMenu.Caption(), "&Datei");
  // The escape ends after E4 because the following t is not a hexadecimal digit.
  EXPECT_EQ(form->VersionLabel.Caption(), "Ger\xE4tesoftwareversion: 4.7");  // code page 1252
  EXPECT_TRUE(form->GermanItem.Checked());

  form->EnglishItem.Click();
  EXPECT_TRUE(Closed());
  // True means that the window closed for a change of language and is to be opened again; after
  // Exit, at the end of this test, the result is false.
  EXPECT_TRUE(CloseUpgradeWindow());
  form.reset();
  // Without this the application would still count as terminated, and the later check of Closed()
  // after Exit would pass whatever Exit did.
  gui::Application::Instance()->ResetTermination();
  Open();
  EXPECT_EQ(UpgradeLanguage, 0);
  EXPECT_EQ(form->UpgradeButton.Caption(), "&Software upgrade");
  EXPECT_TRUE(form->EnglishItem.Checked());
  EXPECT_TRUE(form->Com1Radio.Checked());
  // The port is open again in the new window without a click on either port choice.
  EXPECT_GE(UpgradePortId, 0);
  EXPECT_TRUE(form->UpgradeButton.Enabled());
  form->ExitItem.Click();
  EXPECT_TRUE(Closed());
  EXPECT_FALSE(CloseUpgradeWindow());
  form.reset();
}

// In each of its languages the window shows every control whole, idle and
// while an upgrade runs (progress bar and percentage shown).
TEST_F(UpgradeWindow, EachControlShowsWholeInEachLanguage) {
  WriteImage(UpgradeImageBuilder::Typical("4.7").Bytes());
  // An installed version older than the image's 4.7 brings up the version question, which the
  // second queued answer confirms in each pass.
  loader.SetInstalledVersion("4.6");
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    UpgradeLanguage = language;
    Open();
    EXPECT_THAT(gui::test::CoveredControls(*form), testing::IsEmpty());
    gui::test::AnswerMessageBox(gui::IDOK);
    gui::test::AnswerMessageBox(gui::IDYES);
    form->UpgradeButton.Click();
    ASSERT_TRUE(form->Progress.Visible());
    // Half a second lets the run get under way without finishing, so the controls are checked with
    // the progress bar on show.
    Pump(500);
    EXPECT_THAT(gui::test::CoveredControls(*form), testing::IsEmpty());
    RunToIdle();
    CloseUpgradeWindow();
    // Each pass needs a form of its own, because the captions are set when the form is built.
    // Ending the run first matters too, as the window does not close during one.
    form.reset();
    gui::Application::Instance()->ResetTermination();
  }
}

TEST(UpgradeLanguage, FollowsTheUsersLocale) {
  // LC_ALL and LC_MESSAGES take precedence over LANG, so they are removed to let LANG decide.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(UpgradeLanguageFromLocale(), 1);
  setenv("LANG", "en_GB.UTF-8", 1);
  EXPECT_EQ(UpgradeLanguageFromLocale(), 0);
  // A language that the window does not have falls back to English, 0.
  setenv("LANG", "ru_RU.UTF-8", 1);
  EXPECT_EQ(UpgradeLanguageFromLocale(), 0);
}

}  // namespace
}  // namespace upgrade

namespace upgrade {
namespace {

TEST_F(UpgradeWindow, EveryControlHasANameAndItsOwnRole) {
  WriteImage(UpgradeImageBuilder::Typical("4.7", "VKT3").Bytes());
  Open();
  form->Show();
  EXPECT_THAT(gui::test::AccessProblems(*form), ::testing::IsEmpty());
  EXPECT_EQ(gui::test::AccessRole(*form, "Com2"), "RadioButton");
  vkt_testing::PseudoTerminal second;
  ASSERT_TRUE(second.Open());
  // SetUp left COM2 on a path that does not exist. Without a real terminal here the switch would
  // bring up an error box, and the last check expects none.
  setenv("VKT_COM2", second.SlavePath().c_str(), 1);
  // The port is switched through the accessibility interface, as a screen reader would do it, and
  // must have the same effect as a click.
  ASSERT_TRUE(gui::test::AccessAction(*form, "Com2", gui::test::Act::Toggle));
  EXPECT_TRUE(form->Com2Radio.Checked());
  EXPECT_FALSE(form->Com1Radio.Checked());
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace upgrade
