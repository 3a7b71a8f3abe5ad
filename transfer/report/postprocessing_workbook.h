// The post-processing workbook of a qualification result: a set-up sheet
// and a result sheet carrying the labels the back office's evaluation
// expects, built in memory and written as a new .xlsx file for the
// desktop's spreadsheet program. The workbook holds plain values only: no
// formulas, links or macros, so opening it runs nothing.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace transfer {

inline constexpr char kSetupSheet[] = "SetupUL";
inline constexpr char kResultsSheet[] = "Results";
inline constexpr char kPostprocessingFileName[] = "Postprocessor.xlsx";
inline constexpr char kWorkbookMimeType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The number written as the last pair; a run sets it to 5.
extern int LastPairNumber;

struct WorkbookCell {
  bool isNumber = false;
  std::string text;
  int number = 0;
  bool operator==(const WorkbookCell&) const = default;
};

struct WorkbookSheet {
  std::string name;
  // By row and column, both from 1 (row 4, column 2 is B4).
  std::map<std::pair<int, int>, WorkbookCell> cells;
};

class PostprocessingWorkbook {
 public:
  // The cell operations act on the named sheet from now on; a sheet not
  // yet in the workbook is added after the others. The sheet selected last
  // is the one the file opens on.
  void SelectSheet(const char* name);
  // Cells outside the sheet's grid are ignored.
  void SetCellText(int row, int column, const char* text);
  void SetCellNumber(int row, int column, int number);
  // Empties the cells of rows firstRow to lastRow and columns firstColumn
  // to lastColumn, both ends included.
  void ClearRange(int firstRow, int lastRow, int firstColumn, int lastColumn);

  const std::vector<WorkbookSheet>& Sheets() const { return sheets_; }
  // Index of the sheet selected last; -1 before any.
  int ActiveSheet() const { return active_; }

  // Writes the workbook as a new file at path, with the active sheet the
  // one shown first; false when the file cannot be written.
  bool Save(const std::string& path, const std::string& scratchDir) const;

 private:
  void Put(int row, int column, WorkbookCell cell);
  std::vector<WorkbookSheet> sheets_;
  int active_ = -1;
};

// The label blocks, each on the sheet selected before it and each clearing
// its block first.
void WriteInstrumentHeader(PostprocessingWorkbook& book);
void WriteLastPair(PostprocessingWorkbook& book);
void WriteTestParameters(PostprocessingWorkbook& book);
void WriteCableLimits(PostprocessingWorkbook& book);
void WriteQualificationSummary(PostprocessingWorkbook& book);

// The whole workbook of a run: LastPairNumber set to 5, the set-up sheet's
// four blocks, then the result sheet's summary.
void FillPostprocessingWorkbook(PostprocessingWorkbook& book);

// Fills a workbook and writes it as Postprocessor.xlsx into a directory
// made fresh for this run in the user's temporary directory, open to the
// user alone; path receives the file's path. False when the directory or
// the file cannot be made, and then nothing is left behind.
bool WritePostprocessingFile(std::string& path);
// Removes a file WritePostprocessingFile made, and its directory.
void RemovePostprocessingFile(const std::string& path);

}  // namespace transfer
