// The built program on a real X server, run as a user starts it and driven
// by keyboard through the server: splash, main window, a language chosen in
// the menu, File > Exit and the settings file it leaves behind.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "testing/pty/pseudo_terminal.h"
#include "testing/x_robot/x_robot.h"

namespace {

namespace fs = std::filesystem;

const std::string kTitle = "VKT2+ Parameter Set Editor";

bool WaitUntil(const std::function<bool()>& done, int maxMs) {
  for (int waited = 0; waited < maxMs; waited += 50) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

class XEditorRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    ASSERT_TRUE(port.Open());
    const std::string name = "vkt_editor_run_" + std::to_string(getpid());
    dir = fs::temp_directory_path() / name;
    // The user's runtime directory, where the single-instance lock lies,
    // is writable also when the program's own directory is not.
    runtime = fs::temp_directory_path() / (name + "_runtime");
    fs::remove_all(dir);
    fs::remove_all(runtime);
    fs::create_directories(dir);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    fs::copy_file(VKT_PAREDITOR_PROGRAM, dir / "vkt_pareditor");
    // The settings a previous run left: port 2, English.
    common::CopyText(common::ProgramDir, (dir.string() + "/").c_str());
    common::BuildSettingsPath();
    common::PortChoice = 2;
    common::LangIndex = 0;
    common::SaveEditorSettings("");
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (dir.empty()) return;
    fs::remove_all(dir);
    fs::remove_all(runtime);
  }
  // Starts the program from its directory; with readOnly that directory is
  // a read-only mount for it, as a disc is. False when the mount cannot be
  // made here.
  bool Launch(bool readOnly) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    child = fork();
    if (child == 0) {
      close(ready[0]);
      char ok = 1;
      if (readOnly) {
        const std::string path = dir.string();
        ok = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
             mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
      }
      if (write(ready[1], &ok, 1) != 1 || !ok) _exit(99);
      close(ready[1]);
      setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      // The user's data folder, where a program whose own folder is
      // read-only keeps its settings, lies inside the test's folders too.
      setenv("XDG_DATA_HOME", (runtime / "data").c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      setenv("VKT_COM2", port.SlavePath().c_str(), 1);
      chdir(dir.c_str());
      const std::string program = (dir / "vkt_pareditor").string();
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(98);
    }
    close(ready[1]);
    char ok = 0;
    const bool told = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
    return told && ok;
  }
  // The main window: 800 x 600 with its frame, which the server shows
  // without one (no window manager draws it).
  bool MainWindowShown() {
    for (const vkt_testing::XRobot::ShownWindow& w : robot.ShownWindows()) {
      if (w.title == kTitle && w.width == 792 && w.height == 570) return true;
    }
    return false;
  }
  // Splash first, then the main window, which a click gives the keyboard.
  void WaitForMainWindow() {
    ASSERT_TRUE(WaitUntil([this] { return !robot.ShownWindows().empty(); }, 10000));
    EXPECT_FALSE(MainWindowShown()) << "the splash comes first";
    ASSERT_TRUE(WaitUntil([this] { return MainWindowShown(); }, 10000));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const vkt_testing::XRobot::ShownWindow& w : robot.ShownWindows())
      ASSERT_NE(w.title, "Error !") << "an error box at start would take the keys";
    ASSERT_TRUE(robot.ClickWindow(kTitle, 10, 300));  // beside the big buttons
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  void ChooseMenu(const std::string& menuKey, const std::string& itemKey) {
    robot.KeyWith("Alt_L", menuKey);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    robot.Key(itemKey);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  // The exit code once the program has ended, -1 if it does not in time.
  int WaitForEnd() {
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, 10000);
    if (!ended) return -1;
    child = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  vkt_testing::XRobot robot;
  // COM2, the port the settings name, opens.
  vkt_testing::PseudoTerminal port;
  fs::path dir;
  fs::path runtime;
  pid_t child = 0;
};

TEST_F(XEditorRunTest, ExitFromTheMenuWritesTheSettingsWithPortAndChosenLanguage) {
  ASSERT_TRUE(Launch(false));
  WaitForMainWindow();
  ChooseMenu("l", "g");  // Language > German
  ChooseMenu("d", "b");  // Datei > Beenden
  EXPECT_EQ(WaitForEnd(), 0);
  const std::string settings = Bytes(dir / "DefaultPar.sdb");
  ASSERT_EQ(settings.size(), 2866u);
  EXPECT_EQ(settings[0], 2);
  EXPECT_EQ(settings[2], 2);
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), {}).size(), 2u) << "the program and its settings only";
}

TEST_F(XEditorRunTest, RunFromAReadOnlyDirectoryItWritesNone) {
  fs::remove(dir / "DefaultPar.sdb");
  if (!Launch(true)) GTEST_SKIP() << "no read-only mount can be made here";
  WaitForMainWindow();
  ChooseMenu("l", "g");
  ChooseMenu("d", "b");
  EXPECT_EQ(WaitForEnd(), 0);
  EXPECT_FALSE(fs::exists(dir / "DefaultPar.sdb"));
  // The settings went into the user's data folder instead, German kept.
  const std::string settings = Bytes(runtime / "data" / "vkt2" / "DefaultPar.sdb");
  ASSERT_EQ(settings.size(), 2866u);
  EXPECT_EQ(settings[2], 2);
}

}  // namespace
