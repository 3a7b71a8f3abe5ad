#include "transfer/views/result_view_hooks.h"

namespace transfer {

ResultViewHooks ViewHooks{};

void ResetViewHooks() { ViewHooks = ResultViewHooks{}; }

int ViewAskSaveModified() { return ViewHooks.AskSaveModified ? ViewHooks.AskSaveModified() : 0; }

void ViewShowComment(const char* comment) {
  if (ViewHooks.ShowComment) ViewHooks.ShowComment(comment);
}

}  // namespace transfer
