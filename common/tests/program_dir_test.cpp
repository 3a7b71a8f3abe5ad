#include "common/program_dir.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "common/tests/temp_dir.h"

namespace {

// Sets an environment variable (or unsets it, for nullopt) for the life of
// the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Takes from this process the capabilities that let root write and enter
// any folder whatever its mode, so that a mode binds it as it binds a user.
bool DropFileModeOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
    const uint32_t bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  return syscall(SYS_capset, &header, data) == 0;
}

// SetProgramDirOf(executable) in a child process that no folder mode
// overrides: its ProgramDir, or a text saying what failed.
std::string ProgramDirOfUnprivileged(const std::string& executable) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::string answer = "<capabilities kept>";
    if (DropFileModeOverrides()) {
      answer = common::SetProgramDirOf(executable.c_str()) == 1 ? common::ProgramDir : "<SetProgramDirOf failed>";
    }
    const ssize_t ignored = write(pipeFds[1], answer.data(), answer.size());
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  std::string answer;
  char chunk[256];
  for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<size_t>(n));
  close(pipeFds[0]);
  if (child < 0) return "<no child>";
  waitpid(child, nullptr, 0);
  return answer;
}

class ProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
  void TearDown() override { common::InitCommon(); }

  static bool IsFolder(const std::string& path) { return std::filesystem::is_directory(path); }
  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(ProgramDirTest, IsTheDirectoryOfTheRunningExecutable) {
  ASSERT_EQ(common::SetProgramDir(), 1);
  const std::string dir = common::ProgramDir;
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.front(), '/');
  EXPECT_EQ(dir.back(), '/');
  char exe[common::kPathSize] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(std::string(exe).rfind(dir, 0), 0u);
  EXPECT_EQ(std::string(exe).find('/', dir.size()), std::string::npos);
  // The shipped files of an installed suite: share/vkt2/ beside bin/.
  const std::string parent = dir.substr(0, dir.rfind('/', dir.size() - 2));
  EXPECT_EQ(std::string(common::ShippedDir), parent + "/share/vkt2/");
}

TEST_F(ProgramDirTest, AFolderTheUserMayNotWriteGivesTheUserDataFolder) {
  common_test::TempDir tmp;
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  for (const Case& c : {Case{tmp.File("xdg"), tmp.File("xdg/vkt2/")},
                        Case{std::nullopt, tmp.File("home/.local/share/vkt2/")},
                        // The base directory rules ignore a relative XDG_DATA_HOME.
                        Case{"relative/data", tmp.File("home/.local/share/vkt2/")}}) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", tmp.File("home"));
    // No user may write a folder that is not there.
    ASSERT_EQ(common::SetProgramDirOf(tmp.File("usr/bin/vkt_transfer").c_str()), 1);
    EXPECT_EQ(std::string(common::ProgramDir), c.expected);
    EXPECT_TRUE(IsFolder(c.expected)) << "the data folder is made";
    EXPECT_EQ(std::string(common::ShippedDir), tmp.File("usr/share/vkt2/"));
  }
  // A folder that is there but closed to writing, for a process whom its
  // mode binds: root's override of folder modes is dropped in a child.
  {
    ScopedEnv xdg("XDG_DATA_HOME", tmp.File("xdg"));
    std::filesystem::create_directories(tmp.File("ro/bin"));
    chmod(tmp.File("ro/bin").c_str(), 0555);
    EXPECT_EQ(ProgramDirOfUnprivileged(tmp.File("ro/bin/vkt_pareditor")), tmp.File("xdg/vkt2/"));
    chmod(tmp.File("ro/bin").c_str(), 0755);
  }
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  EXPECT_EQ(common::SetProgramDirOf(tmp.File("usr/bin/vkt_transfer").c_str()), 0) << "no data folder to name";
  EXPECT_EQ(common::ProgramDir[0], '\0');
}

// Its owner may write an installed suite's bin/ (root may write /usr/bin),
// yet the files of a run never go there; a build tree, without share/vkt2/
// beside its bin/, keeps its own folder.
TEST_F(ProgramDirTest, AnInstalledSuiteWritableByItsUserStillUsesTheUserDataFolder) {
  common_test::TempDir tmp;
  ScopedEnv xdg("XDG_DATA_HOME", tmp.File("xdg"));
  for (const char* dir : {"prefix/bin", "prefix/share/vkt2", "build/bin", "loose/bin", "loose/share"}) {
    std::filesystem::create_directories(tmp.File(dir));
  }
  Touch(tmp.File("loose/share/vkt2"));
  struct Case {
    const char* executable;
    const char* expected;
  };
  for (const Case& c : {Case{"prefix/bin/vkt_transfer", "xdg/vkt2/"}, Case{"build/bin/vkt_transfer", "build/bin/"},
                        // share/vkt2 is no folder of shipped files here.
                        Case{"loose/bin/vkt_transfer", "loose/bin/"}}) {
    ASSERT_EQ(common::SetProgramDirOf(tmp.File(c.executable).c_str()), 1) << c.executable;
    EXPECT_EQ(std::string(common::ProgramDir), tmp.File(c.expected)) << c.executable;
  }
}

TEST_F(ProgramDirTest, AFileIsReadFromTheDataFolderThenBesideTheProgramThenAmongTheShippedFiles) {
  common_test::TempDir tmp;
  for (const char* dir : {"data", "prefix/bin", "prefix/share/vkt2"}) std::filesystem::create_directories(tmp.File(dir));
  ScopedEnv xdg("XDG_DATA_HOME", tmp.File("data-home"));
  ASSERT_EQ(common::SetProgramDirOf(tmp.File("prefix/bin/vkt_transfer").c_str()), 1);
  EXPECT_EQ(std::string(common::ExecutableDir), tmp.File("prefix/bin/"));
  // The program directory of a user who may not write prefix/bin.
  common::CopyText(common::ProgramDir, tmp.File("data/").c_str());
  for (const char* file : {"data/all.txt", "prefix/bin/all.txt", "prefix/share/vkt2/all.txt", "prefix/bin/beside.txt",
                           "prefix/share/vkt2/beside.txt", "prefix/share/vkt2/shipped.txt"}) {
    Touch(tmp.File(file));
  }
  struct Case {
    const char* name;
    const char* expected;
  };
  for (const Case& c : {Case{"all.txt", "data/all.txt"}, Case{"beside.txt", "prefix/bin/beside.txt"},
                        Case{"shipped.txt", "prefix/share/vkt2/shipped.txt"}, Case{"new.sdb", "data/new.sdb"}}) {
    EXPECT_EQ(common::ProgramFile(c.name), tmp.File(c.expected)) << c.name;
  }
  // Whatever is read from elsewhere, it is written in the program directory.
  EXPECT_EQ(common::ProgramFileToWrite("beside.txt"), tmp.File("data/beside.txt"));
  // Before SetProgramDir there is only the program directory to look in.
  common::ExecutableDir[0] = common::ShippedDir[0] = '\0';
  EXPECT_EQ(common::ProgramFile("shipped.txt"), tmp.File("data/shipped.txt"));
}

TEST_F(ProgramDirTest, AWritableDirectoryIsNotReadOnly) {
  common_test::TempDir dir;
  common::CopyText(common::ProgramDir, dir.Path().c_str());
  EXPECT_FALSE(common::ProgramDirIsReadOnly());
}

}  // namespace
