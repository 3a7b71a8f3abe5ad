// Start and end of vkt_pareditor.
#pragma once

#include "gui/gui.h"

namespace pareditor {

// The whole program: single instance by its title, the forms in their
// order, the splash, the loop. Its exit code: non-zero when an exception
// reached the loop or this level.
int RunEditorProgram(gui::Application& app, int argc, char** argv);

// The steps, for tests. Start returns false when another instance runs
// (the program then ends at once).
void InitEditorProgram();
bool StartEditorProgram(const char* commandLine);
void DestroyEditorForms();

}  // namespace pareditor
