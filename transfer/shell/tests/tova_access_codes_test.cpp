/*
 * Checks how access code lines are parsed, how an entry is matched and how the codes file is read.
 * The first two tests work on text in memory, while those on the fixture go through a file in a
 * temporary program directory. Valid lines come from TovaCodeLine, which computes the digest, so a
 * case needs only level, salt and code.
 */
#include "transfer/shell/tova_access_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "common/bounded_text.h"
#include "common/common_init.h"
#include "common/program_dir.h"
#include "common/tests/named_pipe.h"
#include "common/tests/temp_dir.h"
#include "transfer/shell/tests/tova_codes_file.h"

// gcc 12 at -O3 warns falsely of overlapping copies inside the standard
// library's string code that these tests inline; the copies are sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace transfer {
namespace {

using transfer_test::TovaCodeLine;

TEST(TovaAccessCodes, LevelsComeFromTheMatchingLineAndLevelOneIsTriedFirst) {
  const std::string text = "# access codes of the Tova results\n" + TovaCodeLine(2, "s2", "123456") + "\r\n" +
                           TovaCodeLine(1, "s1", "1234") + "\n" + TovaCodeLine(1, "salt-b", "ABCD") + "\n" +
                           TovaCodeLine(2, "q", "QWERTZ") + "\n" + TovaCodeLine(2, "dup", "1234");
  const auto codes = ParseTovaCodes(text);
  // All five code lines count, though the first ends in CR LF and the last has no line end; the
  // comment line adds none.
  ASSERT_EQ(codes.size(), 5u);
  const struct {
    const char* entry;
    int level;
  } cases[] = {
      {"1234", 1},  // also a level-2 code: level 1 lines come first
      {"ABCD", 1},   {"abcd", 1},  // compared after upper-casing
      {"123456", 2}, {"QWERTZ", 2},
      {"", 0},       {"123", 0},   {"12345", 0}, {"ABCDE", 0}, {"1234 ", 0}, {"s11234", 0},
  };
  // "1234 " grants nothing because a blank is part of the entry, and "s11234" because the salt is
  // put before it once more, giving s1S11234.
  for (const auto& c : cases) EXPECT_EQ(MatchTovaCode(codes, c.entry), c.level) << c.entry;
}

TEST(TovaAccessCodes, MalformedLinesAreSkipped) {
  const std::string good = TovaCodeLine(1, "salt", "1234");
  // From the short digest to the long salt, each line departs from the good one in a single point,
  // so no other check can refuse it first. For the long salt, substr(6) drops "1 salt" and keeps
  // the blank and the digest.
  const std::string lines[] = {
      "#" + good,
      good.substr(0, good.size() - 1),                      // short digest
      good + "0",                                           // long digest
      "3" + good.substr(1),                                 // no such level
      "1 salt " + std::string(63, 'a') + "g",               // not hexadecimal
      good + " extra",                                      // a fourth field
      "1 " + std::string(65, 's') + good.substr(6),          // salt too long
      "",
  };
  for (const std::string& line : lines) {
    EXPECT_TRUE(ParseTovaCodes(line).empty()) << line;
  }
  EXPECT_EQ(MatchTovaCode(ParseTovaCodes("\t" + good + "  \n"), "1234"), 1) << "blanks around fields";
}

class TovaCodesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    common::InitCommon();
    common::CopyText(common::ProgramDir, dir_.Path().c_str());
  }
  void TearDown() override { common::InitCommon(); }
  common_test::TempDir dir_;
};

TEST_F(TovaCodesFile, WithoutAFileOrAValidLineNoEntryIsAccepted) {
  EXPECT_EQ(CheckTovaAccessCode("1234"), 0);
  EXPECT_EQ(CheckTovaAccessCode(""), 0);
  // "1 1234" has two fields instead of three, so a code written without salt and digest opens
  // nothing.
  transfer_test::WriteTovaCodesFile(dir_.Path(), {"# nothing yet", "1 1234"});
  EXPECT_EQ(CheckTovaAccessCode("1234"), 0);
  // The new lines must count at the next call, so the file's content may not be cached between
  // calls.
  transfer_test::WriteTovaCodesFile(dir_.Path(), {TovaCodeLine(1, "x", "1234"), TovaCodeLine(2, "y", "ABCDEF")});
  EXPECT_EQ(CheckTovaAccessCode("1234"), 1);
  EXPECT_EQ(CheckTovaAccessCode("abcdef"), 2);
}

TEST_F(TovaCodesFile, ANamedPipeIsNoCodesFile) {
  common_test::NamedPipe pipe(dir_.File(kTovaCodesFileName));
  ASSERT_TRUE(pipe.Made());
  // CheckTovaAccessCode returns 0 to 2, so a level still at -1 would show that the call never
  // finished.
  int level = -1;
  EXPECT_TRUE(pipe.ReturnsWithinASecond([&level] { level = CheckTovaAccessCode("1234"); }));
  EXPECT_EQ(level, 0);
}

}  // namespace
}  // namespace transfer
