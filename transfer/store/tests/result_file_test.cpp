/*
 * Tests saving and loading of result files in both directions. Records filled with a byte pattern
 * are saved, loaded and saved again, while current, older and damaged files are assembled by hand
 * and loaded. Both operations work on the global CurrentRecord, so the tests reset or refill it
 * before a load to tell loaded bytes from leftovers. Success is a return value of 1, and failure
 * is 0 together with exactly one code in reportedErrors.
 */
#include "transfer/store/result_file.h"

#include <cstring>

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "common/file_blocks.h"
#include "transfer/store/tests/result_file_fixture.h"

namespace transfer {
namespace {

// A record of one family with distinct bytes in every part a file carries.
void FillRecord(ResultFamily family, uint8_t kind) {
  // Any 256 consecutive bytes differ from each other, because 13 is odd: the pattern runs 5, 18,
  // 31 and wraps at 256. A block loaded at a slightly wrong offset therefore fails the comparison.
  // The loop covers the whole record, so family, kind and texts have to be written after it.
  for (size_t i = 0; i < kResultRecordSize; ++i) CurrentRecord[i] = static_cast<uint8_t>(i * 13 + 5);
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
  CurrentRecord[rec::kKind] = kind;
  common::WriteFixedText(&CurrentRecord[rec::kComment], rec::kCommentSize, "line one\r\nline two");
  common::WriteFixedText(&CurrentRecord[rec::kRemark], rec::kRemarkSize, "remark");
  common::WriteFixedText(&CurrentRecord[rec::kCustomerName], rec::kInfoFieldSize, "customer");
  common::WriteFixedText(&CurrentRecord[rec::kLocation], rec::kInfoFieldSize, "location");
  common::WriteFixedText(&CurrentRecord[rec::kObjectUnderTest], rec::kInfoFieldSize, "object");
}

bool SameBytes(const ResultRecord& a, const ResultRecord& b, size_t offset, size_t size) {
  return memcmp(&a[offset], &b[offset], size) == 0;
}

TEST_F(ResultFileTest, SaveThenLoadGivesTheSameRecordAndAByteIdenticalFile) {
  struct Case {
    ResultFamily family;
    uint8_t kind;
    size_t fileSize;
    size_t entrySize;
    size_t bodySize;
  };
  const Case cases[] = {
      {ResultFamily::Auto, 11, kAutoFileSize, rec::kAutoTestEntrySize, rec::kAutoTestBodySize},
      // ADSL: saved in the newest layout, so it must load from it too.
      {ResultFamily::Auto, 2, kAutoFileSize, rec::kAutoTestEntrySize, rec::kAutoTestBodySize},
      {ResultFamily::Single, 4, kSingleFileSize, rec::kResultEntrySize, rec::kSingleTestBodySize},
      {ResultFamily::Tdr, 5, kTdrFileSize, rec::kResultEntrySize, rec::kTdrBodySize},
      {ResultFamily::Bridge, 6, kBridgeFileSize, rec::kResultEntrySize, rec::kBridgeDmmBodySize},
      {ResultFamily::Bridge, 7, kBridgeFileSize, rec::kResultEntrySize, rec::kBridgeDmmBodySize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileSize);
    FillRecord(c.family, c.kind);
    // A copy is needed because the load below overwrites CurrentRecord.
    const ResultRecord saved = CurrentRecord;
    const std::string first = Path("first.Vkt2PRes"), second = Path("second.Vkt2PRes");
    ASSERT_EQ(SaveResultToFile(first.c_str(), false), 1);
    EXPECT_EQ(ReadBytes(first).size(), c.fileSize);

    // Resets the record so that the comparisons cannot pass on bytes left from before the save.
    InitResultRecord();
    ASSERT_EQ(LoadResultFromFile(first.c_str()), 1);
    EXPECT_EQ(CurrentRecord[rec::kFamily], saved[rec::kFamily]);
    EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kKind, 1));
    EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kInstrumentInfo, rec::kInstrumentInfoSize));
    EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kEntry, c.entrySize));
    EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kBody, c.bodySize));
    // The range runs from the comment up to the result name, which is itself left out of the
    // comparison.
    EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kComment, rec::kResultName - rec::kComment));
    if (c.family == ResultFamily::Auto) {
      EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kAutoTestParams, rec::kAutoTestParamsSize));
      EXPECT_TRUE(SameBytes(CurrentRecord, saved, rec::kCableLimitBlock, rec::kCableLimitBlockSize));
    }

    // Saving the loaded record again also covers file bytes that none of the comparisons above
    // looks at.
    ASSERT_EQ(SaveResultToFile(second.c_str(), false), 1);
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
  }
  EXPECT_TRUE(reportedErrors.empty());
}

TEST_F(ResultFileTest, SavingClearsTheModifiedFlagAndRenamesOnRequest) {
  FillRecord(ResultFamily::Auto, 1);
  ASSERT_TRUE(TryAllocSlotForFamily());
  // The test activates the reservation itself; without this ActiveAuto would return null, as the
  // fixture has cleared all indexes.
  ActiveAutoSlot = NewAutoSlot;
  AutoResultSlot* slot = ActiveAuto();
  slot->ModifiedFlag = 1;
  // The dots in the directory name check that the extension is cut from the file name alone and
  // the result is "LINE7".
  const std::string path = Path("dir.with.dots/LINE7.Vkt2PRes");
  std::filesystem::create_directories(Path("dir.with.dots"));
  ASSERT_EQ(SaveResultToFile(path.c_str(), true), 1);
  EXPECT_EQ(slot->ModifiedFlag, 0u);
  EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kResultName]), "LINE7");
  // The new name has to reach the slot's own copy of the record as well as CurrentRecord.
  EXPECT_STREQ(reinterpret_cast<const char*>(&slot->Record[rec::kResultName]), "LINE7");
}

TEST_F(ResultFileTest, OlderFamiliesAreNotWritten) {
  FillRecord(ResultFamily::OldSingle, 4);
  EXPECT_EQ(SaveResultToFile(Path("old.Vkt2PRes").c_str(), false), 0);
  EXPECT_EQ(reportedErrors, std::vector<ErrorCode>{kErrorResultFileWrite});
  // The refusal must not leave an empty or partial file behind.
  EXPECT_FALSE(std::filesystem::exists(Path("old.Vkt2PRes")));
}

TEST_F(ResultFileTest, AFailedSaveKeepsTheFileThatWasThere) {
  const std::string path = Path("kept.Vkt2PRes");
  WriteBytes(path, Bytes{1, 2, 3});
  FillRecord(ResultFamily::Bridge, 6);
  common::FailWriteBlockAt(4);
  EXPECT_EQ(SaveResultToFile(path.c_str(), false), 0);
  common::FailWriteBlockAt(0);
  EXPECT_EQ(reportedErrors, std::vector<ErrorCode>{kErrorResultFileWrite});
  EXPECT_EQ(ReadBytes(path), (Bytes{1, 2, 3}));
  // The directory must hold one entry, the old file, so a failed save leaves no temporary file
  // beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

TEST_F(ResultFileTest, MissingFileIsAnOpenError) {
  EXPECT_EQ(LoadResultFromFile(Path("none.Vkt2PRes").c_str()), 0);
  EXPECT_EQ(reportedErrors, std::vector<ErrorCode>{kErrorFileOpen});
}

// Automatic files of the current layout: kind, entry, parameters, cable
// block, body and identity in one section, then the trailing blocks.
using Bytes = ResultFileTest::Bytes;

Bytes AutoFile(uint8_t kind, size_t cableSize, bool withInfoFields, const std::string& version) {
  // Each pattern block has its own seed, so neighbouring blocks start with different bytes.
  // Section appends the sum that closes the block.
  Bytes main = ResultFileTest::Section({Bytes{kind}, ResultFileTest::Pattern(101, 1), ResultFileTest::Pattern(48, 2),
                                        ResultFileTest::Pattern(cableSize, 3), ResultFileTest::Pattern(4234, 4),
                                        ResultFileTest::Info(version)});
  Bytes file = ResultFileTest::Join({main, ResultFileTest::Comment("comment"), ResultFileTest::Remark("remark")});
  if (withInfoFields) {
    Bytes info = ResultFileTest::InfoFields();
    file.insert(file.end(), info.begin(), info.end());
  }
  return file;
}

TEST_F(ResultFileTest, VariantsOfTheCurrentLayoutLoad) {
  struct Case {
    size_t cableSize;
    bool withInfoFields;
    size_t size;
  };
  // The sizes follow from the two options. The info fields take 3 * 81 bytes and a sum, 244 in all
  // (6140 - 5896), and the short cable block saves 309 - 237 = 72 (6140 - 6068). Without both,
  // 6140 - 316 = 5824 remain.
  for (const Case& c : {Case{309, true, 6140}, Case{309, false, 5896}, Case{237, true, 6068}, Case{237, false, 5824}}) {
    SCOPED_TRACE(c.size);
    InitResultRecord();
    // Leftovers are planted on purpose: a file without info fields must clear the old customer,
    // and byte 300 of the cable block lies in the tail that a 237-byte block does not fill.
    common::WriteFixedText(&CurrentRecord[rec::kCustomerName], rec::kInfoFieldSize, "previous customer");
    CurrentRecord[rec::kCableLimitBlock + 300] = 0x55;
    const Bytes file = AutoFile(3, c.cableSize, c.withInfoFields, "4.20");
    ASSERT_EQ(file.size(), c.size);
    WriteBytes(Path("v.Vkt2PRes"), file);
    ASSERT_EQ(LoadResultFromFile(Path("v.Vkt2PRes").c_str()), 1);
    EXPECT_EQ(FamilyOf(CurrentRecord), ResultFamily::Auto);
    EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::Dsl2);
    EXPECT_EQ(memcmp(&CurrentRecord[rec::kBody], Pattern(4234, 4).data(), 4234), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kRemark]), "remark");
    EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kCustomerName]),
                 c.withInfoFields ? "Customer" : "");
    if (c.cableSize == 237) {
      // The 72 bytes that the short block lacks are 36 big-endian 16-bit values, and each must
      // read as NoValue.
      for (size_t at = rec::kCableLimitBlock + 237; at < rec::kCableLimitBlock + 309; at += 2) {
        ASSERT_EQ(common::ReadS16BE(&CurrentRecord[at]), NoValue) << at;
      }
    }
  }
}

TEST_F(ResultFileTest, KindZeroIsAUkResultOnlyFromVersion501) {
  WriteBytes(Path("uk.Vkt2PRes"), AutoFile(0, 309, true, "5.01a"));
  ASSERT_EQ(LoadResultFromFile(Path("uk.Vkt2PRes").c_str()), 1);
  EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::Uk);

  InitResultRecord();
  // Apart from the version and the sum the file equals the accepted one, so the version decides:
  // "5.01a" loads, while the higher "5.02" does not.
  WriteBytes(Path("other.Vkt2PRes"), AutoFile(0, 309, true, "5.02"));
  EXPECT_EQ(LoadResultFromFile(Path("other.Vkt2PRes").c_str()), 0);
  EXPECT_EQ(reportedErrors, std::vector<ErrorCode>{kErrorResultFileRead});
  EXPECT_EQ(AutoTypeOf(CurrentRecord), AutoTestType::None);
}

TEST_F(ResultFileTest, OlderLayoutsLoadIntoTheOlderPlaces) {
  struct Case {
    uint8_t kind;
    Bytes file;
    ResultFamily family;
    size_t bodySize;
  };
  // These layouts carry neither an identity block nor info fields. Every body uses seed 2 and
  // every entry seed 1, so one comparison serves all cases.
  const Case cases[] = {
      {4,
       Join({Section({Bytes{4}, Pattern(45, 1), Pattern(1083, 2)}), Comment("c"), Remark("r")}),
       ResultFamily::OldSingle, 1083},
      {7,
       Join({Section({Bytes{7}, Pattern(45, 1), Pattern(275, 2)}), Comment("c"), Remark("r")}),
       ResultFamily::OldBridgeDmm, 275},
      {8,
       Join({Section({Bytes{8}, Pattern(101, 1), Pattern(48, 5), Pattern(181, 6), Pattern(4138, 2)}), Comment("c"),
             Remark("r")}),
       ResultFamily::OldAuto, 4138},
      {2,
       Join({Section({Bytes{2}, Pattern(101, 1), Pattern(48, 5), Pattern(181, 6), Pattern(4138, 2)}), Comment("c"),
             Remark("r")}),
       ResultFamily::OldAuto, 4138},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.size());
    InitResultRecord();
    WriteBytes(Path("old.Vkt2PRes"), c.file);
    ASSERT_EQ(LoadResultFromFile(Path("old.Vkt2PRes").c_str()), 1);
    EXPECT_EQ(FamilyOf(CurrentRecord), c.family);
    EXPECT_EQ(CurrentRecord[rec::kKind], c.kind);
    // The automatic cases have a 101-byte entry, of which the first 45 bytes are compared. Pattern
    // depends only on seed and position, so the shorter pattern is a prefix of the longer one.
    EXPECT_EQ(memcmp(&CurrentRecord[rec::kOldEntry], Pattern(45, 1).data(), 45), 0);
    EXPECT_EQ(memcmp(&CurrentRecord[rec::kOldBody], Pattern(c.bodySize, 2).data(), c.bodySize), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kComment]), "c");
  }
  // Ties the hand-built files to the size constants of the result file header.
  EXPECT_EQ(cases[0].file.size(), kOldSingleFileSize);
  EXPECT_EQ(cases[1].file.size(), kOldBridgeFileSize);
  EXPECT_EQ(cases[2].file.size(), kOldAutoFileSize);
}

TEST_F(ResultFileTest, DamagedFilesFailWithError11AndLeaveTheRecordAlone) {
  const Bytes single = Join({Section({Bytes{4}, Pattern(45, 1), Pattern(1083, 2), Info("4.1")}), Comment("comment"),
                             Remark("r"), InfoFields()});
  Bytes badComment = single;
  // The comment section starts at 1224, behind the main section, so this damage lies past a main
  // section whose sum is still right.
  badComment[1224 + 1025] ^= 0x01;
  Bytes badMainSum = single;
  badMainSum[100] ^= 0x40;
  Bytes badInfoSum = single;
  // The last byte of the file is the sum of the info fields. The error shows only after everything
  // else has been read, and the record must be unchanged even then.
  badInfoSum.back() ^= 0x01;
  const Bytes tdr5300(5300, 5);
  const Bytes bridgeKind6Old = Join({Section({Bytes{6}, Pattern(45, 1), Pattern(275, 2)}), Comment(""), Remark("")});
  Bytes kind16 = single;
  kind16[0] = 16;
  // Ends 500 bytes into the comment section, so neither the rest of the comment nor its sum is
  // there.
  Bytes shortComment(single.begin(), single.begin() + 1224 + 500);
  ASSERT_EQ(single.size(), kSingleFileSize);
  for (const Bytes* file : std::initializer_list<const Bytes*>{&badComment, &badMainSum, &badInfoSum, &tdr5300, &bridgeKind6Old, &kind16,
                            &shortComment}) {
    SCOPED_TRACE(file - &badComment);
    // Errors accumulate in the list, so without this the second file would be compared with two
    // codes.
    reportedErrors.clear();
    FillRecord(ResultFamily::Auto, 11);
    const ResultRecord before = CurrentRecord;
    WriteBytes(Path("bad.Vkt2PRes"), *file);
    EXPECT_EQ(LoadResultFromFile(Path("bad.Vkt2PRes").c_str()), 0);
    EXPECT_EQ(reportedErrors, std::vector<ErrorCode>{kErrorResultFileRead});
    // The whole record is compared, so a failed load may not leave even one block of the damaged
    // file in it.
    EXPECT_EQ(CurrentRecord, before);
  }
}

}  // namespace
}  // namespace transfer
