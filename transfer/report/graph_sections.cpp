/*
 * Prints a list of graphs from a result window and then restores what the user had open. The page,
 * window state and open graphs are noted first, since the steps may turn pages and open windows;
 * restoring closes all graph windows before reopening the noted ones.
 */
#include "transfer/report/graph_sections.h"

#include <vector>

#include "transfer/store/shell_hooks.h"
#include "transfer/views/result_view_hooks.h"

namespace transfer {

void GraphSectionSource::ReopenGraphs(std::span<const int> graphs) {
  for (int g : graphs) ClickGraph(g);
}

void ReportGraphSection(const ReportEngine& engine, GraphSectionSource& source, std::span<const GraphStep> steps) {
  ViewShowCurtain(1);
  const uint32_t savedPage = source.ResultPage();
  const gui::Form* result = source.ResultForm();
  const gui::WindowState savedState = result ? result->GetWindowState() : gui::WindowState::Normal;
  std::vector<int> savedGraphs;
  for (int g = 0; g < source.GraphCount(); ++g) {
    if (source.GraphWindow(g)) savedGraphs.push_back(g);
  }
  ShellHideCurtain();
  for (const GraphStep& step : steps) {
    // Leaves the loop, not the function, so the restoring below still runs after an abort.
    if (engine.Aborted()) break;
    if (step.Page != 0 && step.Page != source.ResultPage()) {
      if (step.Covered) ViewShowCurtain(1);
      source.ShowResultPage(step.Page);
      if (step.Covered) ShellHideCurtain();
    }
    source.ClickGraph(step.Graph);
    if (source.GraphWindow(step.Graph)) source.PrintGraph(step.Graph);
  }
  ViewShowCurtain(1);
  source.CloseGraphWindows();
  source.ReopenGraphs(savedGraphs);
  if (source.ResultPage() != savedPage) source.ShowResultPage(savedPage);
  // The form is asked for anew after the steps, and a null one only skips this call.
  if (gui::Form* form = source.ResultForm()) BringResultWindowToFront(*form, savedState);
  ShellHideCurtain();
}

void BringResultWindowToFront(gui::Form& window, gui::WindowState former) {
  const gui::WindowState state = former == gui::WindowState::Minimized ? gui::WindowState::Normal : former;
  window.BringToFront();
  if (window.GetWindowState() != state) window.SetWindowState(state);
}

}  // namespace transfer
