/*
 * Builds the labelled qualification workbook in memory and saves it as an .xlsx file in a fresh
 * private directory. Cells are collected sheet by sheet under 1-based row and column numbers, and
 * Save alone talks to libxlsxwriter. Each Write function clears its block and then sets the labels
 * on whichever sheet is selected, so SelectSheet has to come first. WritePostprocessingFile ties
 * the steps together and hands the path back only on success; RemovePostprocessingFile undoes its
 * work.
 */
#include "transfer/report/postprocessing_workbook.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace transfer {

// Read by WriteLastPair, so it must be set before that call.
int LastPairNumber = 0;

namespace {

// The grid of a sheet in the file format.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

// Both limits are inclusive: column 16384 is accepted, while 0 and 16385 are not.
bool InGrid(int row, int column) { return row >= 1 && row <= kMaxRow && column >= 1 && column <= kMaxColumn; }

struct LabelAt {
  int row, column;
  const char* text;
};

void PutLabels(PostprocessingWorkbook& book, std::initializer_list<LabelAt> labels) {
  for (const LabelAt& l : labels) book.SetCellText(l.row, l.column, l.text);
}

}  // namespace

// Selects the sheet of that name, or appends an empty one and selects it. Sheets are saved in the
// order in which they were first selected.
void PostprocessingWorkbook::SelectSheet(const char* name) {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].name == name) {
      active_ = static_cast<int>(i);
      return;
    }
  }
  sheets_.push_back(WorkbookSheet{name, {}});
  active_ = static_cast<int>(sheets_.size()) - 1;
}

void PostprocessingWorkbook::Put(int row, int column, WorkbookCell cell) {
  // A cell set before a sheet is selected, or outside the grid, is dropped without a sign to the
  // caller.
  if (active_ < 0 || !InGrid(row, column)) return;
  // A second write to the same cell replaces the first, whether text or number.
  sheets_[active_].cells[{row, column}] = std::move(cell);
}

void PostprocessingWorkbook::SetCellText(int row, int column, const char* text) {
  Put(row, column, WorkbookCell{false, text, 0});
}

// The spreadsheet takes the "%d" text of a number as that number.
void PostprocessingWorkbook::SetCellNumber(int row, int column, int number) {
  Put(row, column, WorkbookCell{true, {}, number});
}

// All four bounds are inclusive, so (4, 4, 16, 17) removes just the two cells in row 4, columns 16
// and 17. Cells outside the block stay.
void PostprocessingWorkbook::ClearRange(int firstRow, int lastRow, int firstColumn, int lastColumn) {
  if (active_ < 0) return;
  auto& cells = sheets_[active_].cells;
  for (auto it = cells.begin(); it != cells.end();) {
    const auto [row, column] = it->first;
    const bool inside = row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    it = inside ? cells.erase(it) : std::next(it);
  }
}

bool PostprocessingWorkbook::Save(const std::string& path, const std::string& scratchDir) const {
  // The library keeps its scratch files in the run's own directory rather
  // than a shared one.
  std::string scratch = scratchDir;
  lxw_workbook_options options{};
  options.tmpdir = scratch.data();
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (!workbook) return false;
  // Remembers a failure without leaving the function, so that the workbook is closed on every
  // path. The return below closes first and tests this second; the other way round, a failure
  // would skip the closing.
  bool written = true;
  for (size_t i = 0; i < sheets_.size(); ++i) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheets_[i].name.c_str());
    if (!sheet) {
      written = false;
      break;
    }
    for (const auto& [at, cell] : sheets_[i].cells) {
      // The library counts from 0: the cell at row 4, column 17 goes out as 3 and 16, which the
      // spreadsheet shows as Q4.
      const lxw_row_t row = static_cast<lxw_row_t>(at.first - 1);
      const lxw_col_t column = static_cast<lxw_col_t>(at.second - 1);
      const lxw_error e = cell.isNumber ? worksheet_write_number(sheet, row, column, cell.number, nullptr)
                                        : worksheet_write_string(sheet, row, column, cell.text.c_str(), nullptr);
      // One refused cell makes the result false, but the remaining cells are still written.
      if (e != LXW_NO_ERROR) written = false;
    }
    // The sheet selected last is the one in front when the file is opened.
    if (static_cast<int>(i) == active_) worksheet_activate(sheet);
  }
  // Closing writes the file and frees the workbook also after a failure.
  return workbook_close(workbook) == LXW_NO_ERROR && written;
}

// Clears columns 2 and 3 although labels go into column 2 alone, so values beside the labels are
// emptied too.
void WriteInstrumentHeader(PostprocessingWorkbook& book) {
  book.ClearRange(21, 31, 2, 3);
  PutLabels(book, {{21, 2, "Test Instruments"},
                   {22, 2, "Instrument 1 (Master)"},
                   {23, 2, "Instrument 2 (Slave)"},
                   {25, 2, "Operator"},
                   {28, 2, "Date"},
                   {29, 2, "Time"},
                   {31, 2, "Specification"}});
}

void WriteLastPair(PostprocessingWorkbook& book) {
  book.ClearRange(4, 4, 16, 17);
  book.SetCellText(4, 16, "Last Pair");
  // Stored as a number, not as text, so the spreadsheet can calculate with it.
  book.SetCellNumber(4, 17, LastPairNumber);
}

void WriteTestParameters(PostprocessingWorkbook& book) {
  // The block reaches to column 5, where the units stand; columns 3 and 4 are left empty between a
  // label and its unit.
  book.ClearRange(4, 13, 2, 5);
  PutLabels(book, {{4, 2, "Test parameters"},
                   {5, 2, "Number of coils"},
                   {6, 2, "R Loading coil"},
                   {7, 2, "Distance"},
                   {7, 5, "km"},
                   {8, 2, "Cable temperature"},
                   {8, 5, "C"},
                   {9, 2, "Line impedance"},
                   {9, 5, "Ohm"},
                   {10, 2, "Rloop - Raverage max"},
                   {11, 2, "Ra + Rb max"},
                   {11, 5, "Ohm/km"},
                   {12, 2, "Ra - Rb max"},
                   {13, 2, "NEXT 1 kHz min"},
                   {13, 5, "dB"}});
}

void WriteCableLimits(PostprocessingWorkbook& book) {
  // The block below the labels is the limit table the evaluation fills.
  book.ClearRange(4, 31, 8, 11);
  PutLabels(book, {{4, 8, "Cable parameter limits"},
                   {5, 8, "Freq."},
                   {5, 9, "Loss"},
                   {5, 10, "Impedance"},
                   {6, 9, "dB/km"},
                   {6, 10, "Ohm"},
                   {7, 8, "kHz"},
                   {7, 9, "max"},
                   {7, 10, "min"},
                   {7, 11, "max"}});
}

void WriteQualificationSummary(PostprocessingWorkbook& book) {
  // Clears up to column 28. The insulation block starts at column 30 and is cleared separately
  // below, so column 29 is left alone.
  book.ClearRange(1, 29, 2, 28);
  PutLabels(book, {{1, 2, "SHDSL_B"},
                   {2, 2, "Qualification (Summary)"},
                   {4, 2, "Pair"},
                   {5, 4, "Loss"},
                   {5, 7, "Impedance"},
                   {5, 11, "Balance"},
                   {5, 16, "S/N & Data Rate"},
                   {5, 26, "Loop Resistance"},
                   {6, 6, "Master"},
                   {6, 8, "Slave"},
                   {6, 10, "Master"},
                   {6, 12, "Slave"},
                   {7, 2, "kHz"},
                   {7, 3, "dB"},
                   {7, 5, "dB/km"},
                   {7, 7, "Ohm"},
                   {7, 11, "dB"},
                   {7, 16, "S/N & Data Rate"},
                   {7, 26, "Loop Resistance Ra + Rb"},
                   {8, 16, "Master to Slave"},
                   {8, 26, "Ohm"},
                   {8, 27, "Ohm/km"},
                   {9, 15, "S/N"},
                   {9, 17, "dB"},
                   {9, 25, "Measured"},
                   {10, 15, "Rate"},
                   {10, 17, "kb/s"},
                   {10, 25, "Corrected"},
                   {11, 15, "Limit"},
                   {11, 17, "kb/s"},
                   {11, 25, "Limit for corrected"},
                   {13, 16, "S/N & Data Rate"},
                   {13, 26, "Resistance difference Ra - Rb"},
                   {14, 16, "Slave to Master"},
                   {14, 26, "mOhm"},
                   {14, 27, "mOhm/km"},
                   {15, 15, "S/N"},
                   {15, 17, "dB"},
                   {15, 25, "Measured"},
                   {16, 15, "Rate"},
                   {16, 17, "kb/s"},
                   {16, 25, "Corrected"},
                   {17, 15, "Limit"},
                   {17, 17, "kb/s"},
                   {17, 25, "Limit for corrected"},
                   {19, 16, "Signal Level"},
                   {20, 15, "Master"},
                   {20, 17, "dBm"},
                   {21, 15, "Slave"},
                   {21, 17, "dBm"},
                   {23, 16, "Noise Level"},
                   {24, 15, "Master"},
                   {24, 17, "dBm"},
                   {25, 15, "Slave"},
                   {25, 17, "dBm"},
                   {26, 15, "Limit"},
                   {26, 17, "dBm"}});
  // The insulation block right of the summary.
  book.ClearRange(4, 10, 30, 33);
  PutLabels(book, {{5, 31, "Insulation Resistance"},
                   {7, 31, "MOhm"},
                   {7, 32, "MOhm/km"},
                   {8, 30, "a to gnd"},
                   {9, 30, "b to gnd"},
                   {10, 30, "Limit"}});
}

void FillPostprocessingWorkbook(PostprocessingWorkbook& book) {
  // Set ahead of WriteLastPair, which puts this 5 into row 4, column 17 of the set-up sheet.
  LastPairNumber = 5;
  book.SelectSheet(kSetupSheet);
  WriteInstrumentHeader(book);
  WriteLastPair(book);
  WriteTestParameters(book);
  WriteCableLimits(book);
  // From here on cells go to the results sheet, which as the last one selected also becomes the
  // active sheet of the file.
  book.SelectSheet(kResultsSheet);
  WriteQualificationSummary(book);
}

bool WritePostprocessingFile(std::string& path) {
  // Cleared at the start and set only at the end, so after any failure the caller holds an empty
  // path and has nothing to remove.
  path.clear();
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return false;
  // mkdtemp makes the directory with mode 0700 under a name no one else
  // can have chosen before.
  std::string dir = (temp / "vkt-postprocessing-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so dir holds the real name afterwards; the
  // template has to end in them.
  if (!mkdtemp(dir.data())) return false;
  const std::string file = dir + "/" + kPostprocessingFileName;
  PostprocessingWorkbook book;
  FillPostprocessingWorkbook(book);
  if (!book.Save(file, dir)) {
    // Takes away the partial file and the directory here, because the caller never learns this
    // path.
    RemovePostprocessingFile(file);
    return false;
  }
  path = file;
  return true;
}

// Expects a file directly inside its private directory, since the parent directory is removed as
// well. Errors are ignored, so a file that was never written does no harm.
void RemovePostprocessingFile(const std::string& path) {
  if (path.empty()) return;
  const std::filesystem::path file(path);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  // Only an emptied directory goes: rmdir leaves one that holds anything else.
  ::rmdir(file.parent_path().c_str());
}

}  // namespace transfer
