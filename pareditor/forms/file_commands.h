// The parameter file commands over the main window's two dialogs.
#pragma once

namespace pareditor {

// The save dialog on the set's name; 1 saved, 0 cancelled or failed.
int SaveParamSetFile();
// The open dialog; 0 cancelled, else LoadParamSetFile's result.
int ChooseParamSetFile();
// Reads the file named by the open dialog; 1 read.
int LoadParamSetFile();

}  // namespace pareditor
