// The post-processing workbook as a spreadsheet program reads it: the file
// a run writes is read back with openpyxl and its cells compared with the
// labels the evaluation expects (golden/postprocessor_cells.txt).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "transfer/report/postprocessing_workbook.h"
#include "transfer/report/tests/workbook_reader.h"

namespace transfer {
namespace {

namespace fs = std::filesystem;
using namespace testing_workbook;

// Points TMPDIR at a fresh directory for each test, so whatever the workbook code leaves behind
// can be counted there and is removed with it.
class PostprocessingWorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vkt_workbook_XXXXXX").string();
    // mkdtemp replaces the six X in pattern itself, which is why it needs a writable string and
    // not a constant.
    dir = mkdtemp(pattern.data());
    const char* old = getenv("TMPDIR");
    // The value is copied before setenv below, since changing the variable may invalidate the
    // pointer from getenv. hadTmp keeps an unset variable apart from an empty one, so TearDown can
    // restore either.
    savedTmp = old ? old : "";
    hadTmp = old != nullptr;
    setenv("TMPDIR", dir.c_str(), 1);
    // Starts from zero so that the 5 expected after a run comes from that run.
    LastPairNumber = 0;
  }
  void TearDown() override {
    if (hadTmp) {
      setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
    fs::remove_all(dir);
  }
  // Counts direct entries only: a directory counts as one, whatever it holds.
  size_t EntriesOfTemp() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  std::string dir;
  std::string savedTmp;
  bool hadTmp = false;
};

TEST_F(PostprocessingWorkbookTest, TheWrittenFileHoldsEveryLabelWhereTheEvaluationExpectsIt) {
  std::string path;
  ASSERT_TRUE(WritePostprocessingFile(path));
  EXPECT_EQ(fs::path(path).filename(), "Postprocessor.xlsx");
  const std::vector<std::string> lines = ReadBack(path);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Field(lines, "active"), "Results");
  EXPECT_EQ(Field(lines, "selected"), "Results") << "one sheet selected, not a group";
  EXPECT_EQ(Field(lines, "macros-or-links"), "none");
  EXPECT_EQ(SheetsAndCells(lines), GoldenCells());
  EXPECT_EQ(LastPairNumber, 5);
}

TEST_F(PostprocessingWorkbookTest, EachRunHasADirectoryOfItsOwnThatOnlyTheUserCanEnter) {
  std::string first, second;
  ASSERT_TRUE(WritePostprocessingFile(first));
  ASSERT_TRUE(WritePostprocessingFile(second));
  const fs::path firstDir = fs::path(first).parent_path();
  EXPECT_NE(firstDir, fs::path(second).parent_path());
  // The run's own directory lies directly in TMPDIR, and the workbook directly in that directory.
  EXPECT_EQ(firstDir.parent_path(), fs::path(dir));
  struct stat info {};
  ASSERT_EQ(stat(firstDir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(std::distance(fs::directory_iterator(firstDir), fs::directory_iterator()), 1) << "no scratch left";

  // Removing a run's file takes its directory too, but must leave the other run's file alone.
  RemovePostprocessingFile(first);
  EXPECT_FALSE(fs::exists(firstDir));
  EXPECT_TRUE(fs::exists(second));
}

TEST_F(PostprocessingWorkbookTest, AnUnusableTemporaryDirectoryFailsAndLeavesNothing) {
  // A plain file where the directory should be stops root as well.
  const std::string plain = dir + "/plain";
  // The temporary stream is closed at the end of this statement, so the file exists before the
  // loop uses its path.
  std::ofstream(plain) << "x";
  for (const std::string& tmp : {plain, plain + "/sub", dir + "/missing"}) {
    SCOPED_TRACE(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    // A value from before the call must not survive a failure, or a caller could go on to open or
    // remove the wrong file.
    std::string path = "stale";
    EXPECT_FALSE(WritePostprocessingFile(path));
    EXPECT_EQ(path, "");
    // The one entry is the plain file made above.
    EXPECT_EQ(EntriesOfTemp(), 1u);
  }
}

TEST_F(PostprocessingWorkbookTest, AFileThatCannotBeWrittenFailsAndLeavesNoScratchBehind) {
  PostprocessingWorkbook book;
  FillPostprocessingWorkbook(book);
  EXPECT_FALSE(book.Save(dir + "/missing/Postprocessor.xlsx", dir));
  EXPECT_EQ(EntriesOfTemp(), 0u);
}

TEST_F(PostprocessingWorkbookTest, ClearRangeEmptiesItsBlockAndNothingAroundIt) {
  PostprocessingWorkbook book;
  // With no sheet selected the text is dropped, and no sheet is created for it.
  book.SetCellText(1, 1, "before any sheet");
  EXPECT_TRUE(book.Sheets().empty());
  book.SelectSheet("A");
  for (int row = 3; row <= 7; ++row) {
    for (int column = 3; column <= 7; ++column) book.SetCellNumber(row, column, row * 10 + column);
  }
  book.SelectSheet("B");
  book.SetCellText(5, 5, "other sheet");
  // Selecting an existing name returns to that sheet, still at index 0, and does not add another.
  book.SelectSheet("A");
  book.ClearRange(4, 6, 4, 6);
  EXPECT_EQ(book.ActiveSheet(), 0);
  // This is a reference, so the last check sees the effect of the calls made after it. The block
  // had 5 x 5 = 25 cells and loses 3 x 3 = 9.
  const auto& cells = book.Sheets()[0].cells;
  EXPECT_EQ(cells.size(), 25u - 9u);
  EXPECT_FALSE(cells.count({4, 4}));
  EXPECT_FALSE(cells.count({6, 6}));
  // One neighbour on each side of the cleared block: above, below, left and right.
  const std::pair<int, int> around[] = {{3, 4}, {7, 6}, {4, 3}, {6, 7}};
  for (const auto& at : around) EXPECT_TRUE(cells.count(at));
  EXPECT_EQ(book.Sheets()[1].cells.at({5, 5}).text, "other sheet");
  // Cells outside the grid of the file format are not taken.
  book.SetCellText(0, 1, "x");
  // The xlsx grid ends at column 16384 and row 1048576; this call and the next go one past each
  // limit.
  book.SetCellText(1, 16385, "x");
  book.SetCellText(1048577, 1, "x");
  EXPECT_EQ(cells.size(), 16u);
}

}  // namespace
}  // namespace transfer
