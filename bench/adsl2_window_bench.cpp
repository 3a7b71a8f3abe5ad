// The largest result the program shows, an ADSL2+ record over the full tone
// range: its decode alone; opening its window as the program does (decode,
// window, first paint, offscreen); and ten such results opened from their
// files, with the program's resident memory then ("rss_mb") and what each
// window added ("kb_per_window").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/adsl2_full_result.h"
#include "transfer/decode/adsl2_result.h"
#include "transfer/store/result_file.h"

namespace {

using namespace transfer;

// The resident set of this process in kB, from /proc.
long ResidentKb() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  }
  std::fclose(f);
  return kb;
}

void BM_DecodeFullRange(benchmark::State& state) {
  TResAdsl2Form* form = OpenFullAdsl2Result();
  if (!form) {
    state.SkipWithError("the window did not open");
    return;
  }
  for (auto _ : state) {
    PrepareAdsl2Result(true);
    benchmark::DoNotOptimize(ActiveAdsl2Area());
  }
  CloseResults({form});
}
BENCHMARK(BM_DecodeFullRange)->Unit(benchmark::kMicrosecond);

void BM_OpenWindow(benchmark::State& state) {
  StartOffscreenGui();
  StartAdsl2Program();
  for (auto _ : state) {
    state.PauseTiming();
    BuildFullAdsl2Record();
    state.ResumeTiming();
    TResAdsl2Form* form = OpenAdsl2Record();
    if (!form) {
      state.SkipWithError("the window did not open");
      return;
    }
    form->Repaint();
    state.PauseTiming();
    CloseResults({form});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenWindow)->Unit(benchmark::kMillisecond);

void BM_TenWindowsFromFiles(benchmark::State& state) {
  StartOffscreenGui();
  StartAdsl2Program();
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vkt_adsl2_window_bench";
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  BuildFullAdsl2Record();
  for (int i = 0; i < kAutoSlotCount; ++i) {
    files.push_back((dir / ("adsl2_" + std::to_string(i) + ".Vkt2PRes")).string());
    if (SaveResultToFile(files.back().c_str(), false) != 1) {
      state.SkipWithError("the result files could not be written");
      return;
    }
  }
  long before = 0;
  long after = 0;
  for (auto _ : state) {
    std::vector<TResAdsl2Form*> forms;
    before = ResidentKb();
    for (const std::string& file : files) {
      TResAdsl2Form* form = LoadResultFromFile(file.c_str()) == 1 ? OpenAdsl2Record() : nullptr;
      if (!form) {
        state.SkipWithError("a result did not open");
        break;
      }
      form->Repaint();
      forms.push_back(form);
    }
    gui::Application::Instance()->ProcessMessages();
    after = ResidentKb();
    state.PauseTiming();
    CloseResults(forms);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  state.counters["rss_mb"] = static_cast<double>(after) / 1024.0;
  state.counters["kb_per_window"] = static_cast<double>(after - before) / kAutoSlotCount;
}
BENCHMARK(BM_TenWindowsFromFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
