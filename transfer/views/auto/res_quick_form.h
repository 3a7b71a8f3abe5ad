// The window of a quick-test result: the header, the line impedance at
// the measuring frequency, and the near-end and far-end crosstalk at the
// master and the slave beside a diagram of each measurement. A group is
// shown only when the result holds its values. One page, no list, no graphs.
#pragma once

#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class TResQuickForm : public TAutoResultForm {
 public:
  TResQuickForm();

  void ShowResultPage() override;
  void SetHeaderEdit(int editNumber, const char* text) override;

  gui::GroupBox GroupBox2{this};
  gui::StaticText StaticText11{&GroupBox2};
  gui::Edit Edit11{&GroupBox2};
  gui::StaticText StaticText12{&GroupBox2};
  gui::StaticText StaticText13{&GroupBox2};
  gui::Edit Edit12{&GroupBox2};
  gui::StaticText StaticText14{&GroupBox2};

  gui::Image Image1{this};
  gui::StaticText StaticText100{this};
  gui::StaticText StaticText20{this};
  gui::Edit Edit20{this};
  gui::StaticText StaticText30{this};
  gui::StaticText StaticText21{this};
  gui::Edit Edit21{this};
  gui::StaticText StaticText31{this};

  gui::Image Image2{this};
  gui::StaticText StaticText101{this};
  gui::StaticText StaticText22{this};
  gui::Edit Edit22{this};
  gui::StaticText StaticText32{this};
  gui::StaticText StaticText23{this};
  gui::Edit Edit23{this};
  gui::StaticText StaticText33{this};

 protected:
  const ResultPageLayout* Page(int) const override { return nullptr; }
  HeaderCell* Cells() override { return nullptr; }

 private:
  void SetHeaderLabels();
  void SetInfoLabels();
  void SetCrosstalkLabels();
  void SetButtonCaptions();
};

}  // namespace transfer
