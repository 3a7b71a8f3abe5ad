// vkt_transfer as a user meets it once installed: the suite installed into
// a prefix of its own, its bin/ folder closed to the user as /usr/bin is,
// the installed program started by that user on an X server and closed by
// its close box. It must end by itself, with no error box in between, and
// keep its settings in the user's data folder; settings and codes an
// administrator put beside it are read. Run as root, the program runs as
// the user nobody, whom the folder's mode binds.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "testing/instrument_peer/instrument_peer.h"
#include "testing/record_builder/tova_record.h"
#include "testing/x_robot/x_robot.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/tests/tova_codes_file.h"
#include "transfer/store/result_file.h"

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
      SetPrefixMode(fs::perms::owner_write, fs::perm_options::add);
      fs::remove_all(root);
    }
  }

  // Adds or takes away bits of the mode of everything in the prefix.
  void SetPrefixMode(fs::perms bits, fs::perm_options how) {
    fs::permissions(root / "prefix", bits, how);
    for (const auto& entry : fs::recursive_directory_iterator(root / "prefix")) {
      if (!entry.is_symlink()) fs::permissions(entry.path(), bits, how);
    }
  }

  // Starts the installed program as the user, whose data folder lies in
  // their home, with the arguments given.
  void Start(const std::vector<std::string>& arguments = {}) {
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
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(program.c_str(), argv.data());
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

  // Whether, within seconds, the main window is the only one shown and has
  // the keys: the smaller splash of that title gone.
  bool MainWindowAloneWithTheKeys(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      const auto shown = robot.ShownWindows();
      if (shown.size() == 1 && shown[0].title == kMainTitle && shown[0].width > 1000 &&
          robot.FocusWindow() == shown[0].window) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Whether a result window inside the main window is drawn within
  // seconds: dark ink (texts, frames) on the even grey of the area between
  // the tool bar and the status bar, which the main window alone leaves
  // empty.
  bool ResultWindowDrawn(int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      for (const auto& w : robot.ShownWindows()) {
        if (w.title == kMainTitle && w.height > 200 &&
            robot.DarkestLuminance(w.left, w.top + 60, w.width, w.height - 100) < 64) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Whether a window with this title shows within seconds.
  bool Shows(const std::string& title, int seconds) { return WaitForWindow(title, seconds) != 0; }
  // Whether no window with this title shows after at most seconds.
  bool Gone(const std::string& title, int seconds) {
    for (int i = 0; i < seconds * 10; ++i) {
      bool shown = false;
      for (const auto& w : robot.ShownWindows()) shown = shown || w.title == title;
      if (!shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  void Type(const std::string& text) {
    for (const char c : text) robot.Key(std::string(1, c));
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
  EXPECT_TRUE(MainWindowAloneWithTheKeys(10)) << "shown: " << Titles(robot);
  const unsigned long main = WaitForWindow(kMainTitle, 1);
  robot.AskToClose(main);
  const int status = WaitForExit(15);
  EXPECT_EQ(status, 0) << "still shown: " << Titles(robot);
  EXPECT_TRUE(fs::exists(root / "home/.local/share/vkt2/DefaultPar.sdb"));
  EXPECT_FALSE(fs::exists(root / "prefix/bin/DefaultPar.sdb"));
}

// Everything under the prefix as it stands: each path with its kind, size
// and time of its last change.
std::vector<std::string> PrefixState(const fs::path& prefix) {
  std::vector<std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(prefix)) {
    const auto status = entry.symlink_status();
    std::string line = entry.path().string() + " " + std::to_string(static_cast<int>(status.type()));
    if (status.type() == fs::file_type::regular) {
      line += " " + std::to_string(entry.file_size()) + " " +
              std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    state.push_back(line);
  }
  std::sort(state.begin(), state.end());
  return state;
}

// The prefix belongs to the user who runs the program (as /usr/local may, or
// /usr to root through sudo): the program may write it and still leaves it
// to the package manager.
TEST_F(XInstalled, TheOwnerOfThePrefixRunsTheProgramAndNothingInThePrefixChanges) {
  SetPrefixMode(fs::perms::owner_write, fs::perm_options::add);
  if (geteuid() == 0) {
    ASSERT_EQ(chown((root / "prefix").c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(root / "prefix")) {
      ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0) << entry.path();
    }
  }
  ASSERT_FALSE(fs::exists(root / "home/.local/share/vkt2"));
  const std::vector<std::string> before = PrefixState(root / "prefix");
  Start();
  // The main window alone, once the splash has gone.
  const std::string mainOnly = std::string("[") + kMainTitle + "] ";
  bool shown = false;
  for (int i = 0; i < 300 && !shown; ++i) {
    shown = Titles(robot) == mainOnly;
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(shown) << "shown: " << Titles(robot);
  // The close box is not taken until the start-up has run; ask again until
  // the program ends.
  int status = -1;
  for (int tries = 0; tries < 15 && status == -1; ++tries) {
    robot.AskToClose(WaitForWindow(kMainTitle, 1));
    status = WaitForExit(1);
  }
  EXPECT_EQ(status, 0) << "still shown: " << Titles(robot);
  EXPECT_EQ(PrefixState(root / "prefix"), before);
  const fs::path settings = root / "home/.local/share/vkt2/DefaultPar.sdb";
  ASSERT_TRUE(fs::exists(settings)) << "the settings are written to the user's data folder";
  EXPECT_EQ(fs::file_size(settings), 2866u);
}

// An administrator put German settings and an access code beside the
// installed program, on a prefix no user may write: the user's program
// reads both from there, keeps its settings in the user's data folder, and
// never writes beside itself.
TEST_F(XInstalled, SettingsAndCodesBesideAReadOnlyProgramAreRead) {
  // German (language word 2), no port; the record's other fields empty.
  std::vector<char> settings(2866, 0);
  settings[2] = 2;
  settings.back() = 2;  // the 8-bit sum of the record
  std::ofstream(root / "prefix/bin/DefaultPar.sdb", std::ios::binary).write(settings.data(), settings.size());
  transfer_test::WriteTovaCodesFile((root / "prefix/bin/").string(), {transfer_test::TovaCodeLine(1, "pepper", "4711")});
  // A Tova result the user was sent, in their home.
  transfer::CurrentRecord.fill(0);
  testing_records::tova::BaseLine(transfer::CurrentRecord.data(), transfer::CurrentRecord.size(), 13);
  // Measured by an instrument of software 6.10.
  for (size_t i = 0; i < 4; ++i) transfer::CurrentRecord[transfer::rec::kSoftwareVersion + i] = "6.10"[i];
  const std::string result = (root / "home/Tova pair 3.Vkt2PRes").string();
  ASSERT_EQ(transfer::SaveResultToFile(result.c_str(), false), 1);
  if (geteuid() == 0) {
    ASSERT_EQ(chown(result.c_str(), kNobody, kNobody), 0);
  }
  SetPrefixMode(fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);

  Start({result});
  ASSERT_NE(WaitForWindow(kMainTitle, 30), 0u) << "shown: " << Titles(robot);
  ASSERT_TRUE(MainWindowAloneWithTheKeys(10)) << "shown: " << Titles(robot);
  ASSERT_TRUE(ResultWindowDrawn(10));
  // By keyboard, as a user without a mouse: past the impedance and the
  // gauge to the Password button, which brings the German query; a wrong
  // code leaves it open, the code of the file closes it.
  for (int i = 0; i < 3; ++i) robot.Key("Tab");
  robot.Key("space");
  ASSERT_TRUE(Shows("Passwort", 5)) << "shown: " << Titles(robot);
  Type("1234");
  robot.Key("Return");
  EXPECT_FALSE(Gone("Passwort", 1)) << "a wrong code is refused";
  Type("4711");
  robot.Key("Return");
  EXPECT_TRUE(Gone("Passwort", 5)) << "the code beside the program is accepted";

  robot.AskToClose(WaitForWindow(kMainTitle, 1));
  EXPECT_EQ(WaitForExit(15), 0) << "still shown: " << Titles(robot);
  std::ifstream kept(root / "home/.local/share/vkt2/DefaultPar.sdb", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(kept)), {});
  ASSERT_EQ(bytes.size(), 2866u) << "the settings are written to the user's data folder";
  EXPECT_EQ(bytes[2], 2) << "German is kept";
  std::ifstream beside(root / "prefix/bin/DefaultPar.sdb", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(beside)), {}), std::string(settings.data(), settings.size()));
}

}  // namespace
