// A DSL or voice page of stand-in edits, for the page logic without the
// window.
#pragma once

#include "pareditor/pages/dsl_page.h"

namespace pareditor {

template <class Edit>
struct StandInDslPage {
  Edit system[kDslSystemFields];
  Edit freq[kFrequencyCells];
  Edit cells[kDslRows][kDslCableFields];
  Edit loopRes, insRes;

  DslPage<Edit> View() {
    DslPage<Edit> page{};
    for (int i = 0; i < kDslSystemFields; ++i) page.system[i] = &system[i];
    for (size_t r = 0; r < kFrequencyCells; ++r) page.freq[r] = &freq[r];
    for (size_t r = 0; r < kDslRows; ++r) {
      for (int c = 0; c < kDslCableFields; ++c) page.cells[r][c] = &cells[r][c];
    }
    page.loopRes = &loopRes;
    page.insRes = &insRes;
    return page;
  }
};

}  // namespace pareditor
