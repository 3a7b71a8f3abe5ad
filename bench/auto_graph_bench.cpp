// Cost of one cursor step in the graph window of an automatic result: a
// 512-point graph of two curves with both limit curves and their hatching;
// each step moves the cursor one point Right, refreshes the readout and the
// cursor bar, and draws the chart into an image as the screen would.
#include <benchmark/benchmark.h>

#include "bench/offscreen_gui.h"
#include "common/common_init.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/form.h"
#include "gui/types.h"
#include "transfer/record/result_record.h"
#include "transfer/shell/shell_state.h"
#include "transfer/store/result_slots.h"
#include "transfer/views/auto/gr_auto_form.h"
#include "transfer/views/auto/graph_request_writer.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace transfer;

constexpr int kPoints = kAutoGraphPoints;

// Holds the points and texts the graph request refers to by address. The slot takes ownership of
// the area, so those addresses stay good only while the slot keeps it.
struct BenchArea : AutoTypeArea {
  uint16_t Tones[kPoints];
  // Each cell has room for three digits and the closing zero.
  char ToneTexts[kPoints][4];
  float Khz[kPoints];
  char KhzTexts[kPoints][8];
  float Curve1[kPoints], Curve2[kPoints], Lower[kPoints], Upper[kPoints];
  char Curve1Texts[kPoints][6], Curve2Texts[kPoints][6];
  uint32_t Verdict = 1, Page = 1;
  uint32_t& OverallVerdict() override { return Verdict; }
  uint32_t& ViewPage() override { return Page; }
  int PageCount() const override { return 1; }
  bool PagePresent(int page) const override { return page == 1; }
};

// Hands over pointers into the slot's BenchArea and copies no points; the cast relies on OpenGraph
// having put that type in the slot. A text table goes as the address of its first cell plus the
// cell width, so in Curve1Texts, 6 bytes wide, the text of point 10 starts at byte 60.
bool FillBothCurvesWithLimits(AutoResultSlot& slot, GraphRequest& r, uint32_t) {
  auto& a = *static_cast<BenchArea*>(slot.TypeArea.get());
  r.Title = "SNR";
  r.Subtitle = "";
  r.PlotMode = 0;
  r.FreqAxisTitle = "kHz";
  r.ToneAxisTitle = "n";
  r.YAxisTitle = "dB";
  r.PointCount = kPoints;
  r.XValues = a.Khz;
  r.XTexts = a.KhzTexts[0];
  r.XTextWidth = sizeof a.KhzTexts[0];
  r.ToneIndexes = a.Tones;
  r.ToneTexts = a.ToneTexts[0];
  r.ToneTextWidth = sizeof a.ToneTexts[0];
  // Curve1 runs from 10 to 50, Curve2 from 10 to 40 and the limits from 5 to 55, so everything
  // lies inside this range.
  r.YMin = 0;
  r.YMax = 60;
  r.Result1Present = r.Result2Present = 1;
  r.Result1Values = a.Curve1;
  r.Result1Texts = a.Curve1Texts[0];
  r.Result1TextWidth = sizeof a.Curve1Texts[0];
  r.Result1Legend = "Remote";
  r.Result2Values = a.Curve2;
  r.Result2Texts = a.Curve2Texts[0];
  r.Result2TextWidth = sizeof a.Curve2Texts[0];
  r.Result2Legend = "Central";
  r.LowerTolerPresent = r.UpperTolerPresent = 1;
  r.LowerTolerValues = a.Lower;
  r.UpperTolerValues = a.Upper;
  return true;
}

// Builds the slot, its area and graph request 0, then returns the window found in that request.
// The result is null when no slot can be allocated, the request is not written, or the window is
// not a TGrAutoForm.
TGrAutoForm* OpenGraph() {
  common::InitCommon();
  InitShellState();
  InitResultRecord();
  ClearSlots();
  if (!AllocAutoSlot()) return nullptr;
  // The new slot must be the active one first, because the code below reaches it through
  // ActiveAuto().
  ActiveAutoSlot = NewAutoSlot;
  AutoResultSlot* slot = ActiveAuto();
  slot->Record[rec::kKind] = 11;
  auto area = std::make_unique<BenchArea>();
  for (int i = 0; i < kPoints; ++i) {
    area->Tones[i] = static_cast<uint16_t>(i + 1);
    // The remainder keeps the number within three digits, to fit the cell.
    std::snprintf(area->ToneTexts[i], sizeof area->ToneTexts[i], "%d", (i + 1) % 1000);
    area->Khz[i] = static_cast<float>((i + 1) * 4.3125);
    std::snprintf(area->KhzTexts[i], sizeof area->KhzTexts[i], "%.1f", area->Khz[i] / 1000.0);
    area->Curve1[i] = static_cast<float>(30 + 20 * std::sin(i / 40.0));
    area->Curve2[i] = static_cast<float>(25 + 15 * std::cos(i / 55.0));
    std::snprintf(area->Curve1Texts[i], sizeof area->Curve1Texts[i], "%.1f", area->Curve1[i]);
    std::snprintf(area->Curve2Texts[i], sizeof area->Curve2Texts[i], "%.1f", area->Curve2[i]);
    // Both limits have a step, and from index 256 the lower one cuts into the curves: at index 440
    // Curve1 is about 10, below the limit of 12.
    area->Lower[i] = i < 256 ? 5 : 12;
    area->Upper[i] = i < 100 ? 50 : 55;
  }
  // The area must be in the slot before the request is written, since FillBothCurvesWithLimits
  // reads it from there. The local pointer is empty from here on.
  slot->TypeArea = std::move(area);
  CommitNewSlotForFamily();
  ActiveGraphRequest = 0;
  if (!WriteGraphRequest(0, FillBothCurvesWithLimits)) return nullptr;
  return dynamic_cast<TGrAutoForm*>(ActiveAuto()->GraphRequests[0].Window);
}

void BM_CursorStepRightWithLimitsIntoImage(benchmark::State& state) {
  StartOffscreenGui();
  TGrAutoForm* graph = OpenGraph();
  if (!graph) {
    state.SkipWithError("the graph window did not open");
    return;
  }
  gui::Bitmap image(graph->Chart.Width(), graph->Chart.Height());
  const gui::Rect all{0, 0, image.Width(), image.Height()};
  for (auto _ : state) {
    // At the right end there is no further point to step to, so the cursor returns to 1 with the
    // clock stopped, keeping the jump out of the step's cost.
    if (graph->LeftRight.Position() == graph->LeftRight.Max()) {
      state.PauseTiming();
      graph->LeftRight.SetPosition(1);
      state.ResumeTiming();
    }
    uint16_t key = gui::VK_RIGHT;
    graph->FormKeyDown(key);
    graph->Chart.Draw(image.GetCanvas(), all);
    benchmark::DoNotOptimize(image.Pixel(image.Width() / 2, image.Height() / 2));
  }
  // The slots go last: they own the arrays the request points to, so the window is closed and its
  // pending messages handled before that.
  ExitingFlag = 1;
  graph->Close();
  gui::Application::Instance()->ProcessMessages();
  ClearSlots();
}
BENCHMARK(BM_CursorStepRightWithLimitsIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace
