/*
 * Checks block reading and writing, the running byte sum, the opening of files and the replacement
 * of a file by a temporary one. The block functions report through the globals FileHandle,
 * LastErrorCode and LastBlockSum, so the tests that use them run in a fixture that resets this
 * state. Each test works in its own temporary directory and compares the bytes that end up on
 * disk.
 */
#include "common/file_blocks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/common_init.h"
#include "common/file_replacement.h"
#include "common/tests/named_pipe.h"
#include "common/tests/temp_dir.h"

namespace {

using namespace common;
using common_test::ReadAll;
using common_test::TempDir;
using common_test::WriteAll;

class FileBlocks : public ::testing::Test {
 protected:
  // InitCommon runs before and after each test, so that a handle, an error code or a sum left by
  // one test cannot change the next.
  void SetUp() override { InitCommon(); }
  void TearDown() override { InitCommon(); }
  TempDir dir_;
};

TEST(ByteSum, IsTheSumModulo256) {
  const uint8_t bytes[] = {0x80, 0x90, 0xFF, 0x01};
  EXPECT_EQ(ByteSum(bytes, 0), 0);
  // 0x80 + 0x90 is 0x110, of which the low byte 0x10 remains; 0xFF + 0x01 is 0x100 and leaves 0.
  // All four add up to 0x210, again 0x10.
  EXPECT_EQ(ByteSum(bytes, 2), 0x10);
  EXPECT_EQ(ByteSum(bytes + 2, 2), 0x00);
  EXPECT_EQ(ByteSum(bytes, 4), 0x10);
}

TEST_F(FileBlocks, BlocksWrittenAreReadBackWithTheirSums) {
  const std::string path = dir_.File("blocks");
  FileHandle = CreateFileForWrite(path.c_str());
  ASSERT_NE(FileHandle, -1);
  const uint8_t head[] = {1, 2, 3};
  const uint8_t body[] = {0x80, 0x90};
  ASSERT_EQ(WriteFileBlock(head, sizeof head, 40), 1);
  EXPECT_EQ(LastBlockSum, 6);
  ASSERT_EQ(WriteFileBlock(body, sizeof body, 41), 1);
  // The sum starts anew with each block: 0x10 for the body alone, not 0x16 with the 6 of the head
  // added.
  EXPECT_EQ(LastBlockSum, 0x10);
  CloseFileHandle(FileHandle);
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3, 0x80, 0x90}));

  FileHandle = OpenFileForRead(path.c_str());
  ASSERT_NE(FileHandle, -1);
  uint8_t buffer[3];
  ASSERT_EQ(ReadFileBlock(buffer, 3, 60), 1);
  EXPECT_EQ(LastBlockSum, 6);
  // Only two bytes are left: a short block fails, leaves the code and keeps
  // the sum of the last complete block.
  EXPECT_EQ(ReadFileBlock(buffer, 3, 61), 0);
  EXPECT_EQ(LastErrorCode, 61);
  EXPECT_EQ(LastBlockSum, 6);
  CloseFileHandle(FileHandle);
}

// The five bytes make one whole block of four (7 + 8 + 9 + 10 = 34) and one byte over, so three
// reads in a row meet the results 2 for whole, 0 for cut and 1 for absent.
TEST_F(FileBlocks, OptionalBlockIsAbsentCutOrWhole) {
  const std::string path = dir_.File("optional");
  WriteAll(path, {7, 8, 9, 10, 11});
  const int handle = OpenFileForRead(path.c_str());
  ASSERT_NE(handle, -1);
  uint8_t buffer[4];
  EXPECT_EQ(ReadOptionalBlock(handle, buffer, 4), 2);
  EXPECT_EQ(LastBlockSum, 34);
  // Filled with 0xEE so that the zeros found afterwards must come from the read itself.
  memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(ReadOptionalBlock(handle, buffer, 4), 0);  // one byte of four
  EXPECT_EQ(buffer[0], 11);
  EXPECT_EQ(buffer[1], 0);
  memset(buffer, 0xEE, sizeof buffer);
  EXPECT_EQ(ReadOptionalBlock(handle, buffer, 4), 1);  // end of file
  EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 4), std::vector<uint8_t>(4, 0));
  // Neither the cut nor the absent block has touched the sum of the whole one.
  EXPECT_EQ(LastBlockSum, 34);
  CloseFileHandle(handle);
}

TEST_F(FileBlocks, FailuresOfOpeningAndOfHandles) {
  EXPECT_EQ(OpenFileForRead(dir_.File("missing").c_str()), -1);
  EXPECT_EQ(CreateFileForWrite(dir_.File("no/such/dir").c_str()), -1);
  uint8_t byte = 0;
  // A failed open gives -1, and the block functions must turn that into an ordinary failure.
  EXPECT_EQ(WriteBlock(-1, &byte, 1), 0);
  EXPECT_EQ(ReadBlock(-1, &byte, 1), 0);
  EXPECT_EQ(WriteFileBlock(&byte, 1, 10), 0);  // FileHandle is -1
  EXPECT_EQ(LastErrorCode, 10);
  CloseFileHandle(-1);

  const std::string path = dir_.File("old");
  WriteAll(path, {1, 2, 3});
  // Creating over an existing file empties it at once, even when nothing is written.
  const int handle = CreateFileForWrite(path.c_str());
  CloseFileHandle(handle);
  EXPECT_TRUE(ReadAll(path).empty());
}

// What is not a regular file is refused, as a missing one is, and a named
// pipe without a writer is refused at once, not waited on.
TEST_F(FileBlocks, OnlyARegularFileOpensForReading) {
  WriteAll(dir_.File("regular"), {1, 2, 3});
  std::filesystem::create_directory(dir_.File("folder"));
  common_test::NamedPipe pipe(dir_.File("pipe"));
  ASSERT_TRUE(pipe.Made());
  struct Case {
    std::string path;
    bool opens;
  };
  for (const Case& c : {Case{dir_.File("regular"), true}, Case{dir_.File("folder"), false},
                        Case{pipe.Path(), false}, Case{"/dev/null", false}}) {
    // Starts at -2, which no opener returns, so a call that never ran cannot pass for a refusal,
    // which is -1.
    int handle = -2;
    std::FILE* stream = nullptr;
    // Opening a pipe for reading normally blocks until a writer comes, so both openers run under a
    // time limit.
    EXPECT_TRUE(pipe.ReturnsWithinASecond([&] {
      handle = OpenFileForRead(c.path.c_str());
      stream = OpenFileStreamForRead(c.path.c_str());
    })) << c.path;
    EXPECT_EQ(handle != -1, c.opens) << c.path;
    EXPECT_EQ(stream != nullptr, c.opens) << c.path;
    if (handle >= 0) {
      uint8_t bytes[3] = {};
      EXPECT_EQ(ReadBlock(handle, bytes, 3), 1) << "an ordinary handle";
      CloseFileHandle(handle);
    }
    if (stream) {
      EXPECT_EQ(std::fgetc(stream), 1);
      std::fclose(stream);
    }
  }
}

TEST_F(FileBlocks, TheChosenWriteFailsAfterPartOfItsBlock) {
  const std::string path = dir_.File("cut");
  const int handle = CreateFileForWrite(path.c_str());
  const uint8_t block[4] = {1, 2, 3, 4};
  // Counts from the next write: the second one stops after 2 of its 4 bytes and the third works
  // again, which leaves 4 + 2 + 4 = 10 bytes in the file.
  FailWriteBlockAt(2);
  EXPECT_EQ(WriteBlock(handle, block, 4), 1);
  EXPECT_EQ(WriteBlock(handle, block, 4), 0);
  EXPECT_EQ(WriteBlock(handle, block, 4), 1);
  CloseFileHandle(handle);
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3, 4, 1, 2, 1, 2, 3, 4}));
}

TEST_F(FileBlocks, ReplacementTakesThePlaceOfTheTargetOnlyWhenCommitted) {
  const std::string path = dir_.File("target");
  WriteAll(path, {9, 9});
  // An unusual mode, so that the last check can tell whether the replacement took over the old
  // file's permissions.
  chmod(path.c_str(), 0640);
  const uint8_t block[3] = {1, 2, 3};
  {
    FileReplacement file(path.c_str());
    ASSERT_NE(file.Handle(), -1);
    ASSERT_EQ(WriteBlock(file.Handle(), block, 3), 1);
    // Until Commit the new block is not visible under the target's name.
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{9, 9}));
  }
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{9, 9}));
  EXPECT_EQ(dir_.EntryCount(), 1u);  // the temporary file is gone
  {
    FileReplacement file(path.c_str());
    ASSERT_EQ(WriteBlock(file.Handle(), block, 3), 1);
    EXPECT_EQ(file.Commit(), 1);
    // A second Commit has nothing left to put in place and returns 0.
    EXPECT_EQ(file.Commit(), 0);
  }
  EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(dir_.EntryCount(), 1u);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FileBlocks, ATargetItsOwnerMayNotWriteIsNeverReplaced) {
  // Group and others may write the second one; only the owner's bit counts,
  // and it counts for root too.
  for (mode_t mode : {0444, 0464}) {
    const std::string path = dir_.File("read-only");
    WriteAll(path, {9, 9});
    chmod(path.c_str(), mode);
    {
      FileReplacement file(path.c_str());
      // The refusal comes already at construction, so a caller learns of it before writing
      // anything.
      EXPECT_EQ(file.Handle(), -1) << std::oct << mode;
      EXPECT_EQ(file.Commit(), 0);
      EXPECT_EQ(dir_.EntryCount(), 1u) << "no temporary file";
    }
    EXPECT_EQ(ReadAll(path), (std::vector<uint8_t>{9, 9}));
    // Made writable again, because the next round writes the same file anew.
    chmod(path.c_str(), 0644);
  }
}

TEST_F(FileBlocks, ReplacementInAMissingDirectoryHasNoHandle) {
  // The folder is missing, so no file can be created in it; the object must still be usable, with
  // Commit returning 0.
  FileReplacement file(dir_.File("no/such/target").c_str());
  EXPECT_EQ(file.Handle(), -1);
  EXPECT_EQ(file.Commit(), 0);
}

}  // namespace
