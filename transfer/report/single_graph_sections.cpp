/*
 * Prints the graphs of the active single test by handing ReportGraphSection a source object and a
 * table of steps, each a page and a graph number. The source wraps one result window and lets the
 * shared code find, open, print and close its graph windows without knowing the window's type. A
 * graph is opened by calling the window's own click handler, and its window is then looked up in
 * the result slot. The sources hold only references and a slot index, and live on the stack for
 * one call.
 */
#include <array>

#include "transfer/report/graph_sections.h"
#include "transfer/report/print_form.h"
#include "transfer/report/single_sections.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/single/res_break_form.h"
#include "transfer/views/single/res_group_form.h"
#include "transfer/views/single/res_sweep_form.h"
#include "transfer/views/single/single_graph_frame.h"

namespace transfer {
namespace {

// What the three single-test graph sections share: the active slot, noted
// once (opening and closing windows may move the active slot, and the
// result window opens its graphs for the active one), a window of one
// page, and the graph windows' print handler.
class SingleGraphSource : public GraphSectionSource {
 public:
  explicit SingleGraphSource(gui::Form& window) : window_(window), slotIndex_(ActiveSingleSlot) {}
  gui::Form* ResultForm() const override { return &window_; }
  uint32_t ResultPage() const override { return 1; }
  void ShowResultPage(uint32_t) override {}
  // Looks the window up afresh on each call, because graph windows are opened and closed while the
  // source is in use. Null means that the slot is gone or the graph is not open.
  ResultWindow* GraphWindow(int graph) const override {
    SingleResultSlot* slot = SingleSlots.At(slotIndex_);
    return slot ? Request(*slot, graph) : nullptr;
  }
  void ClickGraph(int graph) override {
    // Must come before Click, which opens the graph for whichever slot is active at that moment.
    ActiveSingleSlot = slotIndex_;
    Click(graph);
  }
  void PrintGraph(int graph) override {
    // The cast gives null for a missing window as well as for one of another type, so in both
    // cases nothing is printed.
    if (auto* window = dynamic_cast<SingleGraphFrame*>(GraphWindow(graph))) window->PrintButtonClick(nullptr);
  }

 protected:
  // Called only with an existing slot. The overrides index their graph arrays directly, so graph
  // must lie between 0 and GraphCount() - 1.
  virtual ResultWindow* Request(SingleResultSlot& slot, int graph) const = 0;
  virtual void Click(int graph) = 0;
  int SlotIndex() const { return slotIndex_; }

 private:
  gui::Form& window_;
  int slotIndex_;
};

class SweepGraphSource : public SingleGraphSource {
 public:
  explicit SweepGraphSource(TResSweepForm& window) : SingleGraphSource(window), window_(window) {}
  int GraphCount() const override { return 1; }
  void CloseGraphWindows() override { CloseSweepGraphWindow(SlotIndex()); }

 private:
  ResultWindow* Request(SingleResultSlot& slot, int) const override { return slot.SweepGraph.Window; }
  void Click(int) override { window_.GraphButtonClick(); }
  // The same object as the base's window_, kept under its own type to reach the click handler.
  TResSweepForm& window_;
};

// Graph 0 opens from the first "Loss" heading, graph 1 from the first
// "Gr. delay" heading.
class GroupGraphSource : public SingleGraphSource {
 public:
  explicit GroupGraphSource(TResGroupForm& window) : SingleGraphSource(window), window_(window) {}
  int GraphCount() const override { return kGroupGraphs; }
  void CloseGraphWindows() override { CloseGroupGraphWindows(SlotIndex()); }

 private:
  ResultWindow* Request(SingleResultSlot& slot, int graph) const override { return slot.GroupGraphs[graph].Window; }
  void Click(int graph) override {
    // Entry 0 of the list is no graph heading, hence the offset of one: graph 1 clicks entry 2 and
    // needs at least three entries. With a shorter list the click is left out.
    if (static_cast<size_t>(graph + 1) < window_.SectionList1.size()) {
      window_.HeaderControlSectionClick(&window_.HeaderControl1, window_.SectionList1[graph + 1]);
    }
  }
  TResGroupForm& window_;
};

// The window's view mode is its page: 1 the summary, 2 the list, whose
// category headings (after "Time") open the six graphs.
class BreakGraphSource : public SingleGraphSource {
 public:
  explicit BreakGraphSource(TResBreakForm& window) : SingleGraphSource(window), window_(window) {}
  int GraphCount() const override { return kBreakGraphs; }
  // ViewMode counts from 0 and pages from 1, so mode 1 is page 2; ShowResultPage takes the one off
  // again.
  uint32_t ResultPage() const override { return window_.ViewMode + 1u; }
  void ShowResultPage(uint32_t page) override {
    window_.ViewMode = static_cast<uint8_t>(page - 1);
    // The slot is made active before the redraw, for the same reason as before a click.
    ActiveSingleSlot = SlotIndex();
    window_.ShowBreakResult();
  }
  void CloseGraphWindows() override { CloseBreakGraphWindows(SlotIndex()); }

 private:
  ResultWindow* Request(SingleResultSlot& slot, int graph) const override { return slot.BreakGraphs[graph].Window; }
  void Click(int graph) override {
    // Graph 5, the last step, clicks entry 6, so the list needs seven entries for all the graphs
    // to open.
    if (static_cast<size_t>(graph + 1) < window_.SectionList.size()) {
      window_.HeaderControlSectionClick(&window_.HeaderControl, window_.SectionList[graph + 1]);
    }
  }
  TResBreakForm& window_;
};

}  // namespace

void ReportSweepGraph(TPrintForm& form) {
  auto* window = ActiveSingleWindow<TResSweepForm>(&SingleResultSlot::SweepWindow);
  if (!window) return;
  SweepGraphSource source(*window);
  // The page number has no effect on this window, whose ShowResultPage does nothing.
  constexpr GraphStep kSteps[] = {{0, 0}};
  ReportGraphSection(form.Engine, source, kSteps);
}

void ReportGroupGraph(TPrintForm& form) {
  auto* window = ActiveSingleWindow<TResGroupForm>(&SingleResultSlot::GroupWindow);
  if (!window) return;
  GroupGraphSource source(*window);
  // Sets the print order: loss first, then group delay.
  constexpr GraphStep kSteps[] = {{0, 0}, {0, 1}};
  ReportGraphSection(form.Engine, source, kSteps);
}

void ReportBreakGraph(TPrintForm& form) {
  auto* window = ActiveSingleWindow<TResBreakForm>(&SingleResultSlot::BreakWindow);
  if (!window) return;
  BreakGraphSource source(*window);
  constexpr uint32_t kListView = 2;
  // The steps all name page 2, since the headings that open the graphs belong to the list.
  constexpr GraphStep kSteps[] = {{kListView, 0}, {kListView, 1}, {kListView, 2},
                                  {kListView, 3}, {kListView, 4}, {kListView, 5}};
  ReportGraphSection(form.Engine, source, kSteps);
}

}  // namespace transfer
