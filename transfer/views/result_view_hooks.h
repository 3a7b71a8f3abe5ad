// What the result windows ask of the program's shell beyond the pipeline's
// hooks (transfer/core/shell_hooks.h): whether a changed result may close,
// and the comment editor's text. The shell connects its own functions at
// start; an empty hook lets the window close and shows no comment.
#pragma once

namespace transfer {

struct ResultViewHooks {
  // Before a modified result's window closes: 1 when it must stay open.
  int (*AskSaveModified)();
  // The comment of the activated result into the comment editor.
  void (*ShowComment)(const char* comment);
};

extern ResultViewHooks ViewHooks;

// Empties every hook.
void ResetViewHooks();

int ViewAskSaveModified();
void ViewShowComment(const char* comment);

}  // namespace transfer
