/*
 * Checks the settings file that the transfer program and the parameter editor share: a record of
 * 2865 bytes followed by one byte holding its sum. The tests write such a file into a temporary
 * program directory, load it into the global settings, change and save them, and compare the bytes
 * on disc. SettingsRecord ties a load to the next save: it holds the bytes last read, and a save
 * puts only the program's own fields over them. The failure tests pin each program's error codes
 * and that the earlier file survives.
 */
#include "common/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/common_init.h"
#include "common/file_blocks.h"
#include "common/lang_text.h"
#include "common/program_dir.h"
#include "common/settings_values.h"
#include "common/system_locale.h"
#include "common/tests/temp_dir.h"

namespace {

using namespace common;
using common_test::ReadAll;
using common_test::TempDir;
using common_test::WriteAll;
namespace off = settings_offset;

using Bytes = std::vector<uint8_t>;

// A record with its sum byte, as a file holds it.
Bytes WithSum(Bytes record, int sumOffset = 0) {
  // Taken before the push_back, so the sum covers the record alone. A sumOffset of 1 gives a file
  // of the right size whose sum is wrong by one.
  const uint8_t sum = ByteSum(record.data(), record.size());
  record.push_back(static_cast<uint8_t>(sum + sumOffset));
  return record;
}

void PutText(Bytes& record, size_t offset, const char* text) {
  // Copies the terminator too but nothing after it, so the field's older bytes stay behind the
  // text.
  memcpy(record.data() + offset, text, strlen(text) + 1);
}

// Every byte set (never zero, so nothing falls back to a default), the
// language's high byte 0, and short directories whose fields go on with
// further bytes after their terminators.
Bytes PatternedRecord() {
  Bytes record(kSettingsRecordSize);
  // Gives 1 to 251 and then starts again: offset 250 holds 251, offset 251 holds 1.
  for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(i % 251 + 1);
  WriteU16LE(&record[off::kPortChoice], 5);
  WriteU16LE(&record[off::kLangIndex], 2);
  PutText(record, off::kLoadDir, "/home/tech/load/");
  PutText(record, off::kSaveDir, "/home/tech/save/");
  PutText(record, off::kParamFileDir, "/home/tech/params/");
  PutText(record, off::kExportDir, "/home/tech/export/");
  return record;
}

// True for the offsets a save by the transfer program may change. Each range includes its start
// and excludes its end: in(11, 8) covers 11 to 18, so bytes 10 and 19 must survive a save. The
// last range is eleven display settings of four bytes and the naming byte, 2721 to 2765. The
// parameter editor's directory is left out on purpose.
bool IsTransferField(size_t i) {
  auto in = [i](size_t from, size_t size) { return i >= from && i < from + size; };
  return in(0, 10) || in(11, 8) || in(37, 65) || in(off::kLoadDir, kPathSize) ||
         in(off::kSaveDir, kPathSize) || in(off::kExportDir, kPathSize) ||
         in(off::kDisplaySettings, 45);
}

class SettingsFile : public ::testing::Test {
 protected:
  // ProgramDir has to be set before BuildSettingsPath, which forms SettingsPath from it. path_
  // names the same file independently, so the tests can write and read it without the code they
  // check.
  void SetUp() override {
    InitCommon();
    CopyText(ProgramDir, dir_.Path().c_str());
    SetDefaultSettings();
    BuildSettingsPath();
    path_ = dir_.File("DefaultPar.sdb");
  }
  void TearDown() override { InitCommon(); }

  // GoogleTest builds a new fixture for every test, so each has a folder of its own and EntryCount
  // sees only that test's files.
  TempDir dir_;
  std::string path_;
};

TEST_F(SettingsFile, PathLiesInTheProgramDirectory) {
  EXPECT_EQ(SettingsPath, dir_.Path() + "DefaultPar.sdb");
  // Leftovers from earlier work: building the path also clears the load directory and the error
  // code.
  CopyText(LoadDir, "/x/");
  LastErrorCode = 9;
  BuildSettingsPath();
  EXPECT_STREQ(LoadDir, "");
  EXPECT_EQ(LastErrorCode, 0);
  EXPECT_EQ(FileHandle, -1);
}

TEST_F(SettingsFile, FilesOfAnotherSizeOrNoneAreIgnoredSilently) {
  const Bytes good = WithSum(PatternedRecord());
  const Bytes cases[] = {
      Bytes(good.begin(), good.end() - 1),           // 2865 bytes
      [&] { Bytes b = good; b.push_back(0); return b; }(),  // 2867 bytes
      Bytes{},
  };
  EXPECT_EQ(LoadSettings(), 1);  // no file at all
  for (const Bytes& file : cases) {
    WriteAll(path_, file);
    EXPECT_EQ(LoadSettings(), 1) << file.size();
    EXPECT_EQ(LastErrorCode, 0);
    EXPECT_EQ(PortChoice, 1);
    EXPECT_EQ(PicturesPerPageIndex, 2);
    // The refused bytes must not stay in the record either, or the next save would carry them into
    // a new file.
    EXPECT_EQ(Bytes(SettingsRecord, SettingsRecord + kSettingsRecordSize), Bytes(kSettingsRecordSize, 0));
  }
}

TEST_F(SettingsFile, FieldsLieLittleEndianAtTheirOffsetsAndLoadBack) {
  PortChoice = 5;
  LangIndex = 2;
  LongResultOption = 1;
  // Four different bytes, so a wrong byte order shows: the file must hold 04 03 02 01.
  GraphicsOption = 0x01020304;
  PicturesPerPageIndex = 1;
  EconomyMode = 0x0A0B0C0D;
  CsvDecimalSymbol = ',';
  CsvListSeparator = ';';
  // Each colour gets its own value, 0x00100007, 0x00200007 and so on, so two swapped fields cannot
  // pass.
  for (size_t i = 0; i < kGraphColorCount; ++i) GraphColors[i] = 0x00100000u * static_cast<uint32_t>(i + 1) + 7;
  GraphLineMode = 1;
  CopyText(LoadDir, "/data/in/");
  CopyText(SaveDir, "/data/out/");
  CopyText(ExportDir, "/data/export/");
  for (size_t i = 0; i < kDisplaySettingsCount; ++i) DisplaySettings[i] = 1000u + static_cast<uint32_t>(i);
  TransferAllNaming = 1;
  ASSERT_EQ(SaveSettings(), 1);

  const Bytes file = ReadAll(path_);
  ASSERT_EQ(file.size(), kSettingsFileSize);
  const uint8_t* r = file.data();
  EXPECT_EQ(file.back(), ByteSum(r, kSettingsRecordSize));
  // The offsets are written as plain numbers rather than settings_offset names, so a constant
  // changed by mistake fails here instead of moving the test along with it.
  EXPECT_EQ(ReadU16LE(r + 0), 5);
  EXPECT_EQ(ReadU16LE(r + 2), 2);
  EXPECT_EQ(ReadU16LE(r + 4), 1);
  EXPECT_EQ(ReadU32LE(r + 6), 0x01020304u);
  EXPECT_EQ(ReadU16LE(r + 11), 1);
  EXPECT_EQ(ReadU32LE(r + 13), 0x0A0B0C0Du);
  EXPECT_EQ(r[17], ',');
  EXPECT_EQ(r[18], ';');
  EXPECT_EQ(ReadU32LE(r + 37), GraphColors[kAutoFirstTraceColor]);
  EXPECT_EQ(ReadU32LE(r + 89), GraphColors[kTdrMarkerColor]);
  // The line mode byte lies between the colours at 89 and 94, so the colours are not one unbroken
  // array in the file.
  EXPECT_EQ(r[93], 1);
  EXPECT_EQ(ReadU32LE(r + 94), GraphColors[kTovaMarkerColor]);
  EXPECT_EQ(ReadU32LE(r + 98), GraphColors[kSingleRefResultColor]);
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 116), "/data/in/");
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 637), "/data/out/");
  EXPECT_STREQ(reinterpret_cast<const char*>(r + 2200), "/data/export/");
  EXPECT_EQ(ReadU32LE(r + 2721), 1000u);
  // Display setting 10 lies at 2721 + 4 * 10 = 2761 and holds 1000 + 10.
  EXPECT_EQ(ReadU32LE(r + 2761), 1010u);
  EXPECT_EQ(r[2765], 1);

  std::vector<uint32_t> colors(GraphColors, GraphColors + kGraphColorCount);
  // Starts over from the defaults, so the values checked below can only come from the file. The
  // colours were copied first because this resets them.
  InitCommon();
  CopyText(ProgramDir, dir_.Path().c_str());
  SetDefaultSettings();
  BuildSettingsPath();
  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(PortChoice, 5);
  EXPECT_EQ(LangIndex, 2);
  EXPECT_EQ(LongResultOption, 1);
  EXPECT_EQ(GraphicsOption, 0x01020304u);
  EXPECT_EQ(PicturesPerPageIndex, 1);
  EXPECT_EQ(EconomyMode, 0x0A0B0C0Du);
  EXPECT_EQ(CsvDecimalSymbol, ',');
  EXPECT_EQ(CsvListSeparator, ';');
  EXPECT_EQ(std::vector<uint32_t>(GraphColors, GraphColors + kGraphColorCount), colors);
  EXPECT_EQ(GraphLineMode, 1);
  EXPECT_STREQ(LoadDir, "/data/in/");
  EXPECT_STREQ(SaveDir, "/data/out/");
  EXPECT_STREQ(ExportDir, "/data/export/");
  EXPECT_EQ(DisplaySettings[10], 1010u);
  EXPECT_EQ(TransferAllNaming, 1);
}

// Unused bytes, the parameter editor's directory and the bytes after each
// directory's terminator: a load and a save leave the file as it was.
TEST_F(SettingsFile, LoadAndSaveKeepTheFileByteForByte) {
  const Bytes original = WithSum(PatternedRecord());
  WriteAll(path_, original);
  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(PortChoice, 5);
  EXPECT_STREQ(LoadDir, "/home/tech/load/");
  ASSERT_EQ(SaveSettings(), 1);
  EXPECT_EQ(ReadAll(path_), original);
}

TEST_F(SettingsFile, WrongSumGivesError9AndTheNextSaveKeepsWhatWasRead) {
  const Bytes damaged = WithSum(PatternedRecord(), 1);
  WriteAll(path_, damaged);
  EXPECT_EQ(LoadSettings(), 0);
  EXPECT_EQ(LastErrorCode, 9);
  EXPECT_EQ(FileHandle, -1);
  SetDefaultSettings();  // as the caller does after reporting
  EXPECT_EQ(PortChoice, 1);
  EXPECT_STREQ(LoadDir, "");

  // The defaults are written over the damaged record that the failed load left in SettingsRecord,
  // and the sum is computed anew, so the file becomes valid again.
  ASSERT_EQ(SaveSettings(), 1);
  const Bytes saved = ReadAll(path_);
  ASSERT_EQ(saved.size(), kSettingsFileSize);
  EXPECT_EQ(saved.back(), ByteSum(saved.data(), kSettingsRecordSize));
  for (size_t i = 0; i < kSettingsRecordSize; ++i) {
    if (!IsTransferField(i)) {
      EXPECT_EQ(saved[i], damaged[i]) << "offset " << i;
    }
  }
  EXPECT_EQ(ReadU16LE(&saved[0]), 1);
  EXPECT_EQ(ReadU32LE(&saved[13]), 1u);
  // An empty directory writes only its terminator: "/home/tech/load/" becomes a zero byte followed
  // by "home/tech/load/".
  EXPECT_EQ(saved[off::kLoadDir], 0);
  EXPECT_EQ(saved[off::kLoadDir + 1], damaged[off::kLoadDir + 1]);
}

TEST_F(SettingsFile, AFileOfTheParameterEditorOnlyLoadsWithZeroOptionsAndTheNewColoursAtDefault) {
  Bytes record(kSettingsRecordSize, 0);
  WriteU16LE(&record[off::kPortChoice], 3);
  WriteU16LE(&record[off::kLangIndex], 1);
  PutText(record, off::kParamFileDir, "/params/");
  WriteAll(path_, WithSum(record));

  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(PortChoice, 3);
  EXPECT_EQ(LangIndex, 1);
  // Zero is a valid value for these options and is kept, although the defaults differ: 2 for the
  // pictures index and 1 for economy mode. Only the CSV symbols and two of the colours treat zero
  // as not set.
  EXPECT_EQ(LongResultOption, 0);
  EXPECT_EQ(GraphicsOption, 0u);
  EXPECT_EQ(PicturesPerPageIndex, 0);  // one picture per page
  EXPECT_EQ(EconomyMode, 0u);
  EXPECT_EQ(CsvDecimalSymbol, SystemDecimalSeparator());
  EXPECT_EQ(CsvListSeparator, SystemListSeparator());
  for (size_t i = 0; i < kGraphColorCount; ++i) {
    const uint32_t expected = i == kTovaMarkerColor ? 0x008000 : i == kSingleRefResultColor ? 0xFF0000 : 0;
    EXPECT_EQ(GraphColors[i], expected) << i;
  }
  EXPECT_EQ(GraphLineMode, 0);
  EXPECT_STREQ(LoadDir, "");
  EXPECT_EQ(DisplaySettings[0], 0u);
}

TEST_F(SettingsFile, ADirectoryWithoutTerminatorIsCutTo520Characters) {
  Bytes record = PatternedRecord();
  // Fills all 521 bytes of the field, leaving no room for a terminator.
  memset(&record[off::kLoadDir], 'a', kPathSize);
  WriteAll(path_, WithSum(record));
  ASSERT_EQ(LoadSettings(), 1);
  EXPECT_EQ(strlen(LoadDir), kPathSize - 1);
  ASSERT_EQ(SaveSettings(), 1);
  const Bytes saved = ReadAll(path_);
  EXPECT_EQ(saved[off::kLoadDir + kPathSize - 1], 0);
  // The save directory starts right after the load directory, 116 + 521 = 637, so a terminator
  // written one byte too far would wipe out this slash.
  EXPECT_EQ(saved[off::kSaveDir], '/');
}

// The save is cut in its record block or in its sum byte: the settings file
// that was there stays byte for byte, and no temporary file is left over.
TEST_F(SettingsFile, AnInterruptedSaveLeavesThePreviousFile) {
  const Bytes previous = WithSum(PatternedRecord());
  for (int failingBlock : {1, 2}) {
    WriteAll(path_, previous);
    ASSERT_EQ(LoadSettings(), 1);
    // Changes fields in several places of the record, so even a partly written save would differ
    // from the previous file.
    PortChoice = 2;
    GraphColors[kAutoCursorColor] = 0x123456;
    CopyText(SaveDir, "/elsewhere/");
    FailWriteBlockAt(failingBlock);
    EXPECT_EQ(SaveSettings(), 0) << failingBlock;
    EXPECT_EQ(LastErrorCode, 10);
    EXPECT_EQ(FileHandle, -1);
    EXPECT_EQ(ReadAll(path_), previous);
    EXPECT_EQ(dir_.EntryCount(), 1u);
  }
}

TEST_F(SettingsFile, AFileThatCannotBeCreatedGivesError8) {
  // The folder missing/ is never made, so no file can be created in it.
  CopyText(ProgramDir, dir_.File("missing/").c_str());
  BuildSettingsPath();
  LastErrorCode = 9;  // left from an earlier failure
  EXPECT_EQ(SaveSettings(), 0);
  EXPECT_EQ(LastErrorCode, 8);
  EXPECT_EQ(FileHandle, -1);
}

TEST_F(SettingsFile, AReadOnlyFileIsRefusedAsItsDirectWriteWouldBe) {
  const Bytes previous = WithSum(PatternedRecord());
  WriteAll(path_, previous);
  // Replacing a file by renaming another over it needs rights to the folder, not to the file, so a
  // save done that way has to look at the file's own mode to refuse. The two programs report the
  // refusal with different codes, 8 and 16.
  chmod(path_.c_str(), 0444);
  EXPECT_EQ(SaveSettings(), 0);
  EXPECT_EQ(LastErrorCode, 8);
  EXPECT_EQ(SaveEditorSettings("/home/tech/"), 0);
  EXPECT_EQ(LastErrorCode, 16);
  EXPECT_EQ(FileHandle, -1);
  EXPECT_EQ(ReadAll(path_), previous);
  EXPECT_EQ(dir_.EntryCount(), 1u);
}

TEST_F(SettingsFile, TheParameterEditorOwnsOnlyPortLanguageAndItsDirectory) {
  const Bytes original = WithSum(PatternedRecord());
  WriteAll(path_, original);
  char lastDir[kPathSize] = {};
  ASSERT_EQ(LoadEditorSettings(lastDir), 1);
  EXPECT_STREQ(lastDir, "/home/tech/params/");
  EXPECT_EQ(PortChoice, 5);
  EXPECT_EQ(LangIndex, 2);

  PortChoice = 4;
  LangIndex = 1;
  GraphicsOption = 77;  // not the editor's: never written by it
  ASSERT_EQ(SaveEditorSettings("/p/"), 1);
  const Bytes saved = ReadAll(path_);
  ASSERT_EQ(saved.size(), kSettingsFileSize);
  EXPECT_EQ(saved.back(), ByteSum(saved.data(), kSettingsRecordSize));
  EXPECT_EQ(ReadU16LE(&saved[0]), 4);
  EXPECT_EQ(ReadU16LE(&saved[2]), 1);
  EXPECT_EQ(memcmp(&saved[off::kParamFileDir], "/p/\0", 4), 0);
  // Starts at 4 because port and language fill bytes 0 to 3. Of the directory only the four bytes
  // of "/p/" and its terminator may change; behind them "e/tech/params/" remains from the old
  // path.
  for (size_t i = 4; i < kSettingsRecordSize; ++i) {
    if (i < off::kParamFileDir || i >= off::kParamFileDir + 4) {
      EXPECT_EQ(saved[i], original[i]) << "offset " << i;
    }
  }

  // The editor has its own codes for the same failures: 0x32 for a wrong sum, where LoadSettings
  // gives 9, and 0x20 for a failed write, where SaveSettings gives 10.
  WriteAll(path_, WithSum(PatternedRecord(), 1));
  EXPECT_EQ(LoadEditorSettings(lastDir), 0);
  EXPECT_EQ(LastErrorCode, 0x32);
  FailWriteBlockAt(1);
  EXPECT_EQ(SaveEditorSettings("/p/"), 0);
  EXPECT_EQ(LastErrorCode, 0x20);
}

}  // namespace
