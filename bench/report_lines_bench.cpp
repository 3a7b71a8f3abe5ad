// Lines per second of the report line engine: 10,000 tabbed table lines
// into each file output.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "common/common_init.h"
#include "transfer/shell/shell_state.h"
#include "transfer/report/report_engine.h"
#include "transfer/report/report_texts.h"

namespace {

// Used for both the inner loop and the item count, so the rate stays in lines whatever the number
// is.
constexpr int kLines = 10000;
constexpr transfer::TabStopTable kStops = transfer::MakeTabStopTable({12, 24, 36, 48, 60, 72});

// Each pass makes a new engine and takes it from BeginDocument to EndDocument, so the measured
// time includes opening and finishing the file as well as the lines.
void WriteTable(benchmark::State& state) {
  common::InitCommon();
  transfer::InitReportSettings();
  transfer::OutputMode = static_cast<uint16_t>(state.range(0));
  const std::string path = std::filesystem::temp_directory_path().string() + "/vkt_report_bench.out";
  for (auto _ : state) {
    transfer::ReportEngine engine;
    engine.BeginDocument(path.c_str());
    engine.SelectTabStops(kStops);
    engine.CsvDecimalConvert = 1;
    for (int i = 0; i < kLines; ++i) {
      engine.SetLine("1000.5\t-12.34\t25.1\t600\t18.2\t-40.0\tPASS");
      engine.PrintLine(4);
    }
    engine.EndDocument();
  }
  // Counts lines, not documents: 3 passes give 30,000 items.
  state.SetItemsProcessed(state.iterations() * kLines);
  std::filesystem::remove(path);
}

}  // namespace

// TXT 1, RTF 2, CSV 3, PDF 4.
BENCHMARK(WriteTable)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);
