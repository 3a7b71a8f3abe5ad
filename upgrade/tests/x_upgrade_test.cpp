// vkt_upgrade on a real X server, run as a user runs it: the whole program
// on its own loop and the real clock, COM1 on a pseudo-terminal to the fake
// upgrade loader, and a person on a thread of their own who clicks, presses
// keys and reads what the server shows. While a run goes on, the menus and
// the port choices are greyed and a menu opens no pop-up; idle and running,
// no control of the window is covered or cut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/application.h"
#include "gui/test_seam.h"
#include "testing/upgrade_loader/fake_upgrade_loader.h"
#include "testing/upgrade_loader/upgrade_image_builder.h"
#include "gui/tests/x_person.h"
#include "upgrade/upgrade_state.h"
#include "upgrade/window/upgrade_form.h"
#include "upgrade/window/upgrade_win_main.h"

namespace upgrade {
namespace {

namespace fs = std::filesystem;
using vkt_testing::FakeUpgradeLoader;
using vkt_testing::LoaderFault;

// Waits for the message box with this title and answers it with Return.
bool Answer(vkt_testing::XPerson& person, const std::string& title) {
  auto shows = [&person, &title] {
    for (const auto& w : person.robot.ShownWindows())
      if (w.title == title) return true;
    return false;
  };
  if (!person.Until(shows)) return false;
  person.Pause(200);
  person.robot.Key("Return");
  return person.Until([&] { return !shows(); });
}

TUpgradeForm* Window() { return static_cast<TUpgradeForm*>(CurrentUpgradeHost()); }

class XUpgrade : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!person.robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    dir_ = fs::temp_directory_path() / ("vkt_x_upgrade_" + std::to_string(getpid()));
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
    ASSERT_TRUE(vkt_testing::WriteFile("vkt2.bin", vkt_testing::UpgradeImageBuilder::Typical("4.7").Bytes()));
    ASSERT_TRUE(loader.Open());
    setenv("VKT_COM1", loader.PortPath().c_str(), 1);
    setenv("VKT_COM2", (dir_ / "no-such-port").c_str(), 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_US.UTF-8", 1);
  }
  void TearDown() override {
    if (dir_.empty()) return;
    fs::current_path(previous_);
    fs::remove_all(dir_);
  }

  // Runs the program on this thread while the person follows the script on
  // theirs, then closes the window as a window manager would.
  int RunWith(const std::function<void()>& script) {
    std::thread personThread([&] {
      if (person.Until([] { return Window() && Window()->Visible() && Window()->UpgradeButton.Enabled(); })) {
        person.Pause(300);
        script();
      }
      person.robot.AskToClose(person.Look([] { return gui::test::NativeWindowOf(*Window()); }));
    });
    const int exitCode = UpgradeWinMain(*gui::Application::Instance());
    personThread.join();
    return exitCode;
  }

  FakeUpgradeLoader loader;
  // The loader holds its answers while the person looks.
  bool serving = true;
  vkt_testing::XPerson person{[this] {
    if (serving)
      loader.Serve(20);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }};

 private:
  fs::path dir_;
  fs::path previous_;
};

TEST_F(XUpgrade, MenusAndPortChoicesAreGreyedAndInertDuringARun) {
  // The instrument answers identify too short: the run ends in "Data
  // transfer error" once the person lets the loader answer.
  loader.SetFault(LoaderFault::ShortReply, 0, true);
  const int exitCode = RunWith([this] {
    auto bar = [](gui::MenuItem TUpgradeForm::*entry) {
      return [entry] { return gui::test::ScreenRectOfItem(Window()->*entry); };
    };
    auto radio = [](gui::RadioButton TUpgradeForm::*choice) {
      return [choice] { return gui::test::ScreenRectOf(Window()->*choice); };
    };
    const auto entries = {&TUpgradeForm::FileMenu, &TUpgradeForm::LanguageMenu, &TUpgradeForm::HelpMenu};
    const auto choices = {&TUpgradeForm::Com1Radio, &TUpgradeForm::Com2Radio};
    auto covered = [this] { return person.Look([] { return gui::test::CoveredControls(*Window()); }); };
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "idle";
    for (auto entry : entries) EXPECT_LT(person.Darkest(bar(entry), 2), 60) << "an entry idle";
    for (auto choice : choices) EXPECT_LT(person.Darkest(radio(choice), 2), 60) << "a port idle";
    // Idle, the Language entry opens its pop-up.
    ASSERT_TRUE(person.Click(bar(&TUpgradeForm::LanguageMenu)));
    ASSERT_TRUE(person.Until([] { return gui::test::ScreenRectOfItem(Window()->GermanItem).Width() > 0; }));
    EXPECT_LT(person.Darkest([] { return gui::test::ScreenRectOfItem(Window()->GermanItem); }, 2), 60);
    person.robot.Key("Escape");
    ASSERT_TRUE(person.Until([] { return gui::test::ScreenRectOfItem(Window()->GermanItem).Width() == 0; }));

    // The run starts after the instructions.
    serving = false;
    ASSERT_TRUE(person.Click([] { return gui::test::ScreenRectOf(Window()->UpgradeButton); }));
    ASSERT_TRUE(Answer(person, "Software upgrade"));
    ASSERT_TRUE(person.Until([] { return UpgradeBusy(); }));
    person.Pause(300);
    EXPECT_EQ(covered(), std::vector<std::string>{}) << "during the run";
    for (auto entry : entries) EXPECT_GT(person.Darkest(bar(entry), 2), 100) << "an entry during the run";
    for (auto choice : choices) EXPECT_GT(person.Darkest(radio(choice), 2), 100) << "a port during the run";
    ASSERT_TRUE(person.Click(bar(&TUpgradeForm::LanguageMenu)));
    person.Pause(300);
    EXPECT_EQ(person.Look([] { return gui::test::ScreenRectOfItem(Window()->GermanItem).Width(); }), 0)
        << "a pop-up opened during the run";
    ASSERT_TRUE(person.Click(radio(&TUpgradeForm::Com2Radio)));
    person.Pause(200);
    EXPECT_TRUE(person.Look([] { return Window()->Com1Radio.Checked(); })) << "the port changed during the run";

    serving = true;
    ASSERT_TRUE(Answer(person, "Error"));
    ASSERT_TRUE(Answer(person, "Upgrade failed"));
    ASSERT_TRUE(person.Until([] { return !UpgradeBusy(); }));
    person.Pause(300);
    for (auto entry : entries) EXPECT_LT(person.Darkest(bar(entry), 2), 60) << "an entry after the run";
    for (auto choice : choices) EXPECT_LT(person.Darkest(radio(choice), 2), 60) << "a port after the run";
  });
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(loader.Violations().empty());
}

}  // namespace
}  // namespace upgrade
