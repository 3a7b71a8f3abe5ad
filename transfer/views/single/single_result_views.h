// The windows of single-test results, connected to the result dispatcher
// and to the opener of each window kind.
#pragma once

namespace transfer {

// Registers the single-test decoder and the window of every kind built so
// far; part of the program's initialisation.
void InitSingleViews();

}  // namespace transfer
