// The editor window of the program: created once at start, connected to the
// roads of the main window that open a set in it, freed at exit.
#pragma once

#include <functional>

#include "gui/gui.h"

namespace pareditor {

// Creates ParEdit2Form over mainWindow and connects it: a set loaded from
// the instrument or a file opens on the page of its type, and the main
// window's editor command shows it.
void CreateEditorWindow(gui::Form* mainWindow, std::function<bool()> getCommandEnabled);
void DestroyEditorWindow();

// A loaded set of SetType: the chooser's user-defined entry and the page
// prepared (before the blocks are in the working copy), then the page shown
// from the working copy with the set's name. False for a type without a
// page family before any page was shown: there is none to open it on.
bool PrepareSetPage();
void ShowSetPage();

}  // namespace pareditor
