// Drawing cost of a full reflectometer graph into a report image: a
// 1001-point trace with five series (two traces, a stored trace, the
// cursor and the marker line), as the graph window draws it.
#include <benchmark/benchmark.h>

#include "chart/chart.h"
#include "gui/application.h"
#include "gui/bitmap.h"
#include "gui/form.h"

#include <cmath>
#include <cstdlib>

namespace {

// The final 0 leaves a platform already set in the environment in force. The statics build the
// application on the first call only and keep its arguments alive as long as it is.
void StartGui() {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "chart_draw_bench";
  static char* argv[] = {name, nullptr};
  static gui::Application app(argc, argv);
}

// The chart, its series and the image are made once before the loop, so only Draw and one pixel
// read are timed.
void BM_TraceWithFiveSeriesIntoImage(benchmark::State& state) {
  StartGui();
  constexpr int kPoints = 1001;
  gui::Form form;
  chart::Chart chart(&form);
  chart.SetBounds(5, 25, 600, 410);
  chart::LineSeries trace1(chart), trace2(chart), stored(chart);
  chart::BarSeries cursor(chart), marker(chart);
  chart.Legend.SetVisible(false);
  chart.LeftAxis.SetVisible(false);
  chart.BottomAxis.SetGrid(false);
  chart.BottomAxis.SetTitle("m");
  chart.BottomAxis.SetMinMax(0, 2000);
  chart.BottomAxis.SetIncrement(2000);
  chart.LeftAxis.SetMinMax(-128, 127);
  const gui::Color colours[] = {0x0000FF, 0xFF0000, 0x008000};
  chart::LineSeries* lines[] = {&trace1, &trace2, &stored};
  for (int s = 0; s < 3; ++s) {
    lines[s]->SetPenWidth(2);
    lines[s]->SetStairs(s == 0);
    for (int i = 0; i < kPoints; ++i) {
      // A decaying sine whose period differs by series (divisors 20, 27 and 34). The amplitude
      // falls from 100 to about 19 at the last point, within the axis of -128 to 127, and x ends
      // at 2000, the axis maximum.
      const double y = 100 * std::sin(i / (20.0 + 7 * s)) * std::exp(-i / 600.0);
      lines[s]->Add(i * 2.0, y, colours[s]);
    }
  }
  for (chart::BarSeries* bars : {&cursor, &marker}) {
    bars->SetBarWidthPercent(1);
    bars->SetOutlineColor(bars == &cursor ? 0x808000 : 0x800080);
  }
  // Both bar series get a value at every point, but only one reaches the top: the cursor's at x =
  // 500, the marker's at x = 1000. The others sit at the axis minimum.
  for (int i = 0; i < kPoints; ++i) {
    cursor.Add(i * 2.0, i == 250 ? 127 : -128, 0x808000);
    marker.Add(i * 2.0, i == 500 ? 127 : -128, 0x800080);
  }
  gui::Bitmap image(chart.Width(), chart.Height());
  for (auto _ : state) {
    chart.Draw(image.GetCanvas(), gui::Rect{0, 0, image.Width(), image.Height()});
    benchmark::DoNotOptimize(image.Pixel(300, 200));
  }
}
BENCHMARK(BM_TraceWithFiveSeriesIntoImage)->Unit(benchmark::kMillisecond);

}  // namespace
