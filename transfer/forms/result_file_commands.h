// The commands "Load result from disc" and "Save result to disc": the main
// window's open and save dialogs in front of the result file functions,
// with the directories they remember and the naming of a transfer of all
// entries to disc.
#pragma once

namespace transfer {

// The load command: the open dialog in LoadDir, then the chosen file into
// CurrentRecord, the version check and the result's window. Returns 1 when
// a result was opened.
int LoadResultFromDisc();

// The save command (rename 1: the result takes the file's name) and the
// save step of a transfer to disc (rename 0). The save dialog offers the
// result's automatic name in SaveDir; during a transfer of all entries
// with automatic names the dialog is shown once and the other results go
// under their automatic names into the directory chosen there. Returns 0
// when the dialog was cancelled, else 1 (a failed write is reported).
int SaveResultToDisc(int rename);

// Connects both commands to the program's services.
void ConnectResultFileCommands();

}  // namespace transfer
