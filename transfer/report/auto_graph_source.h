// The graph-section source of an automatic result window whose graphs open
// from the sections of its first header row: graph g from section g + 1.
// The slot is noted once, since opening and closing windows may move the
// active slot and the window opens its graphs for the active one.
#pragma once

#include "transfer/report/graph_sections.h"
#include "transfer/views/auto/auto_result_form.h"

namespace transfer {

class AutoGraphSource : public GraphSectionSource {
 public:
  AutoGraphSource(TAutoResultForm& window, int graphs);
  gui::Form* ResultForm() const override { return &window_; }
  // The page word of the slot's area.
  uint32_t ResultPage() const override;
  void ShowResultPage(uint32_t page) override;
  int GraphCount() const override { return graphs_; }
  ResultWindow* GraphWindow(int graph) const override;
  void ClickGraph(int graph) override;
  void PrintGraph(int graph) override;
  void CloseGraphWindows() override;

 private:
  TAutoResultForm& window_;
  int graphs_;
  int slotIndex_;
};

}  // namespace transfer
