/*
 * Works a result window's graphs as a user would: it turns pages, clicks header sections to open
 * graphs, and finds the opened windows in the slot's graph requests to print them. The slot noted
 * at construction is made active again before each page turn or click.
 */
#include "transfer/report/auto_graph_source.h"

#include "transfer/store/result_slots.h"
#include "transfer/views/auto/gr_auto_form.h"

namespace transfer {

AutoGraphSource::AutoGraphSource(TAutoResultForm& window, int graphs)
    : window_(window), graphs_(graphs), slotIndex_(ActiveAutoSlot) {}

uint32_t AutoGraphSource::ResultPage() const {
  AutoTypeArea* area = window_.OwnArea();
  return area ? area->ViewPage() : 1;
}

void AutoGraphSource::ShowResultPage(uint32_t page) {
  // The page must be stored before the window is told to show it, as that call takes no number.
  if (AutoTypeArea* area = window_.OwnArea()) area->ViewPage() = page;
  ActiveAutoSlot = slotIndex_;
  window_.ShowResultPage();
}

ResultWindow* AutoGraphSource::GraphWindow(int graph) const {
  AutoResultSlot* slot = AutoSlots.At(slotIndex_);
  return slot && graph >= 0 && graph < kGraphRequestsPerSlot ? slot->GraphRequests[graph].Window : nullptr;
}

void AutoGraphSource::ClickGraph(int graph) {
  if (graph < 0 || graph + 1 >= kSectionsPerRow) return;
  gui::HeaderSection* section = window_.SectionTable[0][graph + 1];
  if (!section) return;
  ActiveAutoSlot = slotIndex_;
  window_.HeaderControlSectionClick(&window_.HeaderControl1, section);
}

void AutoGraphSource::PrintGraph(int graph) {
  // A request with no window, or one of another type, gives null and prints nothing.
  if (auto* window = dynamic_cast<TGrAutoForm*>(GraphWindow(graph))) window->PrintButtonClick(nullptr);
}

void AutoGraphSource::CloseGraphWindows() { CloseAutoGraphWindows(slotIndex_); }

void LinePagesGraphSource::ClickGraph(int graph) {
  if (graph < 0 || graph >= graphs_) return;
  if (ResultPage() != PageOf(graph)) ShowResultPage(PageOf(graph));
  // Graph 7 is on page 3 and opens from section 3.
  gui::HeaderSection* section = window_.SectionTable[1][graph % kGraphsPerPage + 1];
  if (!section) return;
  ActiveAutoSlot = slotIndex_;
  window_.HeaderControlSectionClick(&window_.HeaderControl2, section);
}

void LinePagesGraphSource::ReopenGraphs(std::span<const int> graphs) {
  for (int first = 0; first < graphs_; first += kGraphsPerPage) {
    ShowResultPage(PageOf(first));
    // Graphs are clicked only while their own page is shown, in the order given.
    for (int g : graphs) {
      if (g >= first && g < first + kGraphsPerPage) ClickGraph(g);
    }
  }
}

}  // namespace transfer
