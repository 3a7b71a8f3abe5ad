// The report line engine: sections compose one line at a time in
// LineBuffer, cells separated by TAB, and hand it to PrintLine, which turns
// it into a line of the output that OutputMode selects (0 printer, 1 TXT,
// 2 RTF, 3 CSV, 4 PDF). The engine opens and closes that output around the
// report, keeps the current tab stops and the row marks of table rows, and
// converts lines for CSV. One report at a time, on the main thread.
//
//   engine.BeginDocument(fileName);     // false: reported, write nothing more
//   engine.SelectTabStops(kStops);
//   engine.SetLine("Object"); engine.AppendLine("\t"); ...
//   engine.PrintLine(4);
//   engine.EndDocument();
//
// After any failure (reported once by the output) Aborted() holds and every
// further call does nothing until the next BeginDocument.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "transfer/shell/countdowns.h"
#include "transfer/report/report_output.h"
#include "transfer/report/tab_stops.h"

namespace transfer {

class PdfOutput;

inline constexpr size_t kLineBufferSize = 204;  // 203 characters and the NUL
inline constexpr size_t kRowMarkCount = 10;

// What the engine needs of the program around it: the printer output (the
// printer lives in the windowing layer) and the local date and time of the
// PDF document information.
struct ReportPlatform {
  std::unique_ptr<ReportOutput> (*MakePrinterOutput)();
  LocalTime (*LocalNow)();
};
extern ReportPlatform ReportPlatformHooks;

class ReportEngine {
 public:
  ReportEngine();
  ~ReportEngine();
  ReportEngine(const ReportEngine&) = delete;
  ReportEngine& operator=(const ReportEngine&) = delete;

  // Opens the output of OutputMode; fileName names the export file (the
  // printer needs none). An OutputMode outside 0..4 opens nothing and
  // succeeds.
  bool BeginDocument(const char* fileName);
  // Closes the output; for files the file replaces its target only now.
  void EndDocument();
  bool Aborted() const { return aborted_; }

  // LineBuffer with indent blanks (none for CSV), tabs expanded or the CSV
  // conversions applied, to the output. LineBuffer keeps its text.
  void PrintLine(uint8_t indent);
  // count lines of one blank.
  void EmptyLines(uint8_t count);
  // A copy of the current language's list of table becomes the current stops.
  void SelectTabStops(const TabStopTable& table);
  const uint8_t* TabStops() const { return tabStops_; }

  // LineBuffer operations, each cut at 203 characters.
  void SetLine(std::string_view text);
  void AppendLine(std::string_view text);
  void AppendChar(char c);
  size_t LineLength() const;

  // The program's own control text into an RTF report (the page break
  // before its pictures, the pictures themselves); nothing elsewhere.
  void WriteControlText(std::string_view text);
  // The PDF output while a PDF report runs, else null: its page operations
  // serve the pictures of the graph phase.
  PdfOutput* Pdf() const;
  // Closes an open PDF text page with its footer (before the graph phase).
  void FinishTextPage();
  // The PDF graph phase: pictures two to a page from the upper half of a
  // new page on, and the footer of a last page that holds one.
  void BeginPdfPictures();
  void WritePdfPicture(const uint8_t* rgb, int width, int height);
  void FinishPdfPictures();

  char LineBuffer[kLineBufferSize] = {};
  // 1 while the sections run whose numbers get the CSV decimal symbol.
  uint32_t CsvDecimalConvert = 0;
  // Per-cell pass/fail marks of the table row being converted: -1 none,
  // 0 pass, 1 fail.
  int8_t RowMarks[kRowMarkCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  void Fail();

  uint8_t tabStops_[kTabStopListSize] = {};
  uint16_t mode_ = 0;
  std::unique_ptr<ReportOutput> output_;
  bool aborted_ = false;
};

// Replaces the TABs of line by blanks up to the stops (a 0-terminated
// list): text after a TAB starts at the first stop right of the TAB; a TAB
// with no stop right of it, and everything after it, stays as it is.
void ExpandTabs(std::string& line, const uint8_t* stops);
// The decimal point of each number becomes symbol: a '.' with an ASCII
// digit directly before and after, the only such point in its run of digits
// and points; the points of a date, time or version (1.2.3) stay.
void ConvertDecimalPoints(std::string& line, char symbol);
// The cells of a TAB-separated line joined by separator; a cell holding
// the separator, '"', CR or LF is quoted, its quotes doubled.
std::string CsvRecord(std::string_view line, char separator);

}  // namespace transfer
