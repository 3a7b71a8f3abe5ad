#include <initializer_list>
#include <span>
#include <vector>

#include "transfer/decode/adsl2_result.h"
#include "transfer/report/adsl2_sections.h"
#include "transfer/report/auto_graph_source.h"
#include "transfer/report/print_form.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/psd_forms.h"
#include "transfer/views/auto/res_adsl2_form.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {
namespace {

constexpr uint8_t kLineStandardWithPsd = 141;
constexpr int kToneGraphs = 7;  // "Loss" to the second "Bitload" of page 1; then three grid graphs

uint32_t PageOf(int graph) { return graph < kToneGraphs ? 1 : 2; }

// Request g below 7 opens from section g + 1 of the third row of page 1,
// requests 7 to 9 from sections 1 to 3 of the second row of page 2; each
// on its own page, turned to when another is shown.
class Adsl2GraphSource : public AutoGraphSource {
 public:
  explicit Adsl2GraphSource(TResAdsl2Form& window)
      : AutoGraphSource(window, kGraphRequestsPerSlot), window_(window), slot_(ActiveAutoSlot) {}
  void ClickGraph(int graph) override {
    if (graph < 0 || graph >= kAdsl2GraphKinds) return;
    if (ResultPage() != PageOf(graph)) ShowResultPage(PageOf(graph));
    const bool tone = graph < kToneGraphs;
    const int row = tone ? 2 : 1;
    gui::HeaderSection* section = window_.SectionTable[row][tone ? graph + 1 : graph - kToneGraphs + 1];
    if (!section) return;
    ActiveAutoSlot = slot_;
    window_.HeaderControlSectionClick(&window_.HeaderRow(row), section);
  }
  // Page 1 and then page 2 are laid out for the graphs that were open, page
  // 2 also when the result has none, as the user's window always does.
  void ReopenGraphs(std::span<const int> graphs) override {
    for (uint32_t page : {1u, 2u}) {
      ShowResultPage(page);
      for (int g : graphs) {
        if (PageOf(g) == page) ClickGraph(g);
      }
    }
  }

 private:
  TResAdsl2Form& window_;
  int slot_;
};

// The graphs with data: page 1's curves by their own flag, and while page
// 2 exists its curves by the flags of both ends.
std::vector<GraphStep> Adsl2GraphSteps(const Adsl2ResultArea& a) {
  std::vector<GraphStep> steps;
  const uint32_t tones[kToneGraphs] = {a.Loss.Present,         a.NoiseRemote.Present, a.SnrDown.Present,
                                       a.BitsDown.Present,     a.NoiseCentral.Present, a.SnrUp.Present,
                                       a.BitsUp.Present};
  for (int k = 0; k < kToneGraphs; ++k) {
    if (tones[k] == 1) steps.push_back({1, k});
  }
  if (a.LineHasGrid == 0) return steps;
  const bool grids[] = {a.ReturnLossRemote.Present == 1 && a.ReturnLossCentral.Present == 1,
                        a.ImpedanceRemote.Present == 1 && a.ImpedanceCentral.Present == 1,
                        a.BalanceRemote.Present == 1 && a.BalanceCentral.Present == 1};
  for (int k = 0; k < 3; ++k) {
    if (grids[k]) steps.push_back({2, kToneGraphs + k});
  }
  return steps;
}

}  // namespace

void ReportAdsl2Graphs(TPrintForm& form) {
  AutoResultSlot* slot = ActiveAuto();
  auto* window = slot ? dynamic_cast<TResAdsl2Form*>(slot->Window) : nullptr;
  Adsl2ResultArea* area = window ? window->OwnAdsl2() : nullptr;
  if (!area) return;
  // The PSD picture comes first, taken while the curtain covers the main
  // window and the result window's graphs are still as the user left them.
  if (area->Adsl2SystemCode == kLineStandardWithPsd) {
    ViewShowCurtain(1);
    ReportPsdGraph(form);
  }
  Adsl2GraphSource source(*window);
  const std::vector<GraphStep> steps = Adsl2GraphSteps(*area);
  ReportGraphSection(form.Engine, source, steps);
}

void ReportPsdGraph(TPrintForm& /*form*/) {
  if (!PsdForm || !GrPsdForm) return;
  PsdForm->SetFormA();
  GrPsdForm->ShowPsdGraph();
  // On top of the curtain while its picture is taken, and then back.
  GrPsdForm->SetFormStyle(gui::FormStyle::StayOnTop);
  GrPsdForm->SetVisible(true);
  GrPsdForm->PrintButtonClick(nullptr);
  GrPsdForm->SetVisible(false);
  GrPsdForm->SetFormStyle(gui::FormStyle::Normal);
}

}  // namespace transfer
