// The operations the main window's commands start, and the window tests
// the commands depend on.
#pragma once

#include <cstdint>

#include "gui/gui.h"

namespace transfer {

// Get and put begin with the identify request of the transfer protocol.
void GetResultFromInstrument();
void PutResultToInstrument();
// After a good identify reply of a get: the result family, a proof that
// its pool has room, then the directory.
void RequestChosenResult();
// After a good identify reply of a put: the directory.
void RequestPutResult();
// Print or export the result of CurrentRecord in OutputMode.
void PrintOrExportResult();
// Before a result window closes: 0 close, 1 keep it open.
int AskSaveModified(uint32_t modifiedFlag);

// 1 when some result window is not minimised.
uint32_t AnyResultWindowShown();
// 1 when some MDI child of the main window is not minimised.
uint32_t AnyChildWindowShown();
// The active MDI child, or null.
gui::Form* ActiveResultWindowHandle();
// Polls the two shown states; UpdateCommands when one changed.
void RefreshWindowShownStates();
void RefreshCommands();

}  // namespace transfer
