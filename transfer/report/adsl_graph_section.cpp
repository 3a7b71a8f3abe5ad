#include <vector>

#include "transfer/decode/adsl_result.h"
#include "transfer/report/adsl_sections.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/print_form.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/res_adsl_form.h"

namespace transfer {
namespace {

constexpr int kGraphsPerLine = 10;

// Request g of line g / 10 opens from that line's tone page (g % 10
// below 7: the sections after "Frequency" of the third row) or grid page
// (the sections after "Frequency" of the second row), each shown first, so
// a graph reopens on its own page with its own line's data.
class AdslGraphSource : public AutoGraphSource {
 public:
  explicit AdslGraphSource(TResAdslForm& window) : AutoGraphSource(window, kGraphRequestsPerSlot), window_(window) {}
  void ClickGraph(int graph) override {
    if (graph < 0 || graph >= kGraphRequestsPerSlot) return;
    const int line = graph / kGraphsPerLine, kind = graph % kGraphsPerLine;
    const bool tone = kind < kToneGraphKinds;
    const uint32_t page = (line == 0 ? 1u : 4u) + (tone ? 0u : 1u);
    if (ResultPage() != page) ShowResultPage(page);
    const int row = tone ? 2 : 1;
    gui::HeaderSection* section = window_.SectionTable[row][tone ? kind + 1 : kind - kToneGraphKinds + 1];
    if (section) window_.HeaderControlSectionClick(&window_.HeaderRow(row), section);
  }

 private:
  TResAdslForm& window_;
};

// The graphs with data, line 1 first, each on its page.
std::vector<GraphStep> AdslGraphSteps(AdslResultArea& a) {
  std::vector<GraphStep> steps;
  for (int l = 0; l < kAdslLines; ++l) {
    const uint32_t first = l == 0 ? 1 : 4;
    const auto graphs = ToneLineGraphs(AdslLine(a, l));
    for (int k = 0; k < kToneLineGraphs; ++k) {
      const bool tone = k < kToneGraphKinds;
      if ((tone ? a.LineHasTones[l] : a.LineHasGrid[l]) != 0 && graphs[k]) {
        steps.push_back({tone ? first : first + 1, l * kGraphsPerLine + k});
      }
    }
  }
  return steps;
}

}  // namespace

void ReportAdslGraphs(TPrintForm& form) {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResAdslForm*>(slot->Window) : nullptr;
  AdslResultArea* area = window ? window->OwnAdsl() : nullptr;
  if (!area) return;
  AdslGraphSource source(*window);
  const std::vector<GraphStep> steps = AdslGraphSteps(*area);
  ReportGraphSection(form.Engine, source, steps);
}

}  // namespace transfer
