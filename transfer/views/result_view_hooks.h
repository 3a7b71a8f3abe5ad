// What the result windows ask of the program's shell beyond the pipeline's
// hooks (transfer/store/shell_hooks.h): whether a changed result may close,
// the comment editor's text, the commands and the curtain around a modal
// dialog, the start of a get, the printing of a window's image and the
// qualification post-processing. The shell connects its own functions at
// start; an empty hook lets the window close, shows no comment, finds no
// spreadsheet program and otherwise does nothing.
#pragma once

#include <cstdint>

namespace gui {
class Form;
}

namespace transfer {

struct ResultViewHooks {
  // Before a result's window closes, given its slot's modified flag: 1
  // when it must stay open.
  int (*AskSaveModified)(uint32_t modifiedFlag);
  // The comment of the activated result into the comment editor.
  void (*ShowComment)(const char* comment);
  // The main window's commands off, and the curtain over its client area.
  void (*DisableCommands)();
  void (*ShowCurtain)(int stayOnTop);
  // Starts a get from the instrument; the transfer runs on the main
  // window's timer after this returns.
  void (*GetResultFromInstrument)();
  // The window's screen image as a print job of its own, or into the
  // output of the running report.
  void (*PrintWindowStandalone)(gui::Form* window);
  void (*OutputWindowImage)(gui::Form* window);
  // The qualification post-processing: 1 when the desktop can open a
  // workbook; the run writes a new labelled one and opens it.
  int (*CheckExcelPresent)();
  void (*RunExcelPostprocessing)();
  // The main menu's printer economy mark from EconomyMode, and the date the
  // status bar shows (empty until the shell connects it).
  void (*UpdateEconomyMenu)();
  const char* (*StatusDateText)();
};

extern ResultViewHooks ViewHooks;

// Empties every hook.
void ResetViewHooks();

int ViewAskSaveModified(uint32_t modifiedFlag);
void ViewShowComment(const char* comment);
void ViewDisableCommands();
void ViewShowCurtain(int stayOnTop);
void ViewGetResultFromInstrument();
void ViewPrintWindowStandalone(gui::Form* window);
void ViewOutputWindowImage(gui::Form* window);
int ViewCheckExcelPresent();
void ViewRunExcelPostprocessing();
void ViewUpdateEconomyMenu();
const char* ViewStatusDateText();

}  // namespace transfer
