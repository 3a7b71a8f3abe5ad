// The opener of bridge and DMM results: the dispatcher hands it the slot it
// reserved and filled; it decodes the body and shows the result in its own
// TResBridgeForm.
#pragma once

namespace transfer {

// Decodes the current bridge slot and opens its window. A bridge or DMM
// record always decodes, so this answers true; a window that cannot be
// created is reported as error 24 here.
bool PrepareBridgeResult();

// Creates the window of the current bridge slot, shows the result in it
// and fills the header edits; the result starts unmodified.
void OpenBridgeResultForm();

// Connects the opener to the result dispatcher; part of the program's
// initialisation.
void InitBridgeViews();

}  // namespace transfer
