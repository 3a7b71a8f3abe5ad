// vkt_transfer's command line: the switches -d (Debug menu) and -f (full
// tone range), upper or lower case, and one result file name, which takes
// the rest of the line from where it starts (blanks and later dashes
// included).
#pragma once

#include <cstddef>

#include "common/bounded_text.h"

namespace transfer {

// The line the parser reads is joined by common::JoinCommandLine.
using common::JoinCommandLine;

// DebugSwitch and FullToneRangeSwitch from line, CommandLineFile := the
// name it gives (empty when none). At most 520 characters of line are read.
void ParseCommandLine(const char* line);

}  // namespace transfer
