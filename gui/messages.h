// Window messages posted to a form. PostMessage may be called from any
// thread; the messages reach the form's Dispatch on the GUI thread, in the
// order they were posted. A message for a form that has been destroyed is
// dropped.
#pragma once

#include "gui/types.h"

#include <cstddef>

namespace gui {

class Form;

void PostMessage(Form* form, unsigned msg, uintptr_t wParam, intptr_t lParam);
// Delivers the messages queued so far (the loop and ProcessMessages call it;
// a test may call it at will). Returns how many were delivered.
size_t DeliverPostedMessages();
size_t PendingMessageCount();

}  // namespace gui
