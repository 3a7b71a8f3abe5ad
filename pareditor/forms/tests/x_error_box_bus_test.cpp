// vkt_pareditor on an X server with an accessibility bus, as a blind user
// runs it with a screen reader: the error box the program shows at start
// when the port of its settings is missing is read on the bus with what went
// wrong, in each of the three languages. The test runs inside a session bus
// of its own (dbus-run-session) and starts the accessibility bus in it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/settings_values.h"
#include "testing/x_robot/access_bus.h"
#include "testing/x_robot/x_robot.h"

namespace {

namespace fs = std::filesystem;
using vkt_testing::WaitUntil;

class XErrorBoxBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!robot.Connected()) GTEST_SKIP() << "no X server with XTEST";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
    std::string why;
    ASSERT_TRUE(bus.Start(&why)) << why;
    dir = fs::temp_directory_path() / ("vkt_error_box_bus_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    fs::copy_file(VKT_PAREDITOR_PROGRAM, dir / "vkt_pareditor");
  }
  void TearDown() override {
    EndProgram();
    if (!dir.empty()) fs::remove_all(dir);
  }
  void EndProgram() {
    if (program <= 0) return;
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    program = 0;
    // The next copy starts only once this one's windows are gone: a window
    // of the editor's title tells it that the program runs already.
    WaitUntil([this] { return robot.ShownWindows().empty(); }, 5000);
  }
  // Settings beside the program: COM1, whose device is missing, and the language.
  void WriteSettings(int langIndex) {
    common::CopyText(common::ProgramDir, (dir.string() + "/").c_str());
    common::BuildSettingsPath();
    common::PortChoice = 1;
    common::LangIndex = static_cast<std::uint8_t>(langIndex);
    ASSERT_EQ(common::SaveEditorSettings(""), 1);
  }
  void Launch() {
    program = fork();
    if (program == 0) {
      setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
      setenv("QT_QPA_PLATFORM", "xcb", 1);
      setenv("VKT_COM1", (dir / "no-port").c_str(), 1);
      if (chdir(dir.c_str()) != 0) _exit(98);
      const std::string path = (dir / "vkt_pareditor").string();
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(97);
    }
  }
  bool Shown(const std::string& title) {
    for (const auto& w : robot.ShownWindows())
      if (w.title == title) return true;
    return false;
  }

  vkt_testing::XRobot robot;
  vkt_testing::AccessBus bus;
  pid_t program = 0;
  fs::path dir;
};

TEST_F(XErrorBoxBus, TheStartUpErrorBoxIsReadWithItsMessageInEachLanguage) {
  struct Case {
    int langIndex;
    const char* caption;
    const char* message;
  };
  const Case cases[] = {
      {0, "Error !", "Communication port not available !"},
      {2, "Achtung !", "Kein Anschluss !"},
      {1, "Ошибка !", "Порт передачи данных не доступен !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.langIndex);
    WriteSettings(c.langIndex);
    Launch();
    ASSERT_TRUE(WaitUntil([&] { return Shown(c.caption); }, 20000)) << "the box about the missing port";
    // The bridge offers the box's elements once it is shown.
    std::vector<std::string> texts;
    const bool read = WaitUntil(
        [&] {
          texts = bus.Texts(12);
          for (const std::string& t : texts)
            if (t.find(c.message) != std::string::npos) return true;
          return false;
        },
        10000);
    std::string all;
    for (const std::string& t : texts) all += " | " + t;
    EXPECT_TRUE(read) << "read on the bus:" << all;
    EndProgram();
  }
}

}  // namespace
