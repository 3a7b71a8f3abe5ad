// The UK page of stand-in edits, for the page logic without the window.
#pragma once

#include "pareditor/pages/uk_page.h"

namespace pareditor {

template <class Edit>
struct StandInUkPage {
  Edit rWireMax, rLoadingCoil;
  Edit rows[kUkShownRows][kUkColumns];
  Edit noiseLevel;

  UkPage<Edit> View() {
    UkPage<Edit> page{};
    page.rWireMax = &rWireMax;
    page.rLoadingCoil = &rLoadingCoil;
    for (size_t r = 0; r < kUkShownRows; ++r) {
      for (size_t c = 0; c < kUkColumns; ++c) page.rows[r][c] = &rows[r][c];
    }
    page.noiseLevel = &noiseLevel;
    return page;
  }
};

}  // namespace pareditor
