// The file outputs of a report: TXT, CSV and RTF. Each writes a temporary
// file beside the export file and renames it over the target only when
// every write and the close succeeded, so a failed report leaves the
// earlier file as it was. The bytes are the program's 8-bit code page as
// they stand; RTF escapes the texts it is given and keeps its own control
// text literal.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "transfer/report/report_output.h"

namespace transfer {

enum class FileOutputKind { Text, Rtf };

// TXT and CSV lines end with CR LF, and the file with one more; RTF lines
// become paragraphs after the prolog, and the file ends with "}" LF.
std::unique_ptr<ReportOutput> MakeFileOutput(const char* fileName, FileOutputKind kind);

// "\", "{" and "}" escaped, bytes above 127 as \'hh.
std::string RtfEscaped(std::string_view text);

}  // namespace transfer
