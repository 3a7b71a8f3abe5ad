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

uint32_t PageOf(int graph) { return graph < kToneGraphKinds ? 1 : 2; }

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
    const bool tone = graph < kToneGraphKinds;
    const int row = tone ? 2 : 1;
    gui::HeaderSection* section = window_.SectionTable[row][tone ? graph + 1 : graph - kToneGraphKinds + 1];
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

// The graphs with data on their pages; page 2's only while it exists.
std::vector<GraphStep> Adsl2GraphSteps(Adsl2ResultArea& a) {
  std::vector<GraphStep> steps;
  const auto graphs = ToneLineGraphs(Adsl2Line(a));
  for (int k = 0; k < kToneLineGraphs; ++k) {
    if (graphs[k] && (k < kToneGraphKinds || a.LineHasGrid != 0)) steps.push_back({PageOf(k), k});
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
