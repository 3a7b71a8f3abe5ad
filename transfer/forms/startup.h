// vkt_transfer's life: the entry point's work, the start-up that ends the
// splash, and the shutdown.
#pragma once

#include "gui/gui.h"

namespace transfer {

inline constexpr char kApplicationTitleEnglish[] = "VKT2+ Transfer Program";
// "VKT2+ Transfer Program" in the current language.
const char* ApplicationTitle();

// Every module's globals back to their state before start-up.
void InitTransferProgram();
// The entry point's work up to the message loop: the command line, the
// single-instance rule, the forms. False when another copy runs (the
// program then ends without a main window).
bool StartTransferProgram(const char* commandLine);
// The whole program: start, message loop, and the exit code.
int RunTransferProgram(gui::Application& app, int argc, char** argv);

// The tick that ends the splash: initialisation, screen, main window.
void InitApplication();
void SetDefaults();
void CheckPrinterPresent();
// The four countdowns of the one-second tick with what each ends.
void RunDateTimeCountdowns();
// File > Exit and closing the main window: when an open result was changed
// the user is asked once; false when the program goes on running.
bool ConfirmExit();
void ExitProgram();

}  // namespace transfer
