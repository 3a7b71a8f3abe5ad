// vkt_transfer as a user meets it once installed: the suite installed into
// a prefix of its own, its bin/ folder closed to the user as /usr/bin is,
// the installed program started by that user on an X server and closed by
// its close box. It must end by itself, with no error box in between, and
// keep its settings in the user's data folder. Run as root, the program
// runs as the user nobody, whom the folder's mode binds.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "testing/instrument_peer/instrument_peer.h"
#include "testing/x_robot/x_robot.h"

namespace {

namespace fs = std::filesystem;
constexpr char kMainTitle[] = "VKT2+ Transfer Program";
constexpr uid_t kNobody = 65534;

std::string Titles(vkt_testing::XRobot& robot) {
  std::string titles;
  for (const auto& w : robot.ShownWindows()) titles += "[" + w.title + "] ";
  return titles;
}

class XInstalled : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    std::string pattern = (fs::temp_directory_path() / "vkt_installed_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
    const std::string install = std::string("\"") + VKT_CMAKE_COMMAND + "\" --install \"" + VKT_BUILD_DIR +
                                "\" --prefix \"" + (root / "prefix").string() + "\" >/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    chmod((root / "prefix/bin").c_str(), 0555);
    // COM1, the port the settings choose by default, is there to open.
    ASSERT_TRUE(instrument.Open());
    fs::create_directories(root / "home");
    if (geteuid() == 0) {
      // What nobody needs: the way in, a home, the port, the X server's key.
      chmod(root.c_str(), 0755);
      ASSERT_EQ(chown((root / "home").c_str(), kNobody, kNobody), 0);
      chmod(instrument.PortPath().c_str(), 0666);
      if (const char* key = getenv("XAUTHORITY")) {
        fs::copy_file(key, root / "xauthority");
        ASSERT_EQ(chown((root / "xauthority").c_str(), kNobody, kNobody), 0);
        xauthority = (root / "xauthority").string();
      }
    }
  }
  void TearDown() override {
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    if (!root.empty()) {
      chmod((root / "prefix/bin").c_str(), 0755);
      fs::remove_all(root);
    }
  }

  // Starts the installed program as the user, whose data folder lies in
  // their home.
  void Start() {
    const std::string program = (root / "prefix/bin/vkt_transfer").string();
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      unsetenv("XDG_DATA_HOME");
      setenv("HOME", (root / "home").c_str(), 1);
      setenv("VKT_COM1", instrument.PortPath().c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      if (!xauthority.empty()) setenv("XAUTHORITY", xauthority.c_str(), 1);
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  // The shown window with this title, waiting up to seconds for it.
  unsigned long WaitForWindow(const std::string& title, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      for (const auto& w : robot.ShownWindows()) {
        if (w.title == title) return w.window;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  }

  // The child's exit status once it has ended within seconds, else -1.
  int WaitForExit(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) {
        child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
  }

  vkt_testing::XRobot robot;
  vkt_testing::InstrumentPeer instrument;
  fs::path root;
  std::string xauthority;
  pid_t child = -1;
};

TEST_F(XInstalled, AProgramInAReadOnlyFolderKeepsItsSettingsInTheUsersDataFolder) {
  EXPECT_TRUE(fs::exists(root / "prefix/share/vkt2/vktcodes.txt"));
  for (const char* program : {"vkt_transfer", "vkt_pareditor", "vkt_demo", "vkt_upgrade"}) {
    EXPECT_TRUE(fs::exists(root / "prefix/bin" / program)) << program;
    EXPECT_TRUE(fs::exists(root / "prefix/share/applications" / (std::string(program) + ".desktop"))) << program;
    EXPECT_TRUE(fs::exists(root / "prefix/share/icons/hicolor/scalable/apps" / (std::string(program) + ".svg")))
        << program;
  }
  Start();
  ASSERT_NE(WaitForWindow(kMainTitle, 30), 0u) << "shown: " << Titles(robot);
  // The main window follows the splash three seconds on; nothing else
  // stands open then.
  std::this_thread::sleep_for(std::chrono::seconds(4));
  EXPECT_EQ(Titles(robot), std::string("[") + kMainTitle + "] ");
  const unsigned long main = WaitForWindow(kMainTitle, 1);
  robot.AskToClose(main);
  const int status = WaitForExit(15);
  EXPECT_EQ(status, 0) << "still shown: " << Titles(robot);
  EXPECT_TRUE(fs::exists(root / "home/.local/share/vkt2/DefaultPar.sdb"));
  EXPECT_FALSE(fs::exists(root / "prefix/bin/DefaultPar.sdb"));
}

}  // namespace
