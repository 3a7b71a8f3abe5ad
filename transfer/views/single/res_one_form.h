// TResOneForm: the window of a single test measured at one frequency
// (codes 10, 12, 14, 16, 18, 20, 21, 22): the shared header, the result in
// large type and up to six parameter rows of label, value and unit.
#pragma once

#include "transfer/views/single/single_result_frame.h"

namespace transfer {

class TResOneForm : public SingleResultFrame {
 public:
  TResOneForm();

  // Caption, result, parameter rows, size and place, from the current
  // single slot.
  void ShowOneResult();
  void ShowSingleResult() override { ShowOneResult(); }

  gui::Panel ResultPanel{this};
  gui::Panel ParamPanel{this};
  gui::StaticText StaticText10{&ParamPanel};
  gui::StaticText StaticText11{&ParamPanel};
  gui::StaticText StaticText12{&ParamPanel};
  gui::StaticText StaticText13{&ParamPanel};
  gui::StaticText StaticText14{&ParamPanel};
  gui::StaticText StaticText15{&ParamPanel};
  gui::StaticText StaticText16{&ParamPanel};
  gui::StaticText StaticText17{&ParamPanel};
  gui::StaticText StaticText18{&ParamPanel};
  gui::StaticText StaticText19{&ParamPanel};
  gui::StaticText StaticText20{&ParamPanel};
  gui::StaticText StaticText21{&ParamPanel};
  gui::StaticText StaticText22{&ParamPanel};
  gui::StaticText StaticText23{&ParamPanel};
  gui::StaticText StaticText24{&ParamPanel};
  gui::StaticText StaticText25{&ParamPanel};
  gui::StaticText StaticText26{&ParamPanel};

  // The label, value and unit of parameter row 1..6; row 1 has no unit.
  struct ParamRow {
    gui::StaticText* Label;
    gui::StaticText* Value;
    gui::StaticText* Unit;
  };
  ParamRow Row(int row);

  // The weighting-filter name of an index 0..10 in the current language;
  // "?" for any other index.
  static const char* WeightingFilterName(uint16_t index);
};

}  // namespace transfer
