// Each program of the suite on an X server with an accessibility bus, as on
// a desktop where assistive technology is switched on: Qt's bridge talks to
// the bus while the program runs, and the program still ends at once when
// its last window closes. The test runs inside a session bus of its own
// (dbus-run-session) and starts the accessibility bus in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "testing/x_robot/access_bus.h"
#include "testing/x_robot/x_robot.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using vkt_testing::RunShell;
using vkt_testing::WaitUntil;

pid_t Spawn(const std::vector<std::string>& argv, const fs::path& dir) {
  const pid_t child = fork();
  if (child == 0) {
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(98);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(97);
  }
  return child;
}

class XProgramExit : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
    std::string why;
    ASSERT_TRUE(bus.Start(&why)) << why;
    a11yBus = bus.Address();
    dir = fs::temp_directory_path() / ("vkt_program_exit_" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (program > 0) {
      kill(program, SIGKILL);
      waitpid(program, nullptr, 0);
    }
    if (!dir.empty()) fs::remove_all(dir);
  }

  // The connections to the accessibility bus: the bus itself, its registry
  // and every program that has joined it.
  int BusConnections() {
    std::string reply;
    if (!RunShell("dbus-send --bus=" + a11yBus +
                   " --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.ListNames",
               &reply)) {
      return -1;
    }
    int count = 0;
    for (size_t at = reply.find("string \":"); at != std::string::npos; at = reply.find("string \":", at + 1)) ++count;
    return count;
  }

  bool Shows(const std::string& title) {
    for (const auto& w : robot.ShownWindows())
      if (w.title.find(title) != std::string::npos) return true;
    return false;
  }

  // Starts the program from a copy in a folder of its own, waits for its
  // main window, then closes its windows from the top down as a window
  // manager's close box does; the time from the last window gone to the
  // process's end.
  double ExitAfterLastWindow(const std::string& program_path, const std::string& title) {
    const fs::path copy = dir / fs::path(program_path).filename();
    fs::copy_file(program_path, copy, fs::copy_options::overwrite_existing);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // No port answers: a program that reports that shows a box first.
    setenv("VKT_COM1", (dir / "no-port").c_str(), 1);
    setenv("VKT_COM2", (dir / "no-port").c_str(), 1);
    const int before = BusConnections();
    program = Spawn({copy.string()}, dir);
    EXPECT_TRUE(WaitUntil([&] { return Shows(title); }, 15000)) << title << " shows";
    // vkt_transfer's main window follows its splash after three seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    EXPECT_GT(BusConnections(), before) << title << " joined the accessibility bus";
    // A window may follow the one closed (vkt_transfer shows its main
    // window once its start-up error box is gone): the last window is gone
    // when none has shown since, and the process ends within 2 s of that.
    Clock::time_point gone{};
    bool ended = false;
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!ended && Clock::now() < deadline) {
      const auto shown = robot.ShownWindows();
      if (!shown.empty()) {
        gone = {};
        robot.AskToClose(shown.back().window);
        WaitUntil([&] { return robot.ShownWindows().size() < shown.size(); }, 2000);
        continue;
      }
      if (gone == Clock::time_point{}) gone = Clock::now();
      ended = waitpid(program, &status, WNOHANG) == program;
      if (!ended && Clock::now() - gone > std::chrono::seconds(2)) break;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - gone).count();
    EXPECT_TRUE(ended) << title << " ended";
    if (ended) {
      program = 0;
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << title << " status " << status;
    }
    return seconds;
  }

  vkt_testing::XRobot robot;
  vkt_testing::AccessBus bus;
  pid_t program = 0;
  std::string a11yBus;
  fs::path dir;
};

TEST_F(XProgramExit, EachProgramEndsPromptlyWhenItsLastWindowCloses) {
  const struct {
    const char* path;
    const char* title;
  } programs[] = {
      {VKT_TRANSFER_PROGRAM, "VKT2+ Transfer Program"},
      {VKT_UPGRADE_PROGRAM, "Upgrade"},
      {VKT_PAREDITOR_PROGRAM, "VKT2+ Parameter Set Editor"},
      {VKT_DEMO_PROGRAM, "demo"},
  };
  for (const auto& p : programs) {
    const double seconds = ExitAfterLastWindow(p.path, p.title);
    EXPECT_LT(seconds, 0.3) << p.title;
    std::printf("%s ended %.3f s after its last window\n", p.title, seconds);
  }
}

}  // namespace
