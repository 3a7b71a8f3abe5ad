/*
 * Tests saving and loading of parameter set files and of the settings file, against real files in
 * a temporary directory. The code under test passes its data through globals such as SetType,
 * SetRecordBuffer and LastDir, so a test sets them, calls a function and then looks at the globals
 * or at the bytes on disk. Errors arrive through the Shell.ReportError hook, which the fixture
 * points at a list, so their codes and order can be compared. The settings tests build on the same
 * fixture and move the program directory into the temporary one.
 */
#include "pareditor/shell/param_set_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_file.h"
#include "common/tests/named_pipe.h"
#include "pareditor/shell/param_set.h"
#include "pareditor/shell/road_state.h"
#include "pareditor/shell/shell_hooks.h"
#include "pareditor/shell/shell_init.h"

namespace pareditor {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::vector<ErrorCode> reported;

Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A parameter file as the instrument's editor writes it, from its parts.
Bytes ParamFile(int32_t type, uint8_t fill) {
  // The layout is the type in bytes 0 to 3, low byte first, the record from 4, the instrument
  // information from 443 and the sum in byte 537, the last of 538. Record and information hold
  // fill wherever the name is not written.
  Bytes b(kParamFileSize, fill);
  b[0] = static_cast<uint8_t>(type);
  b[1] = b[2] = b[3] = 0;
  std::memcpy(&b[4 + record_offset::kSystemName], "DSL 2.0:A", 10);
  uint8_t sum = 0;
  for (size_t i = 0; i + 1 < b.size(); ++i) sum = static_cast<uint8_t>(sum + b[i]);
  b.back() = sum;
  return b;
}

class ParamFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitEditorShell();
    reported.clear();
    Shell.ReportError = [](ErrorCode code) { reported.push_back(code); };
    dir = fs::temp_directory_path() / ("vkt_parfile_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // FailedSaveLeavesThePreviousFileAndNoTemporary ends with a write fault set; 0 takes it back
    // before the next test writes.
    common::FailWriteBlockAt(0);
    fs::remove_all(dir);
  }
  std::string Path(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(ParamFileTest, WrittenFileReadsBackIntoTheThreeParts) {
  SetType = kSetTypeUk;
  // Each byte holds its index modulo 256, so a shifted record shows: record byte 10 must land at
  // file byte 14, and byte 438, the last, reads back as 182.
  for (size_t i = 0; i < kParamSetRecordSize; ++i) SetRecordBuffer[i] = static_cast<uint8_t>(i);
  InstrumentInfo[36] = '7';
  EditorModified = 1;
  ASSERT_EQ(WriteParamSetFile(Path("a.Vkt2PPar").c_str()), 1);
  EXPECT_EQ(EditorModified, 0);
  const Bytes file = ReadAll(Path("a.Vkt2PPar"));
  ASSERT_EQ(file.size(), kParamFileSize);
  EXPECT_EQ(file[0], 11);
  EXPECT_EQ(file[4 + 10], 10);
  EXPECT_EQ(file[443 + 36], '7');

  // Resets the globals between write and read, so that the values checked below have to come from
  // the file.
  InitParamSet();
  ASSERT_EQ(ReadParamSetFile(Path("a.Vkt2PPar").c_str()), 1);
  EXPECT_EQ(SetType, kSetTypeUk);
  EXPECT_EQ(SetRecordBuffer[438], static_cast<uint8_t>(438));
  EXPECT_EQ(InstrumentInfo[36], '7');
  EXPECT_EQ(std::string(LastDir), dir.string() + "/");
  EXPECT_TRUE(reported.empty());
}

TEST_F(ParamFileTest, ReadFailuresReportTheirCodes) {
  WriteAll(Path("short"), Bytes(537, 0));
  WriteAll(Path("long"), Bytes(539, 0));
  Bytes badSum = ParamFile(kSetTypeDsl1, 3);
  badSum.back() = static_cast<uint8_t>(badSum.back() + 1);
  WriteAll(Path("badsum"), badSum);
  EXPECT_EQ(ReadParamSetFile(Path("short").c_str()), 0);
  EXPECT_EQ(ReadParamSetFile(Path("long").c_str()), 0);
  EXPECT_EQ(SetType, 0);
  EXPECT_EQ(ReadParamSetFile(Path("badsum").c_str()), 0);
  // What was read stays in the globals.
  EXPECT_EQ(SetType, kSetTypeDsl1);
  EXPECT_EQ(SetRecordBuffer[0], 3);
  EXPECT_EQ(InstrumentInfo[93], 3);
  EXPECT_EQ(ReadParamSetFile(Path("missing").c_str()), 0);
  EXPECT_EQ(reported, (std::vector<ErrorCode>{0x70, 0x70, 0x63, 16}));
  EXPECT_EQ(std::string(ErrorDetailText), Path("missing"));
  EXPECT_EQ(common::LastErrorCode, 0);
}

TEST_F(ParamFileTest, FailedSaveLeavesThePreviousFileAndNoTemporary) {
  const Bytes previous = ParamFile(kSetTypeAdsl, 1);
  WriteAll(Path("set.Vkt2PPar"), previous);
  // Each pass makes another block write of the save fail. The codes are not in numeric order: the
  // third write gives 0x43, the fourth 0x42.
  for (int nth = 1; nth <= 4; ++nth) {
    reported.clear();
    common::FailWriteBlockAt(nth);
    EXPECT_EQ(WriteParamSetFile(Path("set.Vkt2PPar").c_str()), 0);
    const ErrorCode expected[] = {0x40, 0x41, 0x43, 0x42};
    EXPECT_EQ(reported, std::vector<ErrorCode>{expected[nth - 1]});
    EXPECT_EQ(ReadAll(Path("set.Vkt2PPar")), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  }
  reported.clear();
  EXPECT_EQ(WriteParamSetFile((dir / "no" / "x").string().c_str()), 0);
  EXPECT_EQ(reported, std::vector<ErrorCode>{16});
}

TEST_F(ParamFileTest, DefaultNameNeverSteersThePath) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"DSL 2.0:A", "DSL 2-0-A.Vkt2PPar"},
      {"a>b<c", "a-b-c.Vkt2PPar"},
      {"../etc/x", "---etc-x.Vkt2PPar"},
      {"a\\b*?\"|\x01", "a-b-----.Vkt2PPar"},
  };
  // Dots, colons, slashes and the other special characters listed here each become one hyphen,
  // while letters, digits and spaces stay. So ../etc/x turns into ---etc-x, which has no separator
  // left to lead out of a directory.
  for (const Case& c : cases) {
    common::WriteFixedText(SetRecordBuffer + record_offset::kSystemName, kSystemNameSize, c.name);
    DefaultName[0] = '\0';
    DefaultSetFileName();
    EXPECT_EQ(std::string(DefaultName), c.expected);
  }
  // A name of 34 characters fills its field without a NUL.
  std::memset(SetRecordBuffer + record_offset::kSystemName, 'N', kSystemNameSize);
  DefaultName[0] = '\0';
  DefaultSetFileName();
  EXPECT_EQ(std::string(DefaultName), std::string(34, 'N') + ".Vkt2PPar");
}

TEST_F(ParamFileTest, RememberDirKeepsTheDirectoryOnly) {
  RememberDir("/home/u/sets/a.Vkt2PPar");
  EXPECT_STREQ(LastDir, "/home/u/sets/");
  // A bare file name has no slash, so the remembered directory becomes empty;
  // UseProgramDirWhenNoLastDir below needs that state to fill in ProgramDir.
  RememberDir("a.Vkt2PPar");
  EXPECT_STREQ(LastDir, "");
  common::CopyText(common::ProgramDir, "/opt/vkt/");
  UseProgramDirWhenNoLastDir();
  EXPECT_STREQ(LastDir, "/opt/vkt/");
}
// A folder or a named pipe given as a parameter file is a file that cannot
// be opened, and the pipe is given up at once rather than waited on.
TEST_F(ParamFileTest, WhatIsNoRegularFileCannotBeOpened) {
  fs::create_directory(Path("folder.Vkt2PPar"));
  common_test::NamedPipe pipe(Path("pipe.Vkt2PPar"));
  ASSERT_TRUE(pipe.Made());
  for (const std::string& path : {Path("folder.Vkt2PPar"), pipe.Path()}) {
    reported.clear();
    int read = -1;
    EXPECT_TRUE(pipe.ReturnsWithinASecond([&] { read = ReadParamSetFile(path.c_str()); })) << path;
    EXPECT_EQ(read, 0) << path;
    EXPECT_EQ(reported, std::vector<ErrorCode>{16}) << path;
    EXPECT_EQ(std::string(ErrorDetailText), path);
  }
}

class EditorSettingsTest : public ParamFileTest {
 protected:
  // The base SetUp must run first because it makes dir. ProgramDir then has to be set, with its
  // closing slash, before BuildSettingsPath, or the tests would write to a settings path outside
  // the temporary directory.
  void SetUp() override {
    ParamFileTest::SetUp();
    common::CopyText(common::ProgramDir, (dir.string() + "/").c_str());
    BuildSettingsPath();
  }
  // Builds a settings file with the port at 0, the language at 2 and the last directory at 1679;
  // the other record bytes are 0x5A, so one changed by mistake can be noticed. With goodSum false
  // the stored sum is one too high.
  Bytes SettingsFile(uint16_t port, uint8_t lang, bool goodSum) {
    Bytes b(common::kSettingsFileSize, 0x5A);
    b[0] = static_cast<uint8_t>(port);
    b[1] = 0;
    b[2] = lang;
    b[3] = 0;
    std::memcpy(&b[1679], "/sets/\0", 7);
    uint8_t sum = 0;
    for (size_t i = 0; i < common::kSettingsRecordSize; ++i) sum = static_cast<uint8_t>(sum + b[i]);
    b.back() = static_cast<uint8_t>(goodSum ? sum : sum + 1);
    return b;
  }
};

TEST_F(EditorSettingsTest, StoredFieldsOutsideTheirRangeAreNotTaken) {
  WriteAll(common::SettingsPath, SettingsFile(9, 7, true));
  // Set beforehand to show that the 7 in the file is passed over and the old value stays. The load
  // still counts as good, and the directory is taken.
  common::LangIndex = 2;
  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(common::PortChoice, 0);
  EXPECT_EQ(common::LangIndex, 2);
  EXPECT_STREQ(LastDir, "/sets/");
  WriteAll(common::SettingsPath, SettingsFile(5, 1, true));
  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(common::PortChoice, 5);
  EXPECT_EQ(common::LangIndex, 1);
}

TEST_F(EditorSettingsTest, WrongSumIsWrittenBackAsReadPlusTheEditorsFields) {
  const Bytes stored = SettingsFile(3, 0, false);
  WriteAll(common::SettingsPath, stored);
  EXPECT_EQ(LoadSettings(), 0);
  EXPECT_EQ(common::LastErrorCode, 0x32);
  // These three fields come from the editor. The load above failed on the sum, yet the bytes it
  // read must still serve as the base of the save, as the unchanged bytes checked below show.
  common::PortChoice = 2;
  common::LangIndex = 2;
  common::CopyText(LastDir, "/new/");
  ASSERT_EQ(SaveSettings(), 1);
  const Bytes written = ReadAll(common::SettingsPath);
  ASSERT_EQ(written.size(), common::kSettingsFileSize);
  EXPECT_EQ(written[0], 2);
  EXPECT_EQ(written[2], 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&written[1679])), "/new/");
  for (size_t i : {5u, 100u, 1678u, 2200u, 2864u}) EXPECT_EQ(written[i], stored[i]) << i;
  uint8_t sum = 0;
  for (size_t i = 0; i < common::kSettingsRecordSize; ++i) sum = static_cast<uint8_t>(sum + written[i]);
  EXPECT_EQ(written.back(), sum);
}

// A named pipe in place of the settings is no settings file: the defaults
// stay, and the start goes on at once.
TEST_F(EditorSettingsTest, ANamedPipeIsNoSettingsFile) {
  common_test::NamedPipe pipe(common::SettingsPath);
  ASSERT_TRUE(pipe.Made());
  common::PortChoice = 4;
  int loaded = -1;
  EXPECT_TRUE(pipe.ReturnsWithinASecond([&] { loaded = LoadSettings(); }));
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(common::PortChoice, 4);
  EXPECT_TRUE(reported.empty());
}

TEST_F(EditorSettingsTest, UncreatableFileIsReportedOnceByName) {
  // A program directory that is gone: nothing can be created in it.
  common::CopyText(common::ProgramDir, (dir.string() + "/gone/").c_str());
  // The path is put together from ProgramDir at this call, so it must be built again after the
  // change.
  BuildSettingsPath();
  EXPECT_EQ(SaveSettings(), 0);
  EXPECT_EQ(reported, std::vector<ErrorCode>{16});
  EXPECT_EQ(std::string(ErrorDetailText), common::SettingsPath);
  EXPECT_EQ(common::LastErrorCode, 0);
}

}  // namespace
}  // namespace pareditor
