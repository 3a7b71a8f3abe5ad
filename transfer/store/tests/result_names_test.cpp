/*
 * Checks how file names are built from the record and how a record takes its name from a path. The
 * tests write an object text and a date-time into CurrentRecord, let MakeResultFileName fill the
 * shared ResultFileName, and compare the text. The path tests go the other way and split a path
 * into directory and name. The last test saves real files twice to see that a name already taken
 * on disk is stepped past.
 */
#include "transfer/store/result_names.h"

#include "common/bounded_text.h"
#include "common/byte_order.h"
#include "transfer/store/result_file.h"
#include "transfer/store/tests/result_file_fixture.h"

namespace transfer {
namespace {

// Seconds counted from the start of 2000: 2255 days make 194832000, and 14:22:10 adds 51730.
constexpr uint32_t kMarch5th2006At142210 = 194883730;

// Automatic records keep object and date-time at other offsets than the remaining families, so the
// family decides where both are written.
void SetEntry(ResultFamily family, const char* object, uint32_t seconds) {
  CurrentRecord[rec::kFamily] = static_cast<uint8_t>(family);
  const bool automatic = family == ResultFamily::Auto;
  common::WriteFixedText(&CurrentRecord[automatic ? rec::kAutoObject : rec::kEntryObject], 17, object);
  common::WriteU32BE(&CurrentRecord[automatic ? rec::kAutoDateTime : rec::kEntryDateTime], seconds);
}

TEST_F(ResultFileTest, AutomaticNameOfAnEntry) {
  struct Case {
    ResultFamily family;
    const char* object;
    const char* name;
  };
  for (const Case& c : {Case{ResultFamily::Auto, "LINE7", "LINE7_05-03-2006_14-22-10.Vkt2PRes"},
                        Case{ResultFamily::Tdr, "A.B:C", "A-B-C_05-03-2006_14-22-10.Vkt2PRes"},
                        Case{ResultFamily::Single, "../../x/y", "------x-y_05-03-2006_14-22-10.Vkt2PRes"},
                        Case{ResultFamily::Bridge, "a<b>c\\d e_f", "a-b-c-d e_f_05-03-2006_14-22-10.Vkt2PRes"}}) {
    // The name must be emptied first, because MakeResultFileName keeps a name it finds; the call
    // after the loop leaves this out to show that.
    InitResultNames();
    SetEntry(c.family, c.object, kMarch5th2006At142210);
    MakeResultFileName();
    EXPECT_STREQ(ResultFileName, c.name);
  }
  // A name that is already there stays.
  SetEntry(ResultFamily::Auto, "OTHER", 0);
  MakeResultFileName();
  EXPECT_STREQ(ResultFileName, "a-b-c-d e_f_05-03-2006_14-22-10.Vkt2PRes");
}

TEST_F(ResultFileTest, AnObjectWithoutTerminatorIsCutAtItsField) {
  CurrentRecord[rec::kFamily] = 1;
  // All 17 bytes of the object field are filled, so no terminator ends the text, and the operator
  // field right behind it starts with Y. A read that ran past the field would bring that Y into
  // the name.
  for (size_t i = 0; i < 17; ++i) CurrentRecord[rec::kEntryObject + i] = 'X';
  CurrentRecord[rec::kEntryOperator] = 'Y';
  MakeResultFileName();
  EXPECT_STREQ(ResultFileName, "XXXXXXXXXXXXXXXXX_01-01-2000_00-00-00.Vkt2PRes");
}

TEST_F(ResultFileTest, ResultNameIsTheFileNameWithoutExtension) {
  struct Case {
    const char* path;
    const char* name;
  };
  // Only a dot after the last slash starts an extension, and only the last such dot: "/a.b/noext"
  // keeps "noext", and "plain.x.Vkt2PRes" loses just its final part.
  for (const Case& c : {Case{"/home/u/results.2006/LINE7.Vkt2PRes", "LINE7"}, Case{"/a.b/noext", "noext"},
                        Case{"plain.x.Vkt2PRes", "plain.x"}, Case{"", ""}}) {
    SetResultName(c.path, false);
    EXPECT_STREQ(reinterpret_cast<const char*>(&CurrentRecord[rec::kResultName]), c.name) << c.path;
  }
  char dir[kResultPathSize];
  ExtractDirPart("/home/u/results.2006/LINE7.Vkt2PRes", dir, sizeof dir);
  EXPECT_STREQ(dir, "/home/u/results.2006/");
  ExtractDirPart("LINE7", dir, sizeof dir);
  EXPECT_STREQ(dir, "");
  EXPECT_STREQ(ExtractNamePart("/a/b.c"), "b.c");
}

TEST_F(ResultFileTest, SaveAllWithAutomaticNamesNeverOverwrites) {
  CurrentRecord[rec::kKind] = 4;
  SetEntry(ResultFamily::Single, "LINE7", kMarch5th2006At142210);
  const std::string first = Path("LINE7_05-03-2006_14-22-10.Vkt2PRes");
  // A one-byte file takes the plain name beforehand, so the two saves must move on to "(2)" and
  // "(3)" and leave that byte as it is.
  WriteBytes(first, Bytes{9});
  ASSERT_EQ(SaveResultWithAutomaticName(dir_.c_str()), 1);
  ASSERT_EQ(SaveResultWithAutomaticName(dir_.c_str()), 1);
  EXPECT_EQ(ReadBytes(first), Bytes{9});
  EXPECT_EQ(ReadBytes(Path("LINE7_05-03-2006_14-22-10 (2).Vkt2PRes")).size(), kSingleFileSize);
  EXPECT_EQ(ReadBytes(Path("LINE7_05-03-2006_14-22-10 (3).Vkt2PRes")).size(), kSingleFileSize);
}

}  // namespace
}  // namespace transfer
