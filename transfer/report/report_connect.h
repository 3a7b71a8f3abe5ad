// Connects the report to the program at start: the options dialog's calls
// and the report of the print and export commands, the graph windows'
// print calls, the qualification post-processing, the printer outputs and
// the program's clock.
#pragma once

namespace transfer {

void InitReport();

}  // namespace transfer
