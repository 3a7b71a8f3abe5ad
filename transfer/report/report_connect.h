// Connects the report to the program at start: the options dialog's calls
// of the print and export commands, the printer output and the program's
// clock.
#pragma once

namespace transfer {

void InitReport();

}  // namespace transfer
