#include "common/program_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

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
  // A folder that is there but closed to writing, for a user whom its mode
  // binds (root may write it all the same).
  if (geteuid() != 0) {
    ScopedEnv xdg("XDG_DATA_HOME", tmp.File("xdg"));
    std::filesystem::create_directories(tmp.File("ro/bin"));
    chmod(tmp.File("ro/bin").c_str(), 0555);
    ASSERT_EQ(common::SetProgramDirOf(tmp.File("ro/bin/vkt_pareditor").c_str()), 1);
    EXPECT_EQ(std::string(common::ProgramDir), tmp.File("xdg/vkt2/"));
    chmod(tmp.File("ro/bin").c_str(), 0755);
  }
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  EXPECT_EQ(common::SetProgramDirOf(tmp.File("usr/bin/vkt_transfer").c_str()), 0) << "no data folder to name";
  EXPECT_EQ(common::ProgramDir[0], '\0');
}

TEST_F(ProgramDirTest, AFileIsLookedUpInTheProgramDirectoryThenAmongTheShippedFiles) {
  common_test::TempDir tmp;
  std::filesystem::create_directories(tmp.File("prefix/bin"));
  std::filesystem::create_directories(tmp.File("prefix/share/vkt2"));
  ASSERT_EQ(common::SetProgramDirOf(tmp.File("prefix/bin/vkt_demo").c_str()), 1);
  ASSERT_EQ(std::string(common::ProgramDir), tmp.File("prefix/bin/"));
  Touch(tmp.File("prefix/bin/both.txt"));
  Touch(tmp.File("prefix/share/vkt2/both.txt"));
  Touch(tmp.File("prefix/share/vkt2/shipped.txt"));
  struct Case {
    const char* name;
    const char* expected;
  };
  for (const Case& c : {Case{"both.txt", "prefix/bin/both.txt"}, Case{"shipped.txt", "prefix/share/vkt2/shipped.txt"},
                        Case{"new.sdb", "prefix/bin/new.sdb"}}) {
    EXPECT_EQ(common::ProgramFile(c.name), tmp.File(c.expected)) << c.name;
  }
  // Before SetProgramDir there are no shipped files to look in.
  common::ShippedDir[0] = '\0';
  EXPECT_EQ(common::ProgramFile("shipped.txt"), tmp.File("prefix/bin/shipped.txt"));
}

TEST_F(ProgramDirTest, AWritableDirectoryIsNotReadOnly) {
  common_test::TempDir dir;
  common::CopyText(common::ProgramDir, dir.Path().c_str());
  EXPECT_FALSE(common::ProgramDirIsReadOnly());
}

}  // namespace
