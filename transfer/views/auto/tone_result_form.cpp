#include "transfer/views/auto/tone_result_form.h"

namespace transfer {

// Every value edit only shows; the DMM group waits for the DMM page.
TToneResultForm::TToneResultForm() {
  for (gui::Edit* e : {&Edit9, &Edit10, &Edit11, &Edit12, &Edit100, &Edit101, &Edit102, &Edit103, &Edit104,
                       &Edit105, &Edit106, &Edit107}) {
    e->SetReadOnly(true);
  }
  GroupBox3.Hide();
}

}  // namespace transfer
