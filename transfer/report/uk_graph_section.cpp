#include <cstring>
#include <span>
#include <vector>

#include "transfer/decode/uk_result.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/print_form.h"
#include "transfer/report/uk_sections.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/res_uk_form.h"

namespace transfer {
namespace {

// The graphs of a line page: loss per km, loss, impedance, return loss and
// balance, from sections 2 to 6 of the second header row. Both loss graphs
// of a line share one request (0 on page 1, 4 on page 2); the loss graph in
// dB is told apart here as graph 20 + line, so that each of the two is a
// click of its own. The crosstalk graphs are requests 10 and 11 on page 3.
constexpr int kLineGraphs = 5;
constexpr int kRequestsPerLine = 4;
constexpr int kCrosstalkFirst = 10;
constexpr int kCrosstalkGraphs = 2;
constexpr int kDbLossGraph = kGraphRequestsPerSlot;  // + line

bool IsDbLoss(int graph) { return graph >= kDbLossGraph && graph < kDbLossGraph + kUkLines; }
int RequestOf(int graph) { return IsDbLoss(graph) ? (graph - kDbLossGraph) * kRequestsPerLine : graph; }

class UkGraphSource : public AutoGraphSource {
 public:
  explicit UkGraphSource(TResUkForm& window)
      : AutoGraphSource(window, kGraphRequestsPerSlot), window_(window), slot_(ActiveAutoSlot) {
    // A closed window leaves no trace of which loss graph it showed; the
    // request's axis title, noted before the section refills it, does.
    for (int line = 0; line < kUkLines; ++line) {
      const AutoResultSlot* slot = AutoSlots.At(slot_);
      const GraphRequest* r = slot ? &slot->GraphRequests[line * kRequestsPerLine] : nullptr;
      dbLoss_[line] = r && r->Window && r->YAxisTitle && std::strcmp(r->YAxisTitle, "dB/km") != 0;
    }
  }
  ResultWindow* GraphWindow(int graph) const override { return AutoGraphSource::GraphWindow(RequestOf(graph)); }
  void PrintGraph(int graph) override { AutoGraphSource::PrintGraph(RequestOf(graph)); }
  // The graph's page shown first, then its section of the second row.
  void ClickGraph(int graph) override {
    uint32_t page = 0;
    int section = 0;
    if (IsDbLoss(graph)) {
      page = static_cast<uint32_t>(graph - kDbLossGraph) + 1;
      section = 3;
    } else if (graph >= 0 && graph < kUkLines * kRequestsPerLine) {
      page = static_cast<uint32_t>(graph / kRequestsPerLine) + 1;
      const int k = graph % kRequestsPerLine;
      section = k == 0 ? 2 : k + 3;
    } else if (graph >= kCrosstalkFirst && graph < kCrosstalkFirst + kCrosstalkGraphs) {
      page = 3;
      section = graph - kCrosstalkFirst + 2;
    } else {
      return;
    }
    if (ResultPage() != page) ShowResultPage(page);
    gui::HeaderSection* s = window_.SectionTable[1][section - 1];
    if (!s) return;
    ActiveAutoSlot = slot_;
    window_.HeaderControlSectionClick(&window_.HeaderControl2, s);
  }
  // Each request that had a window opens again with the graph it showed,
  // the pages in order.
  void ReopenGraphs(std::span<const int> graphs) override {
    for (int g : graphs) {
      const bool loss = g % kRequestsPerLine == 0 && g < kUkLines * kRequestsPerLine;
      ClickGraph(loss && dbLoss_[g / kRequestsPerLine] ? kDbLossGraph + g / kRequestsPerLine : g);
    }
  }

 private:
  TResUkForm& window_;
  int slot_;
  bool dbLoss_[kUkLines] = {};
};

// The graphs with data of each measured line, each line's page turned
// behind the curtain.
std::vector<GraphStep> UkGraphSteps(const UkResultArea& a) {
  std::vector<GraphStep> steps;
  for (int line = 0; line < kUkLines; ++line) {
    const UkLine& l = a.Lines[line];
    if (l.LinePresent == 0) continue;
    const uint32_t page = static_cast<uint32_t>(line) + 1;
    const int first = line * kRequestsPerLine;
    const struct {
      uint32_t present;
      int graph;
    } graphs[kLineGraphs] = {{l.UkLoss.Present, first},
                             {l.TotalLoss.Present, kDbLossGraph + line},
                             {l.UkImpedanceMaster.Present, first + 1},
                             {l.UkReturnLossMaster.Present, first + 2},
                             {l.UkBalanceMaster.Present, first + 3}};
    bool firstOfLine = true;
    for (const auto& g : graphs) {
      if (g.present != 1) continue;
      steps.push_back({page, g.graph, firstOfLine});
      firstOfLine = false;
    }
  }
  return steps;
}

}  // namespace

void ReportUkGraphs(TPrintForm& form) {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResUkForm*>(slot->Window) : nullptr;
  UkResultArea* area = window ? window->OwnUk() : nullptr;
  if (!area) return;
  UkGraphSource source(*window);
  const std::vector<GraphStep> steps = UkGraphSteps(*area);
  ReportGraphSection(form.Engine, source, steps);
}

}  // namespace transfer
