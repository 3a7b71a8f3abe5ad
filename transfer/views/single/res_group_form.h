// TResGroupForm: the window of a group-delay result (code 27): two rows of
// headings, names and units, over a list of two frequency, loss and delay
// triples a row; a Loss or Gr. delay heading opens that curve's graph.
#pragma once

#include <vector>

#include "transfer/views/single/single_result_frame.h"

namespace transfer {

class TResGroupForm : public SingleResultFrame {
 public:
  TResGroupForm();

  void ShowGroupResult();
  void ShowSingleResult() override { ShowGroupResult(); }

  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  // Positions 2 and 5 open the loss graph, the others the delay graph.
  void HeaderControlSectionClick(gui::HeaderControl* sender, gui::HeaderSection* section);

  gui::HeaderControl HeaderControl1{this};
  gui::HeaderControl HeaderControl2{this};
  gui::ListView ListView{this};

  std::vector<gui::HeaderSection*> SectionList1;
  std::vector<gui::HeaderSection*> SectionList2;

 private:
  void ApplyListRule(int height);
};

}  // namespace transfer
