// The pattern every graph section of a report follows, written once: the
// curtain up while the result window's page and graph windows are noted,
// down while each graph is opened through the result window's own header
// click and printed through its graph window's print handler, up again
// while the slot's graph windows are closed, the ones open before are
// opened again and the page is put back, and down once the result window
// is in front. The page and the windows are put back on every way out,
// also when the report failed on the way.
#pragma once

#include <cstdint>
#include <span>

#include "gui/gui.h"
#include "transfer/record/result_window.h"
#include "transfer/report/report_engine.h"

namespace transfer {

// What the pattern needs of one result window and the graph requests of
// its slot; each result type's graph writer gives its own.
class GraphSectionSource {
 public:
  virtual ~GraphSectionSource() = default;
  virtual gui::Form* ResultForm() const = 0;
  // The page the window shows (1-based), and laying it out for another.
  virtual uint32_t ResultPage() const = 0;
  virtual void ShowResultPage(uint32_t page) = 0;
  virtual int GraphCount() const = 0;
  // The window of a graph request, null while it has none.
  virtual ResultWindow* GraphWindow(int graph) const = 0;
  // The result window's own header click that opens the graph (whatever
  // page is shown), and the graph window's print handler with no sender.
  virtual void ClickGraph(int graph) = 0;
  virtual void PrintGraph(int graph) = 0;
  // The slot store's synchronous closer of every graph window of the slot.
  virtual void CloseGraphWindows() = 0;
  // Opens the graphs noted before the section again, after every graph
  // window was closed: by default each by its click, in request order.
  virtual void ReopenGraphs(std::span<const int> graphs);
};

// One graph of the section: the page shown for it (0: as it stands), the
// graph request, and whether a turn to that page is made under the curtain
// (raised for the turn and lowered before the graph opens).
struct GraphStep {
  uint32_t Page;
  int Graph;
  bool Covered = false;
};

// The steps' graphs into the report; a click that leaves its request
// without a window prints nothing, and a failed report prints no further.
void ReportGraphSection(const ReportEngine& engine, GraphSectionSource& source, std::span<const GraphStep> steps);

// The result window in front and active in the state it had before the
// section (former), a minimised one normal. The state is noted before the
// section because an MDI child opened while a maximised one is active
// takes the maximised state over from it.
void BringResultWindowToFront(gui::Form& window, gui::WindowState former);

}  // namespace transfer
