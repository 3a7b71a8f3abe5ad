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
constexpr int kToneGraphs = 7;  // "Loss" to the second "Bitload" of a tone page; then three grid graphs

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
    const bool tone = kind < kToneGraphs;
    const uint32_t page = (line == 0 ? 1u : 4u) + (tone ? 0u : 1u);
    if (ResultPage() != page) ShowResultPage(page);
    const int row = tone ? 2 : 1;
    gui::HeaderSection* section = window_.SectionTable[row][tone ? kind + 1 : kind - kToneGraphs + 1];
    if (section) window_.HeaderControlSectionClick(&window_.HeaderRow(row), section);
  }

 private:
  TResAdslForm& window_;
};

// The graphs with data, line 1 first: a tone page's curves by their own
// flag, a grid page's by the flags of both ends.
std::vector<GraphStep> AdslGraphSteps(const AdslResultArea& a) {
  std::vector<GraphStep> steps;
  for (int l = 0; l < kAdslLines; ++l) {
    const uint32_t first = l == 0 ? 1 : 4;
    if (a.LineHasTones[l] != 0) {
      const uint32_t tones[kToneGraphs] = {a.Loss[l].Present,         a.NoiseRemote[l].Present, a.SnrDown[l].Present,
                                           a.BitsDown[l].Present,     a.NoiseCentral[l].Present, a.SnrUp[l].Present,
                                           a.BitsUp[l].Present};
      for (int k = 0; k < kToneGraphs; ++k) {
        if (tones[k] == 1) steps.push_back({first, l * kGraphsPerLine + k});
      }
    }
    if (a.LineHasGrid[l] != 0) {
      const bool grids[3] = {a.ReturnLossRemote[l].Present == 1 && a.ReturnLossCentral[l].Present == 1,
                             a.ImpedanceRemote[l].Present == 1 && a.ImpedanceCentral[l].Present == 1,
                             a.BalanceRemote[l].Present == 1 && a.BalanceCentral[l].Present == 1};
      for (int k = 0; k < 3; ++k) {
        if (grids[k]) steps.push_back({first + 1, l * kGraphsPerLine + kToneGraphs + k});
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
