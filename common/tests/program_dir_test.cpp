#include "common/program_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "common/tests/temp_dir.h"

namespace {

class ProgramDirTest : public ::testing::Test {
 protected:
  void SetUp() override { common::InitCommon(); }
  void TearDown() override { common::InitCommon(); }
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
}

TEST_F(ProgramDirTest, AWritableDirectoryIsNotReadOnly) {
  common_test::TempDir dir;
  common::CopyText(common::ProgramDir, dir.Path().c_str());
  EXPECT_FALSE(common::ProgramDirIsReadOnly());
}

}  // namespace
