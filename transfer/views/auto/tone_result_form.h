// TToneResultForm: what the ADSL and the ADSL2+ result windows have alike
// on the shared frame: the summary group (line capacity and wideband noise
// down and up) beside the tables and the DMM group of the DMM page, with
// the same components under the same names. Each window places them and
// fills them from its own area.
#pragma once

#include "gui/gui.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class TToneResultForm : public TAutoResultForm {
 public:
  TToneResultForm();

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText10{&GroupBox2};
  gui::StaticText StaticText11{&GroupBox2};
  gui::StaticText StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2};
  gui::StaticText StaticText14{&GroupBox2};
  gui::StaticText StaticText15{&GroupBox2};
  gui::StaticText StaticText16{&GroupBox2};
  gui::StaticText StaticText17{&GroupBox2};
  gui::StaticText StaticText18{&GroupBox2};
  gui::StaticText StaticText19{&GroupBox2};
  gui::Edit Edit9{&GroupBox2};
  gui::Edit Edit10{&GroupBox2};
  gui::Edit Edit11{&GroupBox2};
  gui::Edit Edit12{&GroupBox2};

  gui::GroupBox GroupBox3{this};
  gui::StaticText StaticText100{&GroupBox3};
  gui::StaticText StaticText101{&GroupBox3};
  gui::StaticText StaticText102{&GroupBox3};
  gui::StaticText StaticText103{&GroupBox3};
  gui::StaticText StaticText104{&GroupBox3};
  gui::StaticText StaticText105{&GroupBox3};
  gui::StaticText StaticText106{&GroupBox3};
  gui::StaticText StaticText107{&GroupBox3};
  gui::StaticText StaticText108{&GroupBox3};
  gui::StaticText StaticText109{&GroupBox3};
  gui::StaticText StaticText110{&GroupBox3};
  gui::StaticText StaticText111{&GroupBox3};
  gui::Edit Edit100{&GroupBox3};
  gui::Edit Edit101{&GroupBox3};
  gui::Edit Edit102{&GroupBox3};
  gui::Edit Edit103{&GroupBox3};
  gui::Edit Edit104{&GroupBox3};
  gui::Edit Edit105{&GroupBox3};
  gui::Edit Edit106{&GroupBox3};
  gui::Edit Edit107{&GroupBox3};

 protected:
  const gui::Control* ListGroup() const override { return &GroupBox2; }
};

}  // namespace transfer
