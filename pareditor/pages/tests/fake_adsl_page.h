// An ADSL page of stand-in edits, for the page logic without the window.
#pragma once

#include "pareditor/pages/adsl_page.h"
#include "pareditor/pages/tests/fake_dsl_page.h"

namespace pareditor {

template <class Edit>
struct StandInAdslPage {
  Edit system[kAdslFields];
  Edit systemFreq[kAdslToneFields];
  Edit name;
  bool toneLevelHidden = false;
  StandInDslPage<Edit> cable;
  Edit cableFreq[kFrequencyCells];

  AdslPage<Edit> View() {
    AdslPage<Edit> page{};
    for (int i = 0; i < kAdslFields; ++i) page.system[i] = &system[i];
    for (int i = 0; i < kAdslToneFields; ++i) page.systemFreq[i] = &systemFreq[i];
    page.name = &name;
    page.toneLevelHidden = toneLevelHidden;
    page.cable = cable.View();
    for (size_t r = 0; r < kFrequencyCells; ++r) page.cableFreq[r] = &cableFreq[r];
    return page;
  }
};

}  // namespace pareditor
