// One output of a report: the printer, or a TXT, CSV, RTF or PDF file. The
// line engine hands it finished lines (indent, tab expansion and the CSV
// conversions done); the output reports its own failures through the
// shell's error reporter, once, and answers false from then on.
#pragma once

#include <string>
#include <string_view>

namespace transfer {

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  // Opens the output; false after a failure it has reported.
  virtual bool Begin() = 0;
  virtual bool WriteLine(const std::string& line) = 0;
  // The program's own control text (RTF groups, pictures), written as it
  // stands; outputs without such text ignore it.
  virtual bool WriteControlText(std::string_view) { return true; }
  // Closes the output; for files, the file appears only when this succeeds.
  virtual bool Finish() = 0;
};

}  // namespace transfer
