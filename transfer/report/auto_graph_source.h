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

 protected:
  TAutoResultForm& window_;
  int graphs_;
  int slotIndex_;
};

// The graph-section source of a window with a page per line (and one for
// the crosstalk), whose graphs open from the sections of its second header
// row: graph g on page 2 (g / 5) + 1, from section g % 5 + 1. Reopening
// turns to each of these pages in turn, whether or not it holds a graph.
class LinePagesGraphSource : public AutoGraphSource {
 public:
  using AutoGraphSource::AutoGraphSource;
  static constexpr int kGraphsPerPage = 5;
  static uint32_t PageOf(int graph) { return 2 * static_cast<uint32_t>(graph / kGraphsPerPage) + 1; }
  void ClickGraph(int graph) override;
  void ReopenGraphs(std::span<const int> graphs) override;
};

}  // namespace transfer
