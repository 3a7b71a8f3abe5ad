#include "transfer/report/graph_sections.h"

#include <vector>

#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

void ReportGraphSection(const ReportEngine& engine, GraphSectionSource& source, std::span<const GraphStep> steps) {
  ViewShowCurtain(1);
  const uint32_t savedPage = source.ResultPage();
  std::vector<int> savedGraphs;
  for (int g = 0; g < source.GraphCount(); ++g) {
    if (source.GraphWindow(g)) savedGraphs.push_back(g);
  }
  ShellHideCurtain();
  for (const GraphStep& step : steps) {
    if (engine.Aborted()) break;
    if (step.Page != 0 && step.Page != source.ResultPage()) source.ShowResultPage(step.Page);
    source.ClickGraph(step.Graph);
    if (source.GraphWindow(step.Graph)) source.PrintGraph(step.Graph);
  }
  ViewShowCurtain(1);
  source.CloseGraphWindows();
  for (int g : savedGraphs) source.ClickGraph(g);
  if (source.ResultPage() != savedPage) source.ShowResultPage(savedPage);
  if (gui::Form* form = source.ResultForm()) BringResultWindowToFront(*form);
  ShellHideCurtain();
}

void BringResultWindowToFront(gui::Form& window) {
  if (window.GetWindowState() == gui::WindowState::Minimized) window.SetWindowState(gui::WindowState::Normal);
  window.BringToFront();
}

}  // namespace transfer
