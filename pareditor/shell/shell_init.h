// Start state of the editor shell's logic.
#pragma once

namespace pareditor {

// Every global of the shell's logic, and of common/, back to its start
// state; the hooks and pump actions unset.
void InitEditorShell();

}  // namespace pareditor
