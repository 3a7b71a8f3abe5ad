// Inside the layer only: which forms may receive posted messages.
#pragma once

namespace gui {
class Form;
}

namespace gui::detail {

void RegisterForm(const Form* form);
// Drops the messages still queued for the form.
void UnregisterForm(const Form* form);
void ClearPostedMessages();

}  // namespace gui::detail
