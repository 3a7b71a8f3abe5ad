// TResSweepForm: the window of a swept or spectrum single test (codes 11,
// 13, 15, 17, 19, 23 to 26): the shared header, a row of unit headings
// over the list of frequency and value pairs, Graph and Close.
#pragma once

#include <vector>

#include "transfer/views/single/single_result_frame.h"

namespace transfer {

class TResSweepForm : public SingleResultFrame {
 public:
  TResSweepForm();

  // Caption, headings, list, buttons, size and the parameter texts of the
  // graph, from the current single slot.
  void ShowSweepResult();
  void ShowSingleResult() override { ShowSweepResult(); }

  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  // Opens the sweep graph of the current slot, replacing an open one.
  void GraphButtonClick();

  gui::HeaderControl HeaderControl{this};
  gui::ListView ListView{this};
  gui::Button GraphButton{this};

 private:
  void SetListHeight(int height);
  void FillSweepParamTexts(SingleResultSlot& slot);

  std::vector<gui::HeaderSection*> SectionList;
};

}  // namespace transfer
