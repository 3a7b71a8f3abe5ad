// The opener of TDR results: the dispatcher hands it the slot it reserved
// and filled; it decodes the body and shows the result in its own
// TGrTdrForm. While the comparison dialog of the active TDR window waits,
// the dispatcher hands an arriving TDR record to the dialog instead.
#pragma once

namespace transfer {

// Decodes the current TDR slot and opens its window. False for a record
// whose settings lie outside their tables, which cannot be shown.
bool PrepareTdrResult();

// Creates the window of the current TDR slot, fills the graph block and
// the labels and shows the trace. A window that cannot be created frees
// the slot and is reported as error 24.
void OpenTdrResultForm();

// Connects the opener and the comparison dialog to the result dispatcher
// and the shell's services, and creates the dialog once; part of the
// program's initialisation.
void InitTdrViews();

}  // namespace transfer
