// A result window looked at as a person reads it in each language: every
// control lies inside the window, no other control covers it and no
// caption is cut, on each of the window's looks (pages, access levels).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/lang_text.h"
#include "gui/gui.h"
#include "gui/test_seam.h"

namespace transfer {

// open() shows the window in the language of the moment; after each look
// next(form) moves it to its next look and answers false when there is
// none. What CoveredControls finds, each with its language and look. A real
// X server takes longer to map and paint a window: settleMs.
inline std::vector<std::string> CoveredInEachLanguage(const std::function<gui::Form*()>& open,
                                                      const std::function<bool(gui::Form&)>& next = nullptr,
                                                      int settleMs = 30) {
  std::vector<std::string> found;
  for (uint8_t language : {0, 1, 2}) {
    common::LangIndex = language;
    const std::string where = "language " + std::to_string(language) + " look ";
    gui::Form* form = open();
    if (!form) {
      found.push_back(where + "0: no window");
      continue;
    }
    int look = 0;
    do {
      // In sight whole, where a person would move it if it grew past the frame.
      form->SetBounds(0, 0, form->Width(), form->Height());
      gui::test::WaitFor([] { return false; }, settleMs);  // the window is laid out and painted
      for (const std::string& control : gui::test::CoveredControls(*form)) {
        found.push_back(where + std::to_string(look) + ": " + control);
      }
      ++look;
    } while (next && next(*form));
    form->Close();
    gui::Application::Instance()->ProcessMessages();
  }
  common::LangIndex = 0;
  return found;
}

}  // namespace transfer
