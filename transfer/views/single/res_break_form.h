// TResBreakForm: the window of a micro-interruption result (code 28). The
// summary view shows the test parameters and the totals of the five
// duration categories; the list view one line per time row under column
// headings, whose category headings open the bar graphs of TGrBreakForm.
#pragma once

#include <cstdint>
#include <vector>

#include "transfer/views/single/single_result_frame.h"

namespace transfer {

class TResBreakForm : public SingleResultFrame {
 public:
  TResBreakForm();

  // The whole window for the current slot and ViewMode.
  void ShowBreakResult();
  void ShowSingleResult() override { ShowBreakResult(); }

  void FormCanResize(int& newWidth, int& newHeight, bool& resize);
  // Switch the view; only the layout changes.
  void ListButtonClick();
  void SummaryButtonClick();
  // A category heading of the list view opens the graph of its kind.
  void HeaderControlSectionClick(gui::HeaderControl* sender, gui::HeaderSection* section);

  // 0 summary view, 1 list view.
  uint8_t ViewMode = 0;
  std::vector<gui::HeaderSection*> SectionList;

  gui::Panel Panel1{this};
  gui::StaticText StaticText30{&Panel1}, StaticText31{&Panel1}, StaticText32{&Panel1};
  gui::StaticText StaticText33{&Panel1}, StaticText34{&Panel1}, StaticText35{&Panel1};
  gui::StaticText StaticText36{&Panel1}, StaticText37{&Panel1};
  gui::StaticText StaticText38{&Panel1}, StaticText39{&Panel1}, StaticText40{&Panel1};
  gui::StaticText StaticText41{&Panel1}, StaticText42{&Panel1}, StaticText43{&Panel1};
  gui::Panel Panel2{this};
  gui::StaticText StaticText50{&Panel2}, StaticText51{&Panel2};
  gui::StaticText StaticText52{&Panel2}, StaticText53{&Panel2};
  gui::StaticText StaticText54{&Panel2}, StaticText55{&Panel2};
  gui::StaticText StaticText56{&Panel2}, StaticText57{&Panel2};
  gui::StaticText StaticText58{&Panel2}, StaticText59{&Panel2};
  gui::StaticText StaticText60{&Panel2}, StaticText61{&Panel2};
  gui::StaticText StaticText62{&Panel2}, StaticText63{&Panel2};
  gui::StaticText StaticText64{&Panel2}, StaticText65{&Panel2};
  gui::Button ListButton{this};
  gui::Button SummaryButton{this};
  gui::HeaderControl HeaderControl{this};
  gui::ListView ListView{this};

 private:
  void ApplyViewLayout();
  void ApplyListRule(int height);
};

}  // namespace transfer
